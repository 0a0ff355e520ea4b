#include "engine/EventDispatcher.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventCustom.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

using Code = EventTouch::EventCode;

// One listener as a dispatch found it: the reference keeps it alive for the pass, and the
// registration number tells whether it is still that registration when its turn comes.
struct Entry {
    RefPtr<EventListener> listener;
    unsigned long registration;
};
using Snapshot = std::vector<Entry>;

// A touch that is down: the live touch, the single-touch listeners that claimed it (in claim
// order) and whether a swallowing claim kept it from the multi-touch listeners.
struct LiveTouch {
    RefPtr<Touch> touch;
    Snapshot claimers;
    bool swallowed = false;
};

Entry entryOf(EventListener* listener)
{
    return Entry{RefPtr<EventListener>(listener), listener->getRegistrationOrder()};
}

// Touch and key passes take node-bound listeners from the running scene's tree only, so a scene
// check is not needed here; custom passes also reach running nodes elsewhere (the outgoing scene
// of a transition).
bool isDeliverable(const Entry& entry)
{
    const EventListener* listener = entry.listener.get();
    if (!listener->isRegistered() || listener->getRegistrationOrder() != entry.registration) return false;
    if (!listener->isEnabled() || listener->isPaused()) return false;
    const Node* node = listener->getAssociatedNode();
    if (!node) return true;
    return node->isRunning() && !node->isPaused();
}

// Stable: registration order holds among equal priorities; node-bound listeners count as 0.
void sortByPriority(Snapshot& snapshot)
{
    std::stable_sort(snapshot.begin(), snapshot.end(), [](const Entry& a, const Entry& b) {
        return a.listener->getFixedPriority() < b.listener->getFixedPriority();
    });
}

// Appends `node`'s subtree in the order Node::visit draws it: children by local z, then order
// of arrival, those with negative z before the node itself. Hidden nodes are included.
void appendInDrawOrder(Node* node, std::vector<Node*>& out)
{
    std::vector<Node*> children;
    node->sortChildrenForDrawing(children);
    auto it = children.begin();
    for (; it != children.end() && (*it)->getLocalZOrder() < 0; ++it) appendInDrawOrder(*it, out);
    out.push_back(node);
    for (; it != children.end(); ++it) appendInDrawOrder(*it, out);
}

// The running scene's nodes from the topmost drawn one down: the reverse of draw order, which
// sorts the tree order stably by global z.
std::vector<Node*> touchOrder()
{
    std::vector<Node*> order;
    Director* director = Director::getInstanceIfExists();
    if (!director || !director->getRunningScene()) return order;
    appendInDrawOrder(director->getRunningScene(), order);
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    std::reverse(order.begin(), order.end());
    return order;
}

// Runs `call` with the listener's node as the event's current target, holding the node for the
// length of the call (the snapshot entry holds the listener).
template <class Call> void deliver(EventListener* listener, Event& event, Call&& call)
{
    RefPtr<Node> target(listener->getAssociatedNode());
    event.setCurrentTarget(target.get());
    call();
    event.setCurrentTarget(nullptr);
}

// A single-touch listener's callback for a later phase (none for began, which claims).
std::function<void(Touch*, Event*)> singleCallback(const EventListenerTouchOneByOne& listener, Code code)
{
    switch (code) {
    case Code::MOVED: return listener.onTouchMoved;
    case Code::ENDED: return listener.onTouchEnded;
    case Code::CANCELLED: return listener.onTouchCancelled;
    case Code::BEGAN: break;
    }
    return nullptr;
}

// A multi-touch listener's callback for a phase.
std::function<void(const std::vector<Touch*>&, Event*)> multiCallback(const EventListenerTouchAllAtOnce& listener,
                                                                      Code code)
{
    switch (code) {
    case Code::BEGAN: return listener.onTouchesBegan;
    case Code::MOVED: return listener.onTouchesMoved;
    case Code::ENDED: return listener.onTouchesEnded;
    case Code::CANCELLED: return listener.onTouchesCancelled;
    }
    return nullptr;
}

// Removes the listener from the list under `key`, and the key once its list is empty.
template <class Key>
void eraseFromList(std::unordered_map<Key, std::vector<EventListener*>>& lists, const Key& key, EventListener* listener)
{
    auto found = lists.find(key);
    if (found == lists.end()) return;
    std::vector<EventListener*>& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    if (list.empty()) lists.erase(found);
}

} // namespace

