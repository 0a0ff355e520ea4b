/*
 * Listens for custom events by name: the event name is passed on as the listener id, the key under
 * which the dispatcher looks up listeners.
 */
#include "engine/EventListenerCustom.h"

#include <new>

namespace engine {

EventListenerCustom::EventListenerCustom(const std::string& eventName,
                                         const std::function<void(EventCustom*)>& callback)
    : EventListener(Type::CUSTOM, eventName), callback_(callback)
{
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback)
{
    EventListenerCustom* listener = new (std::nothrow) EventListenerCustom(eventName, callback);
    if (listener) listener->autorelease();
    return listener;
}

// Going through create() makes the copy autoreleased as well, and null if allocation fails.
EventListenerCustom* EventListenerCustom::clone() const { return create(getEventName(), callback_); }

} // namespace engine
