/*
 * Pairs one phase code with the touches it covers, both set at construction and then read through
 * const getters.
 */
#pragma once

#include "engine/Event.h"

#include <vector>

namespace engine {

class Touch;

// A touch phase for one or more touches.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), code_(code), touches_(std::move(touches))
    {
    }

    EventCode getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    EventCode code_;
    // Not owned: destroying the event deletes no Touch, so each must outlive its use here.
    std::vector<Touch*> touches_;
};

} // namespace engine
