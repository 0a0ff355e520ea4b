#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

// One finger on the screen: its id (0 = first finger) and its start, previous and current
// locations in world points.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }
    // Current minus previous location.
    Vec2 getDelta() const { return location_ - previousLocation_; }
    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& location);

    Touch(int id, const Vec2& location);

private:
    int id_;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

} // namespace engine
