#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

// The generator's built-in 5 x 7 bitmap font for printable ASCII (32..126). Each glyph is seven
// rows, top row first; bit 4 of a row is the leftmost column. Characters outside the range read
// as '?'.
class PixelFont {
public:
    static constexpr int kWidth = 5;
    static constexpr int kHeight = 7;
    // Horizontal cell of one character including the one-column gap after it.
    static constexpr int kAdvance = kWidth + 1;
    // Vertical cell of one text line including the one-row gap under it.
    static constexpr int kLineHeight = kHeight + 1;

    static bool hasGlyph(uint32_t codePoint) { return codePoint >= 32 && codePoint <= 126; }
    // True when the pixel at (column, row) of `c`'s glyph is set.
    static bool pixel(uint32_t c, int column, int row);
    // Width in font pixels of `text` on one line (no gap after the last character).
    static int textWidth(const std::string& text);
};

} // namespace assetgen
