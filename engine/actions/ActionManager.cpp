// ActionManager: one element per target holding its actions. While an update runs nothing
// is erased or released: removed actions leave null slots, actions added meanwhile wait at
// the end of their element's list, and references given up wait in `retired_`; the sweep
// after the loop compacts the lists and the releases follow.
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<Action*> actions;
    // Trailing actions added during the running update; they take their first step next frame.
    size_t fresh = 0;
    bool paused = false;
    // Emptied and forgotten; dropped by the next sweep.
    bool dead = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (Element& element : elements_) {
        for (Action* action : element.actions) {
            if (!action) continue;
            action->stop();
            retire(action);
        }
        if (!element.dead) retire(element.target);
    }
    elements_.clear();
    byTarget_.clear();
    releaseRetired();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &elements_[it->second];
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

size_t ActionManager::elementFor(Node* target) {
    auto it = byTarget_.find(target);
    if (it != byTarget_.end()) return it->second;
    target->retain();
    elements_.emplace_back().target = target;
    byTarget_.emplace(target, elements_.size() - 1);
    return elements_.size() - 1;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("addAction: null %s ignored", action ? "target" : "action");
        return;
    }
    if (action->getTarget()) {
        log("addAction: the action is already running on a node; run a clone of it instead");
        return;
    }
    if (paused) pausedTargets_.insert(target);
    Element& element = elements_[elementFor(target)];
    element.paused = isTargetPaused(target);
    action->retain();
    element.actions.push_back(action);
    if (updating_) {
        ++element.fresh;
        needsSweep_ = true;
    }
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    Element* element = action ? find(action->getTarget()) : nullptr;
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end()) return;
    removeAt(*element, size_t(it - element->actions.begin()));
    releaseRetired();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeAt(*element, i);
            break;
        }
    }
    releaseRetired();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    pausedTargets_.erase(target);
    Element* element = find(target);
    if (!element) return;
    size_t unfinished = 0;
    for (Action*& action : element->actions) {
        if (!action) continue;
        if (!action->isDone()) ++unfinished;
        action->stop();
        retire(std::exchange(action, nullptr));
    }
    // Taken out of the scene by one of the actions being stepped (a call-back removing a
    // node, a RemoveSelf before the end of its sequence): work it still had is lost.
    if (updating_ && unfinished > 0 && !target->isRunning())
        log("actions: a node left the scene during an action step; %zu unfinished actions stopped",
            unfinished);
    if (updating_)
        needsSweep_ = true;
    else
        compact(*element);
    releaseRetired();
}

void ActionManager::removeAllActions() {
    pausedTargets_.clear();
    for (size_t i = 0; i < elements_.size(); ++i)
        if (!elements_[i].dead) removeAllActionsFromTarget(elements_[i].target);
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element) return 0;
    return size_t(std::count_if(element->actions.begin(), element->actions.end(),
                                [](const Action* action) { return action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (!target) return;
    pausedTargets_.insert(target);
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (pausedTargets_.erase(target) == 0) return;
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return pausedTargets_.count(target) != 0;
}

void ActionManager::update(float dt) {
    if (updating_) {
        log("ActionManager::update: called while stepping; ignored");
        return;
    }
    updating_ = true;
    // Elements made during the loop hold only fresh actions, so the loop stops before them.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        // Re-read through the index after every step: a step may add elements and move them.
        for (size_t j = 0; stepsNext(elements_[i], j); ++j) {
            Action* action = elements_[i].actions[j];
            if (!action) continue;
            action->step(dt);
            if (elements_[i].actions[j] == action && action->isDone()) removeAt(elements_[i], j);
        }
    }
    updating_ = false;
    if (needsSweep_) sweep();
    releaseRetired();
}

bool ActionManager::stepsNext(const Element& element, size_t index) {
    return !element.paused && !element.dead && index + element.fresh < element.actions.size();
}

void ActionManager::removeAt(Element& element, size_t index) {
    Action* action = std::exchange(element.actions[index], nullptr);
    action->stop();
    retire(action);
    if (updating_)
        needsSweep_ = true;
    else
        compact(element);
}

void ActionManager::compact(Element& element) {
    auto& actions = element.actions;
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    element.fresh = 0;
    if (!actions.empty() || element.dead) return;
    element.dead = true;
    byTarget_.erase(element.target);
    retire(element.target);
    needsSweep_ = true;
}

void ActionManager::sweep() {
    size_t kept = 0;
    for (Element& element : elements_) {
        if (!element.dead) compact(element);
        if (element.dead) continue;
        if (&element != &elements_[kept]) {
            byTarget_[element.target] = kept;
            elements_[kept] = std::move(element);
        }
        ++kept;
    }
    elements_.erase(elements_.begin() + ptrdiff_t(kept), elements_.end());
    needsSweep_ = false;
}

void ActionManager::retire(Ref* object) {
    retired_.push_back(object);
}

// Releasing can free nodes whose destructors call back in; those calls only add to the
// list, which this loop then works through.
void ActionManager::releaseRetired() {
    if (updating_ || releasing_) return;
    releasing_ = true;
    for (size_t i = 0; i < retired_.size(); ++i)
        retired_[i]->release();
    retired_.clear();
    releasing_ = false;
}

} // namespace engine
