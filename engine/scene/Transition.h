// Scene transitions. A transition is the running scene while it lasts: the incoming scene
// enters (its timers and actions start) when the transition starts, the outgoing one keeps
// running until the end, when it is stopped and released. A fade through black is the only
// kind there is.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
  public:
    ~TransitionScene() override;
    std::string typeName() const override { return "TransitionScene"; }
    std::string screenName() const override;
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }

    // The transition's kind as traced ("fade").
    virtual const char* kind() const = 0;

    // Called by the Director when it replaces `outgoing` with this transition.
    void start(Scene* outgoing);
    // Ends the transition at once (another replacement was asked meanwhile).
    void finishNow();
    // Ends both scenes when the transition itself is torn down before finishing.
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  protected:
    TransitionScene(float duration, Scene* incoming);
    // How far the transition has gone, 0 to 1.
    float progress() const;

  private:
    void tick(float dt);
    void finish();

    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

// Through black: the old scene fades out over the first half, the new one in over the second.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* incoming);
    std::string typeName() const override { return "TransitionFade"; }
    const char* kind() const override { return "fade"; }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    // Opacity of the black cover at the transition's current point (0 to 255).
    uint8_t coverOpacity() const;

  private:
    TransitionFade(float duration, Scene* incoming);
    ~TransitionFade() override;
    LayerColor* cover_ = nullptr;
};

} // namespace engine
