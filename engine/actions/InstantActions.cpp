// Show, hide, flip, remove-self and call-back.
#include "engine/actions/InstantActions.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Applies each instant change to the node in a single step that ignores the progress. The checks
// on target_ make an update do nothing when the action has no node.
Show* Show::create() {
    return makeAutoreleased<Show>();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return makeAutoreleased<Hide>();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

FlipX* FlipX::create(bool flipped) {
    return makeAutoreleased<FlipX>(flipped);
}

void FlipX::update(float) {
    if (target_) target_->setFlippedX(flipped_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return makeAutoreleased<RemoveSelf>(cleanup);
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    if (!function) log("CallFunc: empty function; the action will do nothing");
    return makeAutoreleased<CallFunc>(std::move(function));
}

// The function may stop this very action, so nothing here touches a member after the call. The
// check on function_ matters because calling an empty std::function throws.
void CallFunc::update(float) {
    if (target_ && function_) function_();
}

} // namespace engine
