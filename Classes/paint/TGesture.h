#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"

// A recognised gesture handed to a TGestureHandler: its id (counts 0, 1, 2 ... per kind in the
// order the gestures are first fired) and where it happened, in world points.
class TGesture : public engine::Ref {
public:
    ~TGesture() override = default;

    virtual int getID() const { return id_; }
    virtual void setID(int id) { id_ = id; }
    virtual engine::Vec2 getLocation() const { return location_; }
    virtual void setLocation(const engine::Vec2& location) { location_ = location; }

protected:
    TGesture() = default;

private:
    int id_ = 0;
    engine::Vec2 location_;
};
