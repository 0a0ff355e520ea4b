#pragma once

namespace engine::testing {

// Test hook that forgets every cached bitmap font and zeroes the purge count, so that each test
// starts fresh.
class BitmapFontReset {
public:
    static void reset();
};

} // namespace engine::testing
