// Scene transitions: timing shared by all kinds, and the fade through black.
#include "engine/scene/Transition.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scheduler/VirtualTime.h"

#include <algorithm>

namespace engine {
namespace {

// Runs a change of scene as a scene of its own that retains both the outgoing and the incoming
// one. start enters the incoming scene and schedules a tick for each frame, which adds up time
// until finish ends the outgoing scene and hands the incoming one to the Director. If the
// transition is torn down earlier, cleanup ends both scenes instead. Drawing shows one scene at a
// time, chosen by progress.
const char* const kTickKey = "transition_tick";

void endScene(Scene*& scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    // Clears the caller's pointer before the release, so the destructor does not release the scene
    // again.
    std::exchange(scene, nullptr)->release();
}

} // namespace

TransitionScene::TransitionScene(float duration, Scene* incoming)
    : in_(incoming), duration_(std::max(0.0f, duration)) {
    if (in_) in_->retain();
}

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

std::string TransitionScene::screenName() const {
    return in_ ? in_->screenName() : typeName();
}

float TransitionScene::progress() const {
    // A zero duration counts as complete, which also avoids the division.
    return duration_ > 0 ? float(std::min(1.0, elapsed_ / duration_)) : 1.0f;
}

void TransitionScene::start(Scene* outgoing) {
    out_ = outgoing;
    if (out_) out_->retain();
    if (in_) in_->onEnter();
    onEnter();
    schedule([this](float dt) { tick(dt); }, 0, Node::kRepeatForever, 0, kTickKey);
}

void TransitionScene::tick(float dt) {
    elapsed_ += dt;
    if (timeReached(elapsed_, duration_)) finish();
}

void TransitionScene::finish() {
    if (finished_) return;
    // Set before the calls below, so a finishNow or cleanup reached from them cannot end the
    // scenes twice.
    finished_ = true;
    endScene(out_);
    onExit();
    Node::cleanup();
    if (in_) Director::getInstance()->finishTransition(this, in_);
}

void TransitionScene::finishNow() {
    finish();
}

void TransitionScene::cleanup() {
    Node::cleanup();
    if (finished_) return;
    finished_ = true;
    endScene(out_);
    endScene(in_);
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // The switch falls at half time, when the fade's cover is fully opaque.
    Scene* shown = progress() < 0.5f ? out_ : in_;
    if (shown) shown->visit(renderer, parentToWorld);
}

TransitionFade::TransitionFade(float duration, Scene* incoming)
    : TransitionScene(duration, incoming) {
    cover_ = LayerColor::create(Color4B{0, 0, 0, 255});
    cover_->retain();
}

TransitionFade::~TransitionFade() {
    cover_->release();
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming) {
    auto* fade = new TransitionFade(duration, incoming);
    fade->autorelease();
    return fade;
}

uint8_t TransitionFade::coverOpacity() const {
    const float p = progress();
    // Rises to 1 at the middle and falls back: progress 0.25 and 0.75 both give 0.5, rounded to
    // opacity 128.
    const float cover = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
    return uint8_t(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    TransitionScene::visit(renderer, parentToWorld);
    cover_->setOpacity(coverOpacity());
    cover_->visit(renderer, parentToWorld);
}

} // namespace engine
