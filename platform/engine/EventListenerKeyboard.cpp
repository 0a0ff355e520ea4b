/*
 * Holds the callbacks for pressed and released keys; instances share one listener id, under which
 * the dispatcher finds them.
 */
#include "engine/EventListenerKeyboard.h"

#include "engine/Create.h"

namespace engine {

const std::string EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return createWith<EventListenerKeyboard>([](EventListenerKeyboard*) { return true; });
}

EventListenerKeyboard* EventListenerKeyboard::clone() const
{
    // Copies the two callbacks only; node and priority are set when the copy is registered itself.
    return createWith<EventListenerKeyboard>([this](EventListenerKeyboard* copy) {
        copy->onKeyPressed = onKeyPressed;
        copy->onKeyReleased = onKeyReleased;
        return true;
    });
}

} // namespace engine
