#pragma once

#include "paint/TGesture.h"

#include "engine/Create.h"

// A two-finger turn about the fingers' midpoint, in degrees, counter-clockwise positive.
class TGestureRotation : public TGesture {
public:
    static TGestureRotation* create()
    {
        return engine::createWith<TGestureRotation>([](TGestureRotation*) { return true; });
    }

    virtual float getRotation() const { return rotation_; }
    virtual void setRotation(float rotation) { rotation_ = rotation; }

private:
    float rotation_ = 0.0f;
};
