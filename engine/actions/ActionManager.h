// ActionManager: the actions running on each target, stepped once per frame.
// Targets are stepped in the order they came (one whose actions all ended comes again at
// the end), and each target's actions in the order they were added. Every action starts
// as it is added, taking its starting state from the node. One added before the update
// (a touch handler, or a timer, as timers run earlier in the frame) takes its first step
// in it; one added during the update (by a call-back action) waits for the next frame.
// Removing anything during an update, even the target of the action being stepped, is
// safe: releases are held back until the update ends.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;
class Ref;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and the target until the action is done or stopped, and starts it.
    // `paused` marks the target paused (a node that is not running yet). An action that is
    // already running is refused with a log line: run a clone of it instead.
    void addAction(Action* action, Node* target, bool paused);
    // Stopping an action calls its `stop`, so a blink restores its node's visibility.
    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    // Also forgets the target, its paused mark included.
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // A paused target's actions keep their progress and do not advance; actions added to it
    // later start paused too.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every running action by dt; finished actions are stopped and removed.
    void update(float dt);

  private:
    struct Element;
    // Elements move as the list grows: an index stays valid through an action's step, a
    // pointer only until the next action is added.
    size_t elementFor(Node* target);
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    static bool stepsNext(const Element& element, size_t index);
    void removeAt(Element& element, size_t index);
    void compact(Element& element);
    void sweep();
    void retire(Ref* object);
    void releaseRetired();

    // In order of arrival, side by side for the frame loop's sake; dropped elements stay
    // (dead) until the next update sweeps them.
    std::vector<Element> elements_;
    std::unordered_map<const Node*, size_t> byTarget_;
    std::unordered_set<const Node*> pausedTargets_;
    // References given up while stepping, released once it is safe.
    std::vector<Ref*> retired_;
    bool updating_ = false;
    bool releasing_ = false;
    bool needsSweep_ = false;
};

} // namespace engine
