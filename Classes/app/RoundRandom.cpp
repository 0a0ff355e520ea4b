#include "app/RoundRandom.h"

#include "engine/Clock.h"
#include "engine/Random.h"

void RoundRandom::reseedFromClock() { engine::Random::srand(static_cast<unsigned>(engine::Clock::now().seconds)); }

int RoundRandom::below(int count)
{
    if (count <= 0) return 0;
    const int rest = engine::Random::rand() % count;
    return rest < 0 ? rest + count : rest;
}
