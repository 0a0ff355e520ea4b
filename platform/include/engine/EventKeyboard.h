#pragma once

#include "engine/Event.h"

namespace engine {

// A key pressed or released.
class EventKeyboard : public Event {
public:
    // Key codes the game uses; any other int is passed through.
    enum class KeyCode { KEY_NONE = 0, KEY_BACK = 6 };

    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}

    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

} // namespace engine
