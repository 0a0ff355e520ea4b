// The more-games list as a downloaded folder may hold it: the bytes are read as a property list
// and then as the panel reads its list. Whatever the input, every entry that comes out must be
// safe to use: a short name that is none of the game's own settings, an animation stem that
// stays inside its folder, a store id that is a package name, the one tile, the weights in
// order; and the list may have written no setting but its entries' weights, few enough to keep
// the settings file readable.
#include "ScratchFolder.h"
#include "ads/MoreGameList.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/ValueMap.h"
#include "engine/testing/UserDefaultHooks.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "more-games list: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder writable;
    static const bool writableSet = (engine::FileUtils::getInstance()->setWritablePath(writable.path()), true);
    (void)writableSet;
    // Each input starts as a fresh install: no stored weights.
    engine::testing::UserDefaultHooks::wipe();

    const engine::ValueMap list =
        engine::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size);
    const std::vector<ICON> entries = MoreGameList::read(list);
    if (entries.size() > list.size() + 1) fail("more entries than the list holds");
    if (entries.size() > MoreGameList::kMaxEntries + 1) fail("more entries than are read");
    int tiles = 0;
    std::set<std::string> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ICON& entry = entries[i];
        names.insert(entry.NAME);
        if (entry.NAME.empty()) fail("an entry without a name");
        if (entry.NAME.size() > MoreGameList::kMaxNameBytes) fail("a name too long");
        if (!entry.isMoreGamesTile && SettingKeys::isGameKey(entry.NAME)) fail("a game named after a setting");
        if (!entry.URL.empty() && !MoreGameList::isFileStem(entry.URL))
            fail("an animation name that leaves its folder");
        if (!entry.LINK_ANDROID.empty() && !MoreGameList::isPackageName(entry.LINK_ANDROID))
            fail("a store id that is no package name");
        if (i > 0 && entries[i - 1].weight < entry.weight) fail("weights out of order");
        if (entry.isMoreGamesTile) ++tiles;
    }
    if (tiles != 1) fail("not exactly one tile");
    for (const auto& [key, value] : engine::testing::UserDefaultHooks::dump())
        if (!names.count(key)) fail("a setting written that is no entry's weight");
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    if (!settings->flush()) fail("the weights cannot be saved");
    if (engine::FileUtils::getInstance()->getFileSize(engine::UserDefault::filePath()) >
        engine::UserDefault::kMaxFileBytes)
        fail("the weights make the settings file too large to read");
    return 0;
}