// The registry and the dispatch passes. Invariant: a listener is in `listeners` exactly when it
// is registered here, then also in its id's list and, when node-bound, in its node's list;
// lists are in registration order and never empty.
struct EventDispatcher::Impl {
    // Every registered listener in registration order; each holds one reference.
    std::vector<EventListener*> listeners;
    // Registered listeners by listener id.
    std::unordered_map<std::string, std::vector<EventListener*>> byId;
    // Registered node-bound listeners by node.
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    // Touches that are down, by id.
    std::map<int, LiveTouch> touches;
    // Number of the latest registration; 0 before the first.
    unsigned long lastRegistration = 0;

    void add(EventListener* listener, Node* node, int priority);
    void remove(EventListener* listener);
    // Removes each listener of a copy of `list` (removals may free listeners or nodes).
    void removeEach(const std::vector<EventListener*>& list);
    void removeForTarget(const Node* node, bool recursive);
    void setPausedForTarget(const Node* node, bool paused, bool recursive);

    // Listeners of `id` and `type`: fixed priorities < 0, node-bound ones in touch order, fixed > 0.
    Snapshot inTouchOrder(const std::string& id, EventListener::Type type) const;
    // Listeners of `type` (and of `id` unless empty) by ascending priority.
    Snapshot byPriority(const std::string& id, EventListener::Type type) const;

    void dispatchTouches(const EventTouch& event);
    void touchBegan(Touch* touch);
    void touchFollowUp(Code code, Touch* touch);
    void offerToMultiTouch(Code code, Touch* touch);
    void dispatchKey(EventKeyboard& event);
    void dispatchCustom(EventCustom& event);
    void dispatchToHooks(Event& event);
};

void EventDispatcher::Impl::add(EventListener* listener, Node* node, int priority)
{
    listener->retain();
    listener->setRegistered(true);
    listener->setAssociatedNode(node);
    listener->setFixedPriority(priority);
    listener->setPaused(false);
    listener->setRegistrationOrder(++lastRegistration);
    listeners.push_back(listener);
    byId[listener->getListenerId()].push_back(listener);
    if (node) byNode[node].push_back(listener);
}

void EventDispatcher::Impl::remove(EventListener* listener)
{
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it == listeners.end()) return;
    listeners.erase(it);
    eraseFromList(byId, listener->getListenerId(), listener);
    if (const Node* node = listener->getAssociatedNode()) eraseFromList(byNode, node, listener);
    listener->setRegistered(false);
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(0);
    listener->release();
}

void EventDispatcher::Impl::removeEach(const std::vector<EventListener*>& list)
{
    std::vector<RefPtr<EventListener>> held(list.begin(), list.end());
    for (const RefPtr<EventListener>& listener : held) remove(listener.get());
}

void EventDispatcher::Impl::removeForTarget(const Node* node, bool recursive)
{
    auto found = byNode.find(node);
    if (found != byNode.end()) removeEach(found->second);
    if (!recursive) return;
    std::vector<Node*> children = node->getChildren();
    for (const Node* child : children) removeForTarget(child, true);
}

void EventDispatcher::Impl::setPausedForTarget(const Node* node, bool paused, bool recursive)
{
    auto found = byNode.find(node);
    if (found != byNode.end())
        for (EventListener* listener : found->second) listener->setPaused(paused);
    if (!recursive) return;
    for (const Node* child : node->getChildren()) setPausedForTarget(child, paused, true);
}

