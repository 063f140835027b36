// ParticleSystem: a node that runs a particle emitter every frame and draws its particles as
// one batch of textured quads. It loads particle-designer plists; a file that is missing or
// cannot be read logs one line and gives an empty system that draws nothing. The node's
// opacity multiplies every particle's alpha, its scale (negative scales mirror) and its
// global z-order apply to the whole system, and in free mode particles stay where they were
// emitted when the system moves. Grouped mode is not told apart: its particles move with the
// system, as relative ones do.
#pragma once

#include "engine/fx/ParticleEmitter.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
  public:
    using PositionType = ParticleConfig::PositionType;

    // The file through the asset search paths; placed at the file's source position.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    ~ParticleSystem() override;
    std::string typeName() const override { return "ParticleSystem"; }

    // True when no usable file was loaded: nothing is emitted or drawn.
    bool isEmpty() const { return empty_; }
    // Emission starts again from the beginning of the duration, with no particle left over.
    void resetSystem() { emitter_.reset(); }
    // No new particles; the living ones finish their lives.
    void stopSystem() { emitter_.stop(); }
    bool isActive() const { return emitter_.isActive(); }
    size_t getParticleCount() const { return emitter_.particleCount(); }
    const std::vector<Particle>& getParticles() const { return emitter_.particles(); }

    int getTotalParticles() const { return emitter_.totalParticles(); }
    void setTotalParticles(int total) { emitter_.setTotalParticles(total); }
    float getEmissionRate() const { return emitter_.emissionRate(); }
    void setEmissionRate(float rate) { emitter_.setEmissionRate(rate); }
    // Seconds of emission; ParticleConfig::kInfinite (-1) for ever.
    float getDuration() const { return emitter_.duration(); }
    void setDuration(float duration) { emitter_.setDuration(duration); }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    // Advances the simulation; the scheduler calls it every frame while the node runs.
    void update(float dt);
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    ParticleSystem() = default;

  private:
    void configure(const ParticleConfig& config, const std::string& plistFile);
    void loadTexture(const ParticleConfig& config, const std::string& plistFile);

    ParticleEmitter emitter_;
    PositionType positionType_ = PositionType::Free;
    BlendFunc blend_;
    Texture2D* texture_ = nullptr;
    bool empty_ = true;
};

} // namespace engine
