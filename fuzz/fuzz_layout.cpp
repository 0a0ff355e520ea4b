// Layout files (our JSON): each input builds a fresh node tree, which is then dropped. Pictures
// the layout names resolve against an empty scratch folder, so nothing outside is read by name.
#include "ScratchFolder.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder assets;
    static const bool searchPathSet = (engine::FileUtils::getInstance()->setSearchPaths({assets.path()}), true);
    (void)searchPathSet;

    engine::Node* root =
        engine::LayoutReader::loadFromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.layout");
    if (!root) {
        std::fprintf(stderr, "layout reader gave no node\n");
        std::abort();
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
