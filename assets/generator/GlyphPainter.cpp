/*
 * Paints single glyphs on canvases of their own, choosing between a letter and a hex box by code
 * point. Letters are first drawn as a white mask, then recoloured and outlined in a second pass;
 * boxes are drawn directly in their final colours. width, advance and paint share the same column
 * count, so the measurements FontWriter packs with agree with the pictures it later copies.
 */
#include "GlyphPainter.h"

#include "LatinBase.h"
#include "PixelFont.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace assetgen {

namespace {

constexpr Rgba kOn{255, 255, 255, 255};
constexpr int kBoxColumns = 8;
constexpr int kLetterColumns = PixelFont::kWidth;

bool isBoxed(uint32_t codePoint) { return !PixelFont::hasGlyph(codePoint) && LatinBase::of(codePoint) == 0; }

std::string hex(uint32_t codePoint)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04X", codePoint);
    return buffer;
}

} // namespace

// The outline is a quarter of the unit but at least one pixel: unit 8 gives 2, and unit 2 gives 1.
GlyphPainter::GlyphPainter(int unit, Rgba fill, Rgba outlineColour)
    : unit_(unit), outline_(std::max(1, unit / 4)), fill_(fill), outlineColour_(outlineColour)
{
}

int GlyphPainter::columns(uint32_t codePoint) const { return isBoxed(codePoint) ? kBoxColumns : kLetterColumns; }

int GlyphPainter::width(uint32_t codePoint) const
{
    return codePoint == ' ' ? 0 : columns(codePoint) * unit_ + 2 * outline_;
}

int GlyphPainter::advance(uint32_t codePoint) const { return columns(codePoint) * unit_ + 2 * outline_; }

Canvas GlyphPainter::paint(uint32_t codePoint) const
{
    if (isBoxed(codePoint)) {
        return box(codePoint);
    }
    Canvas mask(width(codePoint), height());
    const char base = LatinBase::of(codePoint);
    // A zero base means the letter is not accented, so the code point itself is looked up and no
    // bar is drawn.
    drawLetter(mask, base ? static_cast<unsigned char>(base) : codePoint, base != 0);
    return outlined(mask);
}

void GlyphPainter::drawLetter(Canvas& mask, uint32_t letter, bool accent) const
{
    // The two rows above stay reserved even without an accent, so that all letters share one
    // baseline.
    const int top = outline_ + 2 * unit_;
    for (int row = 0; row < PixelFont::kHeight; ++row) {
        for (int column = 0; column < PixelFont::kWidth; ++column) {
            if (PixelFont::pixel(letter, column, row)) {
                mask.fillRect(outline_ + column * unit_, top + row * unit_, unit_, unit_, kOn);
            }
        }
    }
    if (accent) {
        // The bar fills only the upper reserved row; the lower one separates it from the letter.
        // With unit 4 and outline 1 the bar covers y 1 to 4 and the letter starts at y 9.
        mask.fillRect(outline_ + unit_, outline_, 3 * unit_, unit_, kOn);
    }
}

Canvas GlyphPainter::box(uint32_t codePoint) const
{
    Canvas canvas(width(codePoint), height());
    const int w = kBoxColumns * unit_;
    const int h = 9 * unit_;
    canvas.fillRect(outline_, outline_, w, h, outlineColour_);
    canvas.strokeRect(outline_, outline_, w, h, std::max(1, unit_ / 4), fill_);
    const std::string digits = hex(codePoint);
    // An odd digit goes to the first line: 20AC splits into 20 and AC, 1F600 into 1F6 and 00.
    const size_t half = (digits.size() + 1) / 2;
    const std::string lines[2] = {digits.substr(0, half), digits.substr(half)};
    const int scale = std::max(1, unit_ / 2);
    const int textHeight = (2 * PixelFont::kLineHeight - 1) * scale;
    int y = outline_ + (h - textHeight) / 2;
    for (const std::string& line : lines) {
        const int x = outline_ + (w - PixelFont::textWidth(line) * scale) / 2;
        canvas.drawText(x, y, line, scale, fill_);
        y += PixelFont::kLineHeight * scale;
    }
    return canvas;
}

Canvas GlyphPainter::outlined(const Canvas& mask) const
{
    Canvas out(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.at(x, y).a) {
                out.set(x, y, fill_);
                continue;
            }
            // Looks for ink in the square of outline_ pixels around this one, diagonals included.
            // Reading the mask while writing to a separate canvas stops new outline pixels from
            // growing further outline.
            bool near = false;
            for (int dy = -outline_; dy <= outline_ && !near; ++dy) {
                for (int dx = -outline_; dx <= outline_ && !near; ++dx) {
                    near = mask.at(x + dx, y + dy).a != 0;
                }
            }
            if (near) {
                out.set(x, y, outlineColour_);
            }
        }
    }
    return out;
}

} // namespace assetgen
