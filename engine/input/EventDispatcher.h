// EventDispatcher: delivers touches and keys to listeners, front-most node first.
#pragma once

namespace engine {

class Node;

class EventDispatcher {
public:
    // Listeners of a node that leaves the running tree get nothing until it enters again.
    void pauseEventListenersForTarget(Node* target, bool recursive);
    void resumeEventListenersForTarget(Node* target, bool recursive);
    // Called as a node is cleaned up or destroyed; cheap when it has no listeners.
    void removeEventListenersForTarget(Node* target, bool recursive);
};

} // namespace engine