Snapshot EventDispatcher::Impl::inTouchOrder(const std::string& id, EventListener::Type type) const
{
    auto found = byId.find(id);
    if (found == byId.end()) return {};
    Snapshot before;
    Snapshot after;
    bool anyNodeBound = false;
    for (EventListener* listener : found->second) {
        if (listener->getType() != type) continue;
        int priority = listener->getFixedPriority();
        if (priority < 0) before.push_back(entryOf(listener));
        if (priority > 0) after.push_back(entryOf(listener));
        anyNodeBound = anyNodeBound || priority == 0;
    }
    sortByPriority(before);
    sortByPriority(after);
    if (anyNodeBound) {
        for (const Node* node : touchOrder()) {
            auto bound = byNode.find(node);
            if (bound == byNode.end()) continue;
            for (EventListener* listener : bound->second)
                if (listener->getType() == type && listener->getListenerId() == id) before.push_back(entryOf(listener));
        }
    }
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

Snapshot EventDispatcher::Impl::byPriority(const std::string& id, EventListener::Type type) const
{
    Snapshot snapshot;
    auto collect = [&](const std::vector<EventListener*>& list) {
        for (EventListener* listener : list)
            if (listener->getType() == type) snapshot.push_back(entryOf(listener));
    };
    if (id.empty()) {
        collect(listeners);
    } else {
        auto found = byId.find(id);
        if (found != byId.end()) collect(found->second);
    }
    sortByPriority(snapshot);
    return snapshot;
}

void EventDispatcher::Impl::dispatchTouches(const EventTouch& event)
{
    std::vector<RefPtr<Touch>> touchesOfEvent(event.getTouches().begin(), event.getTouches().end());
    for (const RefPtr<Touch>& touch : touchesOfEvent) {
        if (!touch) continue;
        if (event.getEventCode() == Code::BEGAN)
            touchBegan(touch.get());
        else
            touchFollowUp(event.getEventCode(), touch.get());
    }
}

void EventDispatcher::Impl::touchBegan(Touch* touch)
{
    auto earlier = touches.find(touch->getId());
    if (earlier != touches.end()) {
        log("touch %d began while down; the earlier touch is cancelled", touch->getId());
        RefPtr<Touch> old = earlier->second.touch;
        touchFollowUp(Code::CANCELLED, old.get());
    }
    LiveTouch live;
    live.touch = touch;
    EventTouch event(Code::BEGAN, {touch});
    Snapshot offer = inTouchOrder(EventListenerTouchOneByOne::LISTENER_ID, EventListener::Type::TOUCH_ONE_BY_ONE);
    for (const Entry& entry : offer) {
        if (!isDeliverable(entry)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.listener.get());
        // A copy, so that a callback may replace itself.
        std::function<bool(Touch*, Event*)> began = listener->onTouchBegan;
        bool claimed = false;
        if (began) deliver(listener, event, [&] { claimed = began(touch, &event); });
        if (claimed) {
            live.claimers.push_back(entry);
            if (listener->isSwallowTouches()) {
                live.swallowed = true;
                break;
            }
        }
        if (event.isStopped()) break;
    }
    bool swallowed = live.swallowed;
    touches[touch->getId()] = std::move(live);
    if (!swallowed) offerToMultiTouch(Code::BEGAN, touch);
}

void EventDispatcher::Impl::touchFollowUp(Code code, Touch* touch)
{
    auto found = touches.find(touch->getId());
    if (found == touches.end()) return;
    // A copy: callbacks may end the touch or start a new one with the same id.
    LiveTouch live = found->second;
    if (code != Code::MOVED) touches.erase(found);
    EventTouch event(code, {touch});
    for (const Entry& entry : live.claimers) {
        if (!isDeliverable(entry)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.listener.get());
        std::function<void(Touch*, Event*)> callback = singleCallback(*listener, code);
        if (callback) deliver(listener, event, [&] { callback(touch, &event); });
        if (event.isStopped()) break;
    }
    if (!live.swallowed) offerToMultiTouch(code, touch);
}

void EventDispatcher::Impl::offerToMultiTouch(Code code, Touch* touch)
{
    EventTouch event(code, {touch});
    Snapshot offer = inTouchOrder(EventListenerTouchAllAtOnce::LISTENER_ID, EventListener::Type::TOUCH_ALL_AT_ONCE);
    for (const Entry& entry : offer) {
        if (!isDeliverable(entry)) continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(entry.listener.get());
        std::function<void(const std::vector<Touch*>&, Event*)> callback = multiCallback(*listener, code);
        if (callback) deliver(listener, event, [&] { callback(event.getTouches(), &event); });
        if (event.isStopped()) break;
    }
}

void EventDispatcher::Impl::dispatchKey(EventKeyboard& event)
{
    for (const Entry& entry : inTouchOrder(EventListenerKeyboard::LISTENER_ID, EventListener::Type::KEYBOARD)) {
        if (!isDeliverable(entry)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(entry.listener.get());
        std::function<void(EventKeyboard::KeyCode, Event*)> callback =
            event.isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) deliver(listener, event, [&] { callback(event.getKeyCode(), &event); });
        if (event.isStopped()) break;
    }
}

void EventDispatcher::Impl::dispatchCustom(EventCustom& event)
{
    if (event.getEventName().empty()) return;
    for (const Entry& entry : byPriority(event.getEventName(), EventListener::Type::CUSTOM)) {
        if (!isDeliverable(entry)) continue;
        auto* listener = static_cast<EventListenerCustom*>(entry.listener.get());
        std::function<void(EventCustom*)> callback = listener->getCallback();
        if (callback) deliver(listener, event, [&] { callback(&event); });
        if (event.isStopped()) break;
    }
}

void EventDispatcher::Impl::dispatchToHooks(Event& event)
{
    for (const Entry& entry : byPriority("", EventListener::Type::ASSETS_MANAGER)) {
        if (!isDeliverable(entry)) continue;
        EventListener* listener = entry.listener.get();
        deliver(listener, event, [&] { listener->onEvent(&event); });
        if (event.isStopped()) break;
    }
}

// --- EventDispatcher --------------------------------------------------------------------------

namespace {

// Checks common to both kinds of registration; logs why a listener is refused.
bool isRegistrable(const EventListener* listener)
{
    if (!listener) {
        log("event listener: null listener ignored");
        return false;
    }
    if (listener->isRegistered()) {
        log("listener already registered");
        return false;
    }
    if (!listener->checkAvailable()) {
        log("event listener: listener without callbacks ignored");
        return false;
    }
    return true;
}

} // namespace

EventDispatcher::EventDispatcher() : impl_(new Impl()) {}

EventDispatcher::~EventDispatcher()
{
    // Releases may free nodes whose destructors call back in, so the containers stay valid until
    // everything is released.
    removeAllEventListeners();
    std::map<int, LiveTouch> touches;
    touches.swap(impl_->touches);
    touches.clear();
    delete impl_;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!isRegistrable(listener)) return;
    if (!node) {
        log("event listener: null node ignored");
        return;
    }
    impl_->add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!isRegistrable(listener)) return;
    if (priority == 0) {
        log("event listener: fixed priority 0 is reserved for node listeners, ignored");
        return;
    }
    impl_->add(listener, nullptr, priority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (!listener) return nullptr;
    addEventListenerWithFixedPriority(listener, 1);
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener && listener->isRegistered()) impl_->remove(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    if (node) impl_->removeForTarget(node, recursive);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    auto found = impl_->byId.find(eventName);
    if (found == impl_->byId.end()) return;
    std::vector<EventListener*> custom;
    for (EventListener* listener : found->second)
        if (listener->getType() == EventListener::Type::CUSTOM) custom.push_back(listener);
    impl_->removeEach(custom);
}

