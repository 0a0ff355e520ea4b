// The game config, which an update can replace: each input becomes "config/game.json" and is
// loaded; the server URLs it yields are then built.
#include "ScratchFolder.h"
#include "app/GameConfig.h"
#include "engine/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder assets;
    static const bool searchPathSet = (engine::FileUtils::getInstance()->setSearchPaths({assets.path()}), true);
    (void)searchPathSet;

    assets.write(GameConfig::kFileName, data, size);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    GameConfig* config = GameConfig::getInstance();
    config->load();
    std::string url = config->serverUrl("pubinfo.txt");
    if (!url.empty() && url.compare(url.size() - 11, 11, "pubinfo.txt") != 0) {
        std::fprintf(stderr, "server URL %s does not end in the file\n", url.c_str());
        std::abort();
    }
    config->serverUrl(config->getGameInfoFile());
    return 0;
}
