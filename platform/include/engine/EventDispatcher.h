#pragma once

#include "engine/EventTouch.h"
#include "engine/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class Node;

// The one event dispatcher (the director owns it). It holds one reference to each registered
// listener and, for the length of each callback, one to the listener and one to its node.
//
// Deliverable listener: registered, enabled, not paused; a node-bound one also needs its node
// running and not paused, and for touches and keys its node inside the running scene.
//
// Touch order: node listeners from the topmost drawn node down over the running scene, the
// exact reverse of draw order (hidden nodes included), several on one node in registration
// order. A new touch is offered to single-touch listeners with fixed priorities < 0
// (ascending), then node listeners in touch order, then fixed priorities > 0; a swallowing
// claim ends the offer. Its later phases go only to its claimers that are still deliverable.
// Multi-touch listeners, in the same order, then hear every phase of each touch no swallowing
// claim took. Each touch is dispatched on its own.
//
// Keys reach every deliverable keyboard listener in the same order as touches, without
// swallowing. Custom events (and asset-update events) run synchronously by ascending priority,
// where node-bound listeners count as priority 0 (between the negative and the positive fixed
// ones); registration order within one priority.
//
// Each dispatch works on a snapshot: listeners removed during it are skipped if not yet
// called; listeners added (or registered again) during it join from the next event or touch.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener. A registered listener logs "listener already registered" and is
    // ignored; a null node, or a listener without its type's callbacks, logs and is ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // As above, for a listener not bound to a node; priority 0 is refused (log line).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // Registers a new custom listener with fixed priority 1 and returns it (the dispatcher
    // holds the only reference; valid until removed). nullptr when refused.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    // Removing an unregistered or removed listener is a no-op.
    void removeEventListener(EventListener* listener);
    // The node's listeners (and, when recursive, those of its whole subtree).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    // Pauses or resumes the node's listeners (and, when recursive, its subtree's). A paused
    // listener also loses the later phases of touches it claimed.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    // A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // True when a listener with this id (custom: the event name) is registered.
    bool hasEventListener(const std::string& listenerId) const;

    // Delivers an event by its type: each touch of a touch event as its own phase, keys,
    // custom events by name, asset-update events through EventListener::onEvent.
    void dispatchEvent(Event* event);
    // `userData` is borrowed and only needs to live for the call.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Input injection (host and harness): touch phases by id at a world point, and keys. The
    // dispatcher keeps the live touch of each id (start and previous locations); a began for
    // an id that is down cancels the earlier touch first; a later phase for an id that is not
    // down logs and is ignored. Touches are dropped (and counted) while a scene transition
    // runs; a dropped end or cancel still ends the live touch. The autorelease pool drains
    // after each injected event, as after a frame.
    void injectTouchBegan(int id, const Vec2& location);
    void injectTouchMoved(int id, const Vec2& location);
    void injectTouchEnded(int id, const Vec2& location);
    void injectTouchCancelled(int id, const Vec2& location);
    void injectKey(int keyCode, bool pressed);
    // Touches dropped during transitions so far.
    unsigned getDroppedTouchCount() const { return droppedTouches_; }

    // All registered listeners in registration order (tests).
    std::vector<EventListener*> getListeners() const;

private:
    // False, counting a dropped touch, while a scene transition runs.
    bool admitsTouch();
    // Moves the live touch `id` to `location` and dispatches the phase (not BEGAN), then drains.
    void injectFollowUp(EventTouch::EventCode code, int id, const Vec2& location);

    struct Impl;
    // Owned; never null.
    Impl* impl_;
    bool enabled_ = true;
    // Count of injected touch phases dropped because a transition ran.
    unsigned droppedTouches_ = 0;
};

} // namespace engine
