#pragma once

#include "engine/Color.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <string>

namespace engine {

class Image;
class Renderer;
struct DrawItem;

// A built-in 5 x 7 bitmap font of printable ASCII (32..126) for writing names on placeholder
// pictures and boxes. Glyphs advance 6 font pixels and lines 9; lines break at '\n'; any other
// byte shows as '?'. The text box is lines x 9 - 2 font pixels high and its longest line x 6 - 1
// wide (no trailing spacing); empty text measures 0 x 0.
class PixelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;
    static constexpr int kLineHeight = 9;

    // Size of the text box in font pixels times `scale`.
    static Size measure(const std::string& text, float scale = 1);
    // Writes `text` onto the image with its box's top-left corner at (x, y) (image pixels, rows
    // from the top), each font pixel a scale x scale block, blended "over"; pixels outside the
    // image are skipped. A scale below 1 reads 1.
    static void stamp(Image& image, const std::string& text, int x, int y, const Color4B& color, int scale = 1);
    // Draws `text` through a renderer in the item's node space with its box's bottom-left corner
    // at `origin`, each font pixel a square of side `pixelSize`.
    static void draw(Renderer& renderer, const DrawItem& item, const std::string& text, const Vec2& origin,
                     float pixelSize, const Color4B& color);
};

} // namespace engine
