#pragma once

#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"

#include <functional>

namespace engine {

// A key listener: every enabled keyboard listener of a running node hears each key event.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard* clone() const override;
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    EventListenerKeyboard();
};

} // namespace engine
