/*
 * Supplies wall time from the system clock or from a fixed instant that is set and advanced by
 * hand. Both sources are microseconds since the epoch, and the other readers go through now(), so
 * a fixed instant also governs nowMilliseconds() and localTime().
 */
#include "engine/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

std::atomic<bool> fixedMode{false};
// The fixed instant in microseconds since the epoch; meaningful only in fixed mode.
std::atomic<int64_t> fixedMicroseconds{0};
// Largest start instant and frame step accepted, in seconds; beyond them the microsecond
// count could overflow.
constexpr int64_t kMaxStartSeconds = 1'000'000'000'000;
constexpr double kMaxStepSeconds = 1e9;

int64_t systemMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

WallTime Clock::now()
{
    int64_t micros = fixedMode ? fixedMicroseconds.load() : systemMicroseconds();
    WallTime time;
    time.seconds = micros / 1000000;
    time.microseconds = micros % 1000000;
    // Division truncates toward zero, so an instant before the epoch needs a borrow: -1
    // microsecond splits into 0 and -1, then becomes -1 second and 999999 microseconds.
    if (time.microseconds < 0) {
        time.seconds -= 1;
        time.microseconds += 1000000;
    }
    return time;
}

int64_t Clock::nowMilliseconds()
{
    WallTime time = now();
    return time.seconds * 1000 + time.microseconds / 1000;
}

std::tm Clock::localTime()
{
    std::time_t seconds = static_cast<std::time_t>(now().seconds);
    std::tm result{};
    localtime_r(&seconds, &result);
    return result;
}

void Clock::setFixed(int64_t startSeconds)
{
    if (startSeconds > kMaxStartSeconds) {
        startSeconds = kMaxStartSeconds;
    } else if (startSeconds < -kMaxStartSeconds) {
        startSeconds = -kMaxStartSeconds;
    }
    // The instant is stored before the flag, so a reader that sees fixed mode never picks up an
    // unset instant.
    fixedMicroseconds = startSeconds * 1000000;
    fixedMode = true;
}

void Clock::useSystemClock() { fixedMode = false; }

bool Clock::isFixed() { return fixedMode; }

void Clock::advance(double seconds)
{
    // The negated range test also rejects NaN, for which both comparisons are false.
    if (!fixedMode || !(seconds >= 0 && seconds <= kMaxStepSeconds)) {
        return;
    }
    fixedMicroseconds += static_cast<int64_t>(std::llround(seconds * 1e6));
}

} // namespace engine
