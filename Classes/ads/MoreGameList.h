#pragma once

#include "ads/ICON.h"
#include "app/SettingKeys.h"

#include <string>
#include <vector>

namespace engine {
class ValueMap;
}

// Reads the more-games list: a dictionary keyed "0", "1", ... whose entries hold "NAME",
// "WEIGH", "URL", "LINK_ANDROID" and "LINK_IOS". The list comes from a downloadable folder, so
// every entry is checked before the game uses it. Entries keep their weights in the stored
// settings under their NAME, beside the game's own settings; the more-games tile is added to
// every list. Only the first kMaxEntries entries are read, so a list adds at most that many
// short keys to the settings.
// Invariants of the entries read: NAME is not empty, at most kMaxNameBytes long and none of the
// game's own setting keys (but for the tile's), URL is empty or a plain file stem, LINK_ANDROID
// is empty or a package name; exactly one entry is the tile; at most kMaxEntries + 1 entries.
class MoreGameList {
public:
    // The tile's NAME (and weight key) and its animation stem.
    static constexpr const char* kTileName = SettingKeys::kMoreGamesTile;
    static constexpr const char* kTileAnimation = "icon";
    // The tile's weight while none is stored.
    static constexpr int kTileStartWeight = 100;
    // Entries of a list read ("0" to "99"); later ones are ignored.
    static constexpr size_t kMaxEntries = 100;
    // Longest NAME taken, in bytes.
    static constexpr size_t kMaxNameBytes = 64;

    // The entries of `list` ("0" to "n-1" for n keys, at most kMaxEntries, missing ones
    // skipped) and then the tile, sorted by weight, largest first. A stored weight of 0 (or
    // none) is replaced by the entry's "WEIGH" and stored. An entry without NAME, with a longer
    // NAME than kMaxNameBytes or named after one of the game's own settings is skipped, its
    // weight neither read nor written; a URL that is no plain file stem and a LINK_ANDROID that
    // is no package name are dropped (each logged).
    static std::vector<ICON> read(const engine::ValueMap& list);

    // Not empty and free of "/", "\" and "..": names a file inside its folder.
    static bool isFileStem(const std::string& text);
    // Not empty and only ASCII letters, digits, "_" and ".".
    static bool isPackageName(const std::string& text);
};
