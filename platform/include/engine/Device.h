#pragma once

#include "engine/Size.h"

#include <string>

namespace engine {

// What the device reports about itself: language code, screen density and the frame size in
// pixels. The host or the harness sets them before boot; a later frame-size change reaches the
// director's view and so recomputes the visible size.
class Device {
public:
    // Two-letter code such as "en"; any string is possible (empty, three letters).
    static const std::string& getLanguageCode();
    static void setLanguageCode(const std::string& code);
    // Dots per inch (default 320).
    static int getDPI();
    static void setDPI(int dpi);
    // Pixels (default 1334 x 750).
    static const Size& getFrameSize();
    static void setFrameSize(const Size& size);
    // Back to the defaults.
    static void reset();
};

} // namespace engine
