#pragma once

#include "paint/TGesture.h"

#include "engine/Create.h"

// A pinch: the fingers' current distance over their distance when each touched down (1 = unchanged).
class TGesturePinch : public TGesture {
public:
    static TGesturePinch* create()
    {
        return engine::createWith<TGesturePinch>([](TGesturePinch*) { return true; });
    }

    virtual float getScale() const { return scale_; }
    virtual void setScale(float scale) { scale_ = scale; }

private:
    float scale_ = 1.0f;
};
