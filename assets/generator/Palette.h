#pragma once

#include "Rgba.h"

#include <string>

namespace assetgen {

// Colour choices of the placeholder art: stable colours derived from asset names, readable text
// colours and the "RRGGBB" / "RRGGBBAA" notation of the pack source.
class Palette {
public:
    // A light, saturated opaque colour that depends only on `name` (FNV-1a hash to a hue).
    static Rgba forName(const std::string& name);
    // Black or white, whichever reads better on `background`.
    static Rgba textOn(const Rgba& background);
    // `c` with each colour channel scaled by `factor` (0..1), alpha kept.
    static Rgba shade(const Rgba& c, double factor);
    // Parses six or eight hex digits; false (and `out` untouched) for anything else.
    static bool parse(const std::string& text, Rgba& out);
};

} // namespace assetgen
