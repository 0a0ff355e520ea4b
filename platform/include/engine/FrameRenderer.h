#pragma once

#include "engine/Size.h"

#include <cstdint>

namespace engine {

class Image;

// Renders what the player sees: the running scene, or the transition in progress (a fade also
// gets its colour overlay, alpha 1 - |2p - 1| at progress p), scaled from the visible size to
// the frame, over opaque black.
class FrameRenderer {
public:
    // The frame size of the director's view in pixels, else the device's (1334 x 750 by default).
    static Size getFrameSize();
    // An autoreleased image of the frame at getFrameSize().
    static Image* render();
    // An autoreleased image of the frame at width x height pixels.
    static Image* render(int width, int height);
    // Renders into `pixels` (width x height x 4 bytes, rows top-first) without allocating it.
    static void renderInto(uint8_t* pixels, int width, int height);
};

} // namespace engine
