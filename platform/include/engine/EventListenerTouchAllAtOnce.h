#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

// A multi-touch listener: receives every touch that no swallowing single-touch listener took.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

    EventListenerTouchAllAtOnce* clone() const override;
    bool checkAvailable() const override;

    EventListenerTouchAllAtOnce();
};

} // namespace engine
