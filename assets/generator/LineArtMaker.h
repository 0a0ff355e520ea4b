#pragma once

#include "Canvas.h"

#include <string>

namespace assetgen {

// Paints a colouring-book line drawing of a vehicle: dark outlines on a fully transparent
// picture whose alpha ramps across each line's edge as a scanned drawing does, enclosing
// transparent areas (body, windows, wheels and hubs), with lines that reach the picture's edges
// (ground, mast) so that outer areas touch them, and a thin transparent channel between two
// close lines. Proportions vary a little with `name`; the same name gives the same picture.
class LineArtMaker {
public:
    // Half the width of a line in pixels, and the width of its soft edge.
    static constexpr double kHalfWidth = 2.5;
    static constexpr double kEdge = 2.0;

    static Canvas make(int width, int height, const std::string& name);
};

} // namespace assetgen
