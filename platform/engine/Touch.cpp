/*
 * Tracks one touch by id: its locations start out equal, and moveTo saves the current location as
 * the previous one before overwriting it, leaving the start location alone.
 */
#include "engine/Touch.h"

#include <new>

namespace engine {

Touch::Touch(int id, const Vec2& location)
    : id_(id), location_(location), previousLocation_(location), startLocation_(location)
{
}

Touch* Touch::create(int id, const Vec2& location)
{
    Touch* touch = new (std::nothrow) Touch(id, location);
    if (touch) touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location)
{
    previousLocation_ = location_;
    location_ = location;
}

} // namespace engine
