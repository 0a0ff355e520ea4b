/*
 * Holds one callback per touch phase for listeners that take touches without claiming them. The
 * dispatcher offers them a touch only if no single-touch listener swallowed it.
 */
#include "engine/EventListenerTouchAllAtOnce.h"

#include "engine/Create.h"

namespace engine {

const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__touch_all_at_once";

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID) {}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    return createWith<EventListenerTouchAllAtOnce>([](EventListenerTouchAllAtOnce*) { return true; });
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const
{
    return createWith<EventListenerTouchAllAtOnce>([this](EventListenerTouchAllAtOnce* copy) {
        copy->onTouchesBegan = onTouchesBegan;
        copy->onTouchesMoved = onTouchesMoved;
        copy->onTouchesEnded = onTouchesEnded;
        copy->onTouchesCancelled = onTouchesCancelled;
        return true;
    });
}

bool EventListenerTouchAllAtOnce::checkAvailable() const
{
    // One callback is enough. Registration is refused when this is false, and a phase whose
    // callback is empty is skipped.
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

} // namespace engine
