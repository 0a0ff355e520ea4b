/*
 * Defines the studio's drawing names, colour family names and palette. The tables are tied
 * together by position alone, so inserting or moving a row shifts the meaning of every index after
 * it, including the shade arithmetic in the header.
 */
#include "paint/ColouringTables.h"

namespace {

// A palette entry from bytes: each component is the float nearest to n / 255, alpha 1.
constexpr engine::Color4F shade(int red, int green, int blue)
{
    // Converts before dividing; in integers every value below 255 would become 0. For example, 51
    // gives 0.2.
    return engine::Color4F(float(red) / 255.0f, float(green) / 255.0f, float(blue) / 255.0f, 1.0f);
}

} // namespace

// clang-format off: the tables keep their rows.
const std::array<const char*, kCarPaintCount> car_paint_list = {
    "BOAT",
    "BUS",
    "CAR",
    "CONVERTIBLE",
    "CRUISESHIP",
    "DRIFTINGCAR",
    "EXCAVATOR",
    "FIERCEJETFIGHTER",
    "FIRETRUCK",
    "FISHINGBOAT",
    "FORKLIFT",
    "GARBAGETRUCK",
    "GLIDERPLANE",
    "HELICOPTER",
    "HOVERCRAFT",
    "LIGHTAIRCRAFT",
    "LOADERWHEEL",
    "MOTOCROSS",
    "POLICECAR",
    "SAILBOAT",
    "SEAPLANE",
    "SUBMARINE",
    "TANK",
    "TAXI",
    "TIMBERTRUCKS",
    "TOWTRUCK",
    "TRAIN",
    "TRUCK",
    "TWINENGINEAIRCRAFT",
    "VAN",
    "YACHT",
    "AEROPLANE",
};

// Entry 0 has no shades, so names run one ahead of the palette's groups: "green" is 3 but fills
// the third group, indices 10 to 14.
const std::array<const char*, kColorFamilyCount> color_name_list = {
    "colorfull", "red", "yellow", "green", "blue", "pink", "brown", "black",
};

// Blue, family 4, starts at 5 * 4 - 5 = 15 and its middle shade is 17, shade(0, 211, 255). Surplus
// rows fail to compile, but absent ones are filled in silently.
const std::array<engine::Color4F, kColorPaletteCount> color_palette = {
    // red
    shade(255, 200, 190),
    shade(255, 119, 105),
    shade(255, 17, 0),
    shade(194, 12, 12),
    shade(144, 2, 1),
    // yellow
    shade(255, 253, 169),
    shade(255, 248, 79),
    shade(253, 211, 2),
    shade(255, 166, 21),
    shade(211, 91, 9),
    // green
    shade(222, 255, 179),
    shade(174, 255, 128),
    shade(0, 228, 62),
    shade(0, 178, 0),
    shade(0, 106, 18),
    // blue
    shade(189, 254, 255),
    shade(31, 245, 255),
    shade(0, 211, 255),
    shade(0, 150, 255),
    shade(22, 79, 255),
    // pink
    shade(255, 200, 255),
    shade(254, 145, 237),
    shade(225, 25, 255),
    shade(196, 31, 255),
    shade(137, 19, 237),
    // brown
    shade(255, 229, 194),
    shade(251, 206, 132),
    shade(205, 131, 58),
    shade(163, 84, 16),
    shade(143, 66, 37),
    // black
    shade(255, 255, 255),
    shade(210, 210, 210),
    shade(145, 145, 145),
    shade(102, 102, 102),
    shade(40, 40, 40),
};
// clang-format on
