#include "engine/Random.h"

#include "RandomState.h"

#include <atomic>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

bool sharedSeeded = false;
std::mt19937 shared;

std::atomic<bool> deviceFixed{false};
// The next value of the fixed device-seed sequence.
std::atomic<uint32_t> nextDeviceSeed{Random::kDefaultDeviceSeed};

} // namespace

int Random::rand()
{
    RandomState& state = RandomState::instance();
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
    if (!sharedSeeded) {
        seedShared(std::random_device{}());
    }
    return shared;
}

void Random::seedShared(uint32_t seed)
{
    shared.seed(seed);
    sharedSeeded = true;
}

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
    nextDeviceSeed = seed;
    deviceFixed = true;
}

void Random::useRandomDevice() { deviceFixed = false; }

} // namespace engine
