#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class Event;
class Touch;

// A single-touch listener: onTouchBegan claims a touch by returning true; moved, ended and
// cancelled of that touch then go to the claimers only. A swallowing claim ends the offer of
// the touch. onTouchBegan is required; the other callbacks may stay empty.
class EventListenerTouchOneByOne : public EventListener {
public:
    // Listener id shared by every single-touch listener.
    static const std::string LISTENER_ID;

    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Off by default.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    // Copies the four callbacks and the swallow flag.
    EventListenerTouchOneByOne* clone() const override;
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    EventListenerTouchOneByOne();

private:
    bool swallowTouches_ = false;
};

} // namespace engine
