#pragma once

#include "paint/TGesture.h"

#include "engine/Create.h"

// A tap: 1 click for a single tap, 2 for a double tap.
class TGestureTap : public TGesture {
public:
    static TGestureTap* create()
    {
        return engine::createWith<TGestureTap>([](TGestureTap*) { return true; });
    }

    virtual int getNumClicks() const { return numClicks_; }
    virtual void setNumClicks(int numClicks) { numClicks_ = numClicks; }

private:
    int numClicks_ = 1;
};