void EventDispatcher::removeAllEventListeners() { impl_->removeEach(impl_->listeners); }

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive)
{
    if (node) impl_->setPausedForTarget(node, true, recursive);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive)
{
    if (node) impl_->setPausedForTarget(node, false, recursive);
}

bool EventDispatcher::hasEventListener(const std::string& listenerId) const
{
    return impl_->byId.count(listenerId) != 0;
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (!event || !enabled_) return;
    if (auto* touch = dynamic_cast<EventTouch*>(event)) {
        impl_->dispatchTouches(*touch);
    } else if (auto* key = dynamic_cast<EventKeyboard*>(event)) {
        impl_->dispatchKey(*key);
    } else if (auto* custom = dynamic_cast<EventCustom*>(event)) {
        impl_->dispatchCustom(*custom);
    } else if (event->getType() == Event::Type::ASSETS_MANAGER) {
        impl_->dispatchToHooks(*event);
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

bool EventDispatcher::admitsTouch()
{
    Director* director = Director::getInstanceIfExists();
    if (!director || !director->getRunningTransition()) return true;
    ++droppedTouches_;
    return false;
}

void EventDispatcher::injectTouchBegan(int id, const Vec2& location)
{
    if (admitsTouch()) {
        RefPtr<Touch> touch(Touch::create(id, location));
        EventTouch event(Code::BEGAN, {touch.get()});
        dispatchEvent(&event);
    }
    AutoreleasePool::getInstance().drain();
}

void EventDispatcher::injectTouchMoved(int id, const Vec2& location) { injectFollowUp(Code::MOVED, id, location); }

void EventDispatcher::injectTouchEnded(int id, const Vec2& location) { injectFollowUp(Code::ENDED, id, location); }

void EventDispatcher::injectTouchCancelled(int id, const Vec2& location)
{
    injectFollowUp(Code::CANCELLED, id, location);
}

void EventDispatcher::injectFollowUp(EventTouch::EventCode code, int id, const Vec2& location)
{
    if (!admitsTouch()) {
        // A dropped end still lifts the finger: the next began of the id is a fresh touch.
        if (code != Code::MOVED) impl_->touches.erase(id);
    } else {
        auto found = impl_->touches.find(id);
        if (found == impl_->touches.end()) {
            log("touch %d is not down; phase ignored", id);
        } else {
            RefPtr<Touch> touch = found->second.touch;
            touch->moveTo(location);
            EventTouch event(code, {touch.get()});
            dispatchEvent(&event);
        }
    }
    AutoreleasePool::getInstance().drain();
}

void EventDispatcher::injectKey(int keyCode, bool pressed)
{
    EventKeyboard event(static_cast<EventKeyboard::KeyCode>(keyCode), pressed);
    dispatchEvent(&event);
    AutoreleasePool::getInstance().drain();
}

std::vector<EventListener*> EventDispatcher::getListeners() const { return impl_->listeners; }

} // namespace engine
