/*
 * Sorts a screen by height over width: 640 by 960 gives about 0.667, MIDDLE.
 */
#include "ride/ScreenShape.h"

ScreenShape::Row ScreenShape::row(float w, float h)
{
    const double shape = ratio(w, h);
    if (shape > kMiddleFloor && shape < kTallFloor) return Row::MIDDLE;
    if (shape > kTallFloor) return Row::TALL;
    return Row::OTHER;
}
