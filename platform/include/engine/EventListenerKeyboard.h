#pragma once

#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"

#include <functional>
#include <string>

namespace engine {

// A key listener: every deliverable keyboard listener hears each key event (nothing swallows
// keys). At least one callback is required.
class EventListenerKeyboard : public EventListener {
public:
    // Listener id shared by every keyboard listener.
    static const std::string LISTENER_ID;

    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    // Copies both callbacks.
    EventListenerKeyboard* clone() const override;
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    EventListenerKeyboard();
};

} // namespace engine
