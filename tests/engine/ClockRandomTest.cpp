/*
 * Checks the clock and the random source, both of which can be switched from the real thing to a
 * repeatable one. Their state is static and shared by the whole process, so each fixture restores
 * the system clock or the random device after its tests. The clock tests set a fixed instant and
 * advance it; the random tests compare draws with the C library or with a standard engine given
 * the same seed.
 */
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/testing/RandomScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <set>

using engine::Clock;
using engine::Random;
using engine::testing::RandomScript;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::useSystemClock(); }
};

TEST_F(ClockTest, FixedClockMovesOnlyByAdvance)
{
    Clock::setFixed();
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now().seconds, 1704067200);
    EXPECT_EQ(Clock::now().microseconds, 0);
    // 75 steps of 0.02 s make 1.5 s. As 0.02 has no exact binary form, the exact result shows that
    // the steps do not drift.
    for (int frame = 0; frame < 75; ++frame) {
        Clock::advance(0.02);
    }
    EXPECT_EQ(Clock::now().seconds, 1704067201);
    EXPECT_EQ(Clock::now().microseconds, 500000);
    EXPECT_EQ(Clock::nowMilliseconds(), 1704067201500);
}

TEST_F(ClockTest, BadStepsAreIgnored)
{
    Clock::setFixed(100);
    // A negative step, one that is not a number, an infinite one and one too large to count must
    // each leave the clock at 100 s.
    for (double step :
         {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e30}) {
        Clock::advance(step);
    }
    EXPECT_EQ(Clock::nowMilliseconds(), 100000);
    // A step of 0.4 microseconds does not show, and after 0.6 more the clock reads 1.
    Clock::advance(0.0000004);
    EXPECT_EQ(Clock::now().microseconds, 0);
    Clock::advance(0.0000006);
    EXPECT_EQ(Clock::now().microseconds, 1);
}

TEST_F(ClockTest, NegativeInstantsKeepMicrosecondsInRange)
{
    Clock::setFixed(-2);
    Clock::advance(0.25);
    // The instant is -1.75 s, held as second -2 plus 250000 microseconds, so the microseconds stay
    // from 0 to 999999 before the epoch too.
    EXPECT_EQ(Clock::now().seconds, -2);
    EXPECT_EQ(Clock::now().microseconds, 250000);
    Clock::setFixed(-1);
    Clock::advance(1.5);
    EXPECT_EQ(Clock::now().seconds, 0);
    EXPECT_EQ(Clock::now().microseconds, 500000);
}

TEST_F(ClockTest, SystemClockIgnoresAdvanceAndIsNearTheRealTime)
{
    Clock::useSystemClock();
    int64_t before = std::time(nullptr);
    // If the system clock took this step, now would lie 1000 s ahead and break the upper bound of
    // 100.
    Clock::advance(1000);
    int64_t now = Clock::now().seconds;
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 100);
}

TEST_F(ClockTest, LocalTimeIsTheCalendarDateOfNow)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Clock::setFixed();
    // The zone was set to UTC above, so the date does not depend on the machine. The fixed instant
    // is the start of 2024; 31 days later it is 1 February, which std::tm gives as month 1,
    // counted from 0, and year 124, counted from 1900.
    Clock::advance(86400 * 31 + 3600 * 13 + 60 * 7 + 9);
    std::tm date = Clock::localTime();
    EXPECT_EQ(date.tm_year, 124);
    EXPECT_EQ(date.tm_mon, 1);
    EXPECT_EQ(date.tm_mday, 1);
    EXPECT_EQ(date.tm_hour, 13);
    EXPECT_EQ(date.tm_min, 7);
    EXPECT_EQ(date.tm_sec, 9);
}

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Values still queued would otherwise be drawn by the next test.
        RandomScript::clear();
        Random::useRandomDevice();
    }
};

TEST_F(RandomTest, ScriptedValuesComeFirstThenTheCLibrary)
{
    std::srand(77);
    int first = std::rand();
    int second = std::rand();

    Random::srand(77);
    RandomScript::queue({5, -1});
    // A second call adds to the queue and does not replace it, hence three pending values.
    RandomScript::queue({9});
    EXPECT_EQ(RandomScript::pending(), 3u);
    EXPECT_EQ(Random::rand(), 5);
    EXPECT_EQ(Random::rand(), -1);
    EXPECT_EQ(Random::rand(), 9);
    // Drawing the three queued values used up nothing from the C library, so its sequence begins
    // here with the first number after the seed.
    EXPECT_EQ(Random::rand(), first);
    EXPECT_EQ(Random::rand(), second);
}

TEST_F(RandomTest, SharedEngineIsAReseedableMersenneTwister)
{
    Random::seedShared(42);
    std::mt19937 reference(42);
    EXPECT_EQ(Random::sharedEngine()(), reference());

    Random::seedShared(7);
    std::vector<int> draws;
    draws.reserve(50);
    for (int i = 0; i < 50; ++i) {
        draws.push_back(Random::randomInt(1, 3));
    }
    Random::seedShared(7);
    std::mt19937 again(7);
    std::uniform_int_distribution<int> distribution(1, 3);
    for (int draw : draws) {
        // One distribution object serves all the draws, in the same order, so both sides take the
        // same numbers from their engines.
        EXPECT_EQ(draw, distribution(again));
    }
    // Both bounds are inclusive: 1 and 3 turn up as well as 2.
    EXPECT_EQ(std::set<int>(draws.begin(), draws.end()), (std::set<int>{1, 2, 3}));
}

TEST_F(RandomTest, SwappedAndEqualBoundsStayInRange)
{
    Random::seedShared(1);
    for (int i = 0; i < 100; ++i) {
        // The bounds are given high first, and the values must still lie between them.
        int value = Random::randomInt(10, -10);
        EXPECT_GE(value, -10);
        EXPECT_LE(value, 10);
        float real = Random::randomFloat(1.0f, 0.5f);
        EXPECT_GE(real, 0.5f);
        EXPECT_LE(real, 1.0f);
    }
    EXPECT_EQ(Random::randomInt(4, 4), 4);
}

TEST_F(RandomTest, FixedDeviceSeedsCountUpFromTheSeed)
{
    Random::setDeviceSeed();
    EXPECT_EQ(Random::deviceSeed(), 12345u);
    EXPECT_EQ(Random::deviceSeed(), 12346u);
    Random::setDeviceSeed(0xffffffffu);
    EXPECT_EQ(Random::deviceSeed(), 0xffffffffu);
    // The seed is an unsigned 32-bit count, so it wraps from 0xffffffff to 0.
    EXPECT_EQ(Random::deviceSeed(), 0u);
}

} // namespace
