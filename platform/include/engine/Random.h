#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The random sources the game draws from. In production each behaves exactly like the system
// call it stands for; the hooks let tests and the host fix every one of them.
class Random {
public:
    // Default seed of the fixed device-seed sequence.
    static constexpr uint32_t kDefaultDeviceSeed = 12345;

    // The C library's rand(), unless scripted values are queued (they come first, in order).
    static int rand();
    // The C library's srand(); queued scripted values stay queued.
    static void srand(unsigned seed);

    // The engine's shared Mersenne Twister; seeded from std::random_device on first use unless
    // seedShared() ran before. Main thread only.
    static std::mt19937& sharedEngine();
    static void seedShared(uint32_t seed);
    // Uniform integer in [min, max] (the bounds are swapped when given in the wrong order).
    static int randomInt(int min, int max);
    // Uniform float in [min, max) (bounds swapped as above).
    static float randomFloat(float min, float max);

    // A seed that stands for the OS random device: std::random_device in production; after
    // setDeviceSeed(s) the sequence s, s + 1, s + 2, ... (wrapping at 2^32).
    static uint32_t deviceSeed();
    static void setDeviceSeed(uint32_t seed = kDefaultDeviceSeed);
    // Back to std::random_device.
    static void useRandomDevice();
};

} // namespace engine
