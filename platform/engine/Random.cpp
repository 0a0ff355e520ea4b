/*
 * Supplies random numbers from separate sources: rand() plays back scripted values before falling
 * back to std::rand, while randomInt and randomFloat draw from one shared Mersenne Twister. That
 * engine seeds itself from the random device on first use unless seedShared ran earlier.
 * deviceSeed() gives either real device values or a fixed counting sequence.
 */
#include "engine/Random.h"

#include "RandomState.h"

#include <atomic>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// The shared engine and whether it has been seeded; built on first use.
struct SharedEngine {
    bool seeded = false;
    std::mt19937 engine;
};

SharedEngine& shared()
{
    static SharedEngine instance;
    return instance;
}

std::atomic<bool> deviceFixed{false};
// The next value of the fixed device-seed sequence.
std::atomic<uint32_t> nextDeviceSeed{Random::kDefaultDeviceSeed};

} // namespace

int Random::rand()
{
    RandomState& state = RandomState::instance();
    // Held across the empty test and the pop, so two threads cannot take the same scripted value.
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.scripted.empty()) {
        return std::rand();
    }
    int value = state.scripted.front();
    state.scripted.pop_front();
    return value;
}

void Random::srand(unsigned seed) { std::srand(seed); }

std::mt19937& Random::sharedEngine()
{
    if (!shared().seeded) {
        seedShared(std::random_device{}());
    }
    return shared().engine;
}

void Random::seedShared(uint32_t seed)
{
    shared().engine.seed(seed);
    shared().seeded = true;
}

// Both ends can come up: randomInt(3, 1) swaps to 1..3.
int Random::randomInt(int min, int max)
{
    if (min > max) {
        std::swap(min, max);
    }
    return std::uniform_int_distribution<int>(min, max)(sharedEngine());
}

float Random::randomFloat(float min, float max)
{
    if (min > max) {
        std::swap(min, max);
    }
    return std::uniform_real_distribution<float>(min, max)(sharedEngine());
}

uint32_t Random::deviceSeed()
{
    if (deviceFixed) {
        return nextDeviceSeed++;
    }
    return std::random_device{}();
}

void Random::setDeviceSeed(uint32_t seed)
{
    // Stored before the flag, so a reader that sees the flag finds the new seed. Seed 7 yields 7,
    // 8, 9.
    nextDeviceSeed = seed;
    deviceFixed = true;
}

void Random::useRandomDevice() { deviceFixed = false; }

} // namespace engine
