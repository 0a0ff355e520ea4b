#pragma once

#include "engine/Color.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <string>

namespace engine {
class Node;
}

// The colouring studio's shared state and helpers: static only, never instantiated. The statics
// are set once at load and then changed only by the studio's scenes (the visible size by the
// home screen); nothing resets or stores them, so a return to the studio within a run reopens
// the last page, tool mode, colours and sticker.
class Lib {
public:
    Lib() = delete;

    // Plays "Music/click.mp3" once at AudioManager::volume while the stored "bSpeaker" is on.
    static void playSoundClick();
    // Plays `path` once at AudioManager::volume while the stored "bSpeaker" is on.
    static void playSoundOne(const std::string& path);
    // Purges unused textures, the bitmap-font caches and the file utilities' resolved paths.
    static void clearCacheFirst();
    // The engine's file utilities find `path` (full or search-path relative).
    static bool existFileData(const std::string& path);
    // `point` (world space) in `node`'s own space.
    static engine::Vec2 convertPositionForNode(const engine::Vec2& point, engine::Node* node);

    // Visible size in points, (0, 0) until the home screen stores it.
    static engine::Size window_object;
    // Height in points reserved for an ad band in the chooser's layout.
    static float ads_height;
    // Index into car_paint_list of the chosen drawing, 0..31.
    static int index_car_paint;
    // Chooser page shown when the chooser is built.
    static int index_pageview_car_paint;
    // Pencil and bucket colour families: 0 "colorfull", 1..7 "red".."black", -1 eraser.
    static int index_color_draw;
    static int index_color_fill;
    // Pencil and bucket colours of the chosen family or eraser (a chosen shade is not kept).
    // (1, 1, 1, 0) is the transparent "colorfull" colour.
    static engine::Color4F color_draw;
    static engine::Color4F color_fill;
    // The tool mode the paint scene opens in; exactly one is true once a mode has been chosen.
    static bool is_mod_fill;
    static bool is_mod_draw;
    static bool is_mod_sticker;
    // The chosen sticker tool deletes stickers.
    static bool is_delete_sticker;
    // Picture of the sticker a tap places.
    static std::string string_sticker;
};
