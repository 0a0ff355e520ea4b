#pragma once

#include "ads/ICON.h"

#include <string>
#include <vector>

namespace engine {
class ValueMap;
}

// Reads the more-games list: a dictionary keyed "0", "1", ... whose entries hold "NAME",
// "WEIGH", "URL", "LINK_ANDROID" and "LINK_IOS". The list comes from a downloadable folder, so
// every entry is checked before the game uses it. Entries keep their weights in the stored
// settings under their NAME; the more-games tile is added to every list.
// Invariants of the entries read: NAME is not empty, URL is empty or a plain file stem,
// LINK_ANDROID is empty or a package name; exactly one entry is the tile.
class MoreGameList {
public:
    // The tile's NAME (and weight key) and its animation stem.
    static constexpr const char* kTileName = "MGMoregame";
    static constexpr const char* kTileAnimation = "icon";
    // The tile's weight while none is stored.
    static constexpr int kTileStartWeight = 100;

    // The entries of `list` ("0" to "n-1" for n keys, missing ones skipped) and then the tile,
    // sorted by weight, largest first. A stored weight of 0 (or none) is replaced by the
    // entry's "WEIGH" and stored. An entry without NAME is skipped; a URL that is no plain file
    // stem and a LINK_ANDROID that is no package name are dropped (each logged).
    static std::vector<ICON> read(const engine::ValueMap& list);

    // Not empty and free of "/", "\" and "..": names a file inside its folder.
    static bool isFileStem(const std::string& text);
    // Not empty and only ASCII letters, digits, "_" and ".".
    static bool isPackageName(const std::string& text);
};
