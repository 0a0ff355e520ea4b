/*
 * Holds the callbacks for touches that a listener claims. Returning true from onTouchBegan is the
 * claim; without it the later phases of that touch do not reach the listener.
 */
#include "engine/EventListenerTouchOneByOne.h"

#include "engine/Create.h"

namespace engine {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";

EventListenerTouchOneByOne::EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createWith<EventListenerTouchOneByOne>([](EventListenerTouchOneByOne*) { return true; });
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const
{
    return createWith<EventListenerTouchOneByOne>([this](EventListenerTouchOneByOne* copy) {
        copy->onTouchBegan = onTouchBegan;
        copy->onTouchMoved = onTouchMoved;
        copy->onTouchEnded = onTouchEnded;
        copy->onTouchCancelled = onTouchCancelled;
        // Copied too, because this flag decides whether a claim ends the offer to further
        // listeners.
        copy->swallowTouches_ = swallowTouches_;
        return true;
    });
}

} // namespace engine
