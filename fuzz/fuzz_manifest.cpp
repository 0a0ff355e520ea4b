// Asset-update manifests as downloaded: parsed, and the manifest's state must agree with the
// answer (a rejected text leaves it empty, not loaded, with a reason).
#include "engine/Manifest.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Manifest manifest;
    std::string error;
    bool loaded = manifest.parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    bool empty = manifest.getAssets().empty() && manifest.getSearchPaths().empty() && manifest.getVersion().empty();
    if (loaded != manifest.isLoaded() || (!loaded && (!empty || error.empty()))) {
        std::fprintf(stderr, "manifest state disagrees with parse(): loaded %d, error '%s'\n", loaded, error.c_str());
        std::abort();
    }
    return 0;
}
