// ActionManager: the actions running on each target, stepped once per frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();

    // Retains the action and the target until the action is done or stopped.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Steps every running action by dt; finished actions are removed. Safe against targets
    // removed from the scene and actions added or stopped while stepping.
    void update(float dt);

private:
    struct Element;
    std::vector<Element*> elements_;
    bool updating_ = false;
};

} // namespace engine
