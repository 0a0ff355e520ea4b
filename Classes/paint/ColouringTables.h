#pragma once

#include "engine/Color.h"

#include <array>

// The colouring studio's constant tables, defined once (ColouringTables.cpp) so that every
// reader sees the same values.

// Number of drawings; a multiple of four (the chooser builds pages of four).
constexpr int kCarPaintCount = 32;
// Number of colour families: 0 "colorfull" (no palette entry) and 1..7.
constexpr int kColorFamilyCount = 8;
// Shades per family 1..7 in color_palette, light to dark.
constexpr int kShadesPerFamily = 5;
constexpr int kColorPaletteCount = kShadesPerFamily * (kColorFamilyCount - 1);

// Drawing names in chooser order: the stem of "%s_COLOR.png", "images/car_line/%s.png" and
// "images/car_csb_slideshow/%s.csb". The index is Lib::index_car_paint.
extern const std::array<const char*, kCarPaintCount> car_paint_list;
// Colour family names; the index is a family button's tag and Lib's family index.
extern const std::array<const char*, kColorFamilyCount> color_name_list;
// Five shades for each family k = 1..7 at indices 5k-5..5k-1; alpha 1 everywhere.
extern const std::array<engine::Color4F, kColorPaletteCount> color_palette;

// The palette index that choosing family k (1..7) selects: its middle shade, 5k - 3.
constexpr int middleShadeOfFamily(int family) { return kShadesPerFamily * family - 3; }
// The first palette index of family k (1..7).
constexpr int firstShadeOfFamily(int family) { return kShadesPerFamily * family - kShadesPerFamily; }
