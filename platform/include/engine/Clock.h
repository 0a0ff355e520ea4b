#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

// An instant of the wall clock: seconds since the Unix epoch plus microseconds (0..999999).
struct WallTime {
    int64_t seconds = 0;
    int64_t microseconds = 0;
};

// The wall clock the game reads (dates, seeds). It reads the system clock until setFixed()
// fixes it; from then on time moves only through advance(), which the director calls every
// frame with the unscaled frame time. Safe from any thread.
class Clock {
public:
    // 2024-01-01 00:00:00 UTC: the start instant tests use.
    static constexpr int64_t kTestEpochSeconds = 1704067200;

    static WallTime now();
    static int64_t nowMilliseconds();
    // Local calendar time of now() (thread-safe).
    static std::tm localTime();

    // Fixes the clock at `startSeconds` (epoch seconds, 0 microseconds, clamped to +-1e12);
    // may be called again.
    static void setFixed(int64_t startSeconds = kTestEpochSeconds);
    // Returns to the system clock (production behaviour).
    static void useSystemClock();
    static bool isFixed();
    // Moves a fixed clock forward by `seconds`, rounded to microseconds; does nothing on the
    // system clock or for a step that is negative, NaN or above 1e9 s.
    static void advance(double seconds);
};

} // namespace engine
