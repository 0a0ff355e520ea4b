#pragma once

#include "engine/Ref.h"

#include <string>

namespace engine {

class Event;
class Node;

// Base of every event listener. A registered listener is either bound to a node (scene graph
// priority: offered events in its node's touch order while the node runs) or has a fixed
// non-zero priority; it is registered with at most one dispatcher at a time. Clones are
// independent, unregistered listeners with the same callbacks.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM, ASSETS_MANAGER };

    Type getType() const { return type_; }
    // Custom listeners: the event name; touch and keyboard listeners: one fixed id per type;
    // asset-update listeners: whatever their subclass chooses.
    const std::string& getListenerId() const { return listenerId_; }
    // A new, autoreleased, unregistered listener with the same callbacks (nullptr when
    // allocation fails).
    virtual EventListener* clone() const = 0;
    // True when the listener has the callbacks its type needs; the dispatcher refuses others.
    virtual bool checkAvailable() const { return true; }
    // Delivery hook of kinds that have no dedicated dispatch path (asset-update listeners):
    // dispatchEvent hands each event of Event::Type::ASSETS_MANAGER to every deliverable
    // ASSETS_MANAGER listener through this call, and the listener ignores events that are not
    // its own. The dispatcher never calls it for other kinds.
    virtual void onEvent(Event*) {}

    // A disabled listener is skipped by every dispatch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // --- dispatcher state (set by the dispatcher; read-only for everyone else) ----------------
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int priority) { fixedPriority_ = priority; }
    // Number of the listener's latest registration; it grows with every registration, so it
    // orders equals and tells a dispatch whether a listener was re-registered meanwhile.
    unsigned long getRegistrationOrder() const { return registrationOrder_; }
    void setRegistrationOrder(unsigned long order) { registrationOrder_ = order; }

protected:
    EventListener(Type type, const std::string& listenerId) : type_(type), listenerId_(listenerId) {}

private:
    Type type_;
    std::string listenerId_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    // The node a scene-graph listener is bound to; not retained (the dispatcher drops node
    // listeners when their node is cleaned up or freed). nullptr for fixed-priority and
    // unregistered listeners.
    Node* node_ = nullptr;
    // 0 for node-bound and unregistered listeners.
    int fixedPriority_ = 0;
    // 0 until first registered.
    unsigned long registrationOrder_ = 0;
};

} // namespace engine
