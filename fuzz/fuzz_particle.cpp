// Particle-system property lists: each input is written as a plist into a scratch folder (the
// reader takes files, since a plist names its texture relative to its own folder), loaded into
// a system, restarted and stepped, then dropped.
#include "ScratchFolder.h"
#include "engine/AutoreleasePool.h"
#include "engine/ParticleSystem.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder folder;
    std::string path = folder.write("burst.plist", data, size);
    engine::ParticleSystem* system = engine::ParticleSystem::create(path);
    if (!system) {
        std::fprintf(stderr, "particle system from a file gave nullptr\n");
        std::abort();
    }
    system->resetSystem();
    for (int frame = 0; frame < 3; ++frame) system->update(0.5f);
    if (system->isEmpty() && system->isActive()) {
        std::fprintf(stderr, "an empty particle system is active\n");
        std::abort();
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
