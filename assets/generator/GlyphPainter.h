#pragma once

#include "Canvas.h"
#include "Rgba.h"

#include <cstdint>

namespace assetgen {

// Draws the glyphs of a placeholder bitmap font. Every glyph picture has the same height: nine
// font rows of `unit` pixels (two for an accent, seven for the letter) plus an outline of
// `outline()` pixels all round. Printable ASCII uses the built-in font, accented Latin letters
// their base letter with a bar above (both filled, outlined in the dark colour), anything else
// a dark box showing the code point in hex in the fill colour.
class GlyphPainter {
public:
    GlyphPainter(int unit, Rgba fill, Rgba outlineColour);

    int unit() const { return unit_; }
    int outline() const { return outline_; }
    // Height of every glyph picture.
    int height() const { return 9 * unit_ + 2 * outline_; }
    // Width of the glyph picture; a space has none but still advances.
    int width(uint32_t codePoint) const;
    int advance(uint32_t codePoint) const;
    Canvas paint(uint32_t codePoint) const;

private:
    // Font columns of the glyph's body.
    int columns(uint32_t codePoint) const;
    void drawLetter(Canvas& mask, uint32_t letter, bool accent) const;
    Canvas box(uint32_t codePoint) const;
    Canvas outlined(const Canvas& mask) const;

    int unit_;
    int outline_;
    Rgba fill_;
    Rgba outlineColour_;
};

} // namespace assetgen
