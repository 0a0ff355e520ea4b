#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

// A single-touch listener: onTouchBegan claims a touch by returning true; moved, ended and
// cancelled then go to the claimer only. A swallowing claim ends the offer of that touch.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    EventListenerTouchOneByOne* clone() const override;
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    // Ids of the touches this listener claimed and has not yet seen end (dispatcher state).
    std::vector<int>& claimedTouches() { return claimed_; }

    EventListenerTouchOneByOne();

private:
    bool swallowTouches_ = false;
    std::vector<int> claimed_;
};

} // namespace engine
