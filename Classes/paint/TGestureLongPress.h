#pragma once

#include "paint/TGesture.h"

#include "engine/Create.h"

// A long press: the press time that elapsed, in seconds.
class TGestureLongPress : public TGesture {
public:
    static TGestureLongPress* create()
    {
        return engine::createWith<TGestureLongPress>([](TGestureLongPress*) { return true; });
    }

    virtual float getThreshold() const { return threshold_; }
    virtual void setThreshold(float threshold) { threshold_ = threshold; }

private:
    float threshold_ = 0.0f;
};
