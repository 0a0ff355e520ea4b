#pragma once

#include "engine/Size.h"

#include <string>

// The colouring studio's shared state and helpers; static only, never instantiated.
class Lib {
public:
    Lib() = delete;

    // The visible size in points, stored by the home screen; (0, 0) until then.
    static engine::Size window_object;

    // Plays "Music/click.mp3" at the effects volume while the stored "bSpeaker" is on.
    static void playSoundClick();
    // Plays `path` once at the effects volume while the stored "bSpeaker" is on.
    static void playSoundOne(const std::string& path);
    // Purges unused textures, the bitmap-font caches and the resolved-path cache.
    static void clearCacheFirst();
    // The file utilities find `path` (full, or relative to the search paths).
    static bool existFileData(const std::string& path);
};
