#pragma once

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
class Touch;

// The one event dispatcher. Touches go to single-touch listeners (fixed priorities < 0
// ascending, then node listeners from the topmost drawn node down over the running scene, then
// fixed priorities > 0), then to multi-touch listeners. Custom events are synchronous, by
// ascending priority then registration order. Each dispatch works on a snapshot: listeners
// removed during it are skipped if not yet called; listeners added join from the next event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    // Retains the listener. Registering a registered listener logs
    // "listener already registered" and is ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A fixed-priority (1) custom listener; returns it (owned by the dispatcher).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    // Removing an unregistered or removed listener is a no-op.
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool hasEventListener(const std::string& listenerId) const;

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Input injection (host and harness): touch phases by id at a world point, and keys.
    // Touches are dropped (and counted) while a scene transition runs.
    void injectTouchBegan(int id, const Vec2& location);
    void injectTouchMoved(int id, const Vec2& location);
    void injectTouchEnded(int id, const Vec2& location);
    void injectTouchCancelled(int id, const Vec2& location);
    void injectKey(int keyCode, bool pressed);
    // Touches dropped during transitions so far.
    unsigned getDroppedTouchCount() const { return droppedTouches_; }

    // All registered listeners (tests).
    std::vector<EventListener*> getListeners() const;

private:
    struct Impl;
    Impl* impl_;
    bool enabled_ = true;
    unsigned droppedTouches_ = 0;
};

} // namespace engine
