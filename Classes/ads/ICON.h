#pragma once

#include <cstdint>
#include <string>

// One entry of the more-games list: a game of the maker or the panel's own more-games tile.
// A plain record, copied by value. Invariant (entries read by MoreGameList): NAME is not empty.
struct ICON {
    // The entry's name: its stored-settings weight key and the node name of its page's hit area.
    std::string NAME;
    // Stem of its skeletal animation "WheelieMosaic/Spine/<URL>.json" (and ".atlas").
    std::string URL;
    // Android store id of the game; empty for the tile.
    std::string LINK_ANDROID;
    // The game's iOS link: handed on with the store action, never opened.
    std::string LINK_IOS;
    // Ordering weight, larger first.
    int32_t weight = 0;
    // True only for the "MGMoregame" tile.
    bool isMoreGamesTile = false;
};

// True when a's weight is larger than b's: the order of the more-games list (entries of equal
// weight may come in any order).
bool acompare(const ICON& a, const ICON& b);
