#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class Touch;

// A multi-touch listener: hears every phase of each touch that no swallowing single-touch
// listener claimed, one touch per call. At least one callback is required.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    // Listener id shared by every multi-touch listener.
    static const std::string LISTENER_ID;

    static EventListenerTouchAllAtOnce* create();

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

    // Copies the four callbacks.
    EventListenerTouchAllAtOnce* clone() const override;
    bool checkAvailable() const override;

    EventListenerTouchAllAtOnce();
};

} // namespace engine
