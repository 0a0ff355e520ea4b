/*
 * Turns the downloaded dictionary into a sorted vector of ICON records. read walks the numbered
 * keys, readEntry checks each entry and merges it with the weight kept in the settings, and
 * readTile adds the panel's own tile before the sort. A bad name drops the whole entry before the
 * settings are touched, while a bad URL or store id only empties that field.
 */
#include "ads/MoreGameList.h"

#include "app/Settings.h"

#include "engine/Log.h"
#include "engine/Value.h"
#include "engine/ValueMap.h"

#include <algorithm>

namespace {

// Plain ASCII ranges keep the result independent of the locale; bytes of multi-byte UTF-8
// characters fail.
bool isPackageCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// Reads the entry stored under `key` into `entry`; false (logged) when it has no NAME.
bool readEntry(const std::string& key, const engine::ValueMap& fields, ICON& entry)
{
    // The caller reuses one ICON for all keys, so each entry starts from the defaults.
    entry = ICON();
    entry.NAME = fields.at("NAME").asString();
    if (entry.NAME.empty()) {
        engine::log("more games: entry %s has no NAME and is skipped", key.c_str());
        return false;
    }
    if (entry.NAME.size() > MoreGameList::kMaxNameBytes) {
        engine::log("more games: entry %s has a NAME longer than %zu bytes and is skipped", key.c_str(),
                    MoreGameList::kMaxNameBytes);
        return false;
    }
    // Its weight would overwrite the game's own setting.
    if (SettingKeys::isGameKey(entry.NAME)) {
        engine::log("more games: entry %s is named %s, a setting of the game, and is skipped", key.c_str(),
                    entry.NAME.c_str());
        return false;
    }
    // The stored weight wins over the list. With "WEIGH" 50, one showing stores 48 and the next
    // read takes 48; once worn down to 0, the game starts again at 50.
    entry.weight = Settings::store()->getIntegerForKey(entry.NAME, 0);
    if (entry.weight == 0) {
        entry.weight = fields.at("WEIGH").asInt();
        Settings::store()->setIntegerForKey(entry.NAME, entry.weight);
    }
    engine::log("load icon: %s with weigh:%d", entry.NAME.c_str(), entry.weight);

    entry.URL = fields.at("URL").asString();
    if (!entry.URL.empty() && !MoreGameList::isFileStem(entry.URL)) {
        engine::log("more games: %s has an animation name that is no file name, shown without it", entry.NAME.c_str());
        entry.URL.clear();
    }
    entry.LINK_ANDROID = fields.at("LINK_ANDROID").asString();
    if (!entry.LINK_ANDROID.empty() && !MoreGameList::isPackageName(entry.LINK_ANDROID)) {
        engine::log("more games: %s has a store id that is no package name, it opens nothing", entry.NAME.c_str());
        entry.LINK_ANDROID.clear();
    }
    entry.LINK_IOS = fields.at("LINK_IOS").asString();
    return true;
}

ICON readTile()
{
    ICON tile;
    tile.NAME = MoreGameList::kTileName;
    tile.weight = Settings::store()->getIntegerForKey(tile.NAME, MoreGameList::kTileStartWeight);
    // Only the start weight is written back: a tile worn down to 0 stays at 0.
    if (tile.weight == MoreGameList::kTileStartWeight) Settings::store()->setIntegerForKey(tile.NAME, tile.weight);
    tile.URL = MoreGameList::kTileAnimation;
    tile.isMoreGamesTile = true;
    engine::log("load icon: %s with weigh:%d", tile.NAME.c_str(), tile.weight);
    return tile;
}

} // namespace

std::vector<ICON> MoreGameList::read(const engine::ValueMap& list)
{
    std::vector<ICON> entries;
    ICON entry;
    if (list.size() > kMaxEntries)
        engine::log("more games: the list holds %zu entries, only the first %zu are read", list.size(), kMaxEntries);
    const size_t count = std::min(list.size(), kMaxEntries);
    for (size_t i = 0; i < count; ++i) {
        const std::string key = std::to_string(i);
        // A gap still uses up a number: with keys "0", "1" and "3" the count is 3, so "2" is
        // skipped and "3" is not looked up.
        if (list.count(key) == 0) continue;
        if (readEntry(key, list.at(key).asValueMap(), entry)) entries.push_back(entry);
    }
    // Added before the sort, so the tile competes by weight like a game, and outside kMaxEntries,
    // so a full list cannot push it out.
    entries.push_back(readTile());
    std::sort(entries.begin(), entries.end(), acompare);
    return entries;
}

bool MoreGameList::isFileStem(const std::string& text)
{
    // Single dots are allowed: "car.v2" passes, "../car" does not.
    return !text.empty() && text.find_first_of("/\\") == std::string::npos && text.find("..") == std::string::npos;
}

bool MoreGameList::isPackageName(const std::string& text)
{
    // all_of is true for an empty range, hence the separate test for empty text.
    return !text.empty() && std::all_of(text.begin(), text.end(), isPackageCharacter);
}
