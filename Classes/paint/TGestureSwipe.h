#pragma once

#include "paint/TGesture.h"

#include "engine/Create.h"

// A quick one-finger stroke: starts at the location, ends where the finger lifted; the duration
// is how long the finger was down, in seconds.
class TGestureSwipe : public TGesture {
public:
    static TGestureSwipe* create()
    {
        return engine::createWith<TGestureSwipe>([](TGestureSwipe*) { return true; });
    }

    virtual engine::Vec2 getEndLocation() const { return endLocation_; }
    virtual void setEndLocation(const engine::Vec2& endLocation) { endLocation_ = endLocation; }
    virtual float getDuration() const { return duration_; }
    virtual void setDuration(float duration) { duration_ = duration; }

private:
    engine::Vec2 endLocation_;
    float duration_ = 0;
};
