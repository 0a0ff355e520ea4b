/*
 * Keeps a picture as one block of RGBA bytes and draws into it. The drawing methods all end in
 * set, which drops coordinates outside the picture, so shapes, text and copied pictures may hang
 * over an edge. Negative sizes become zero, which leaves an empty buffer that at and set never
 * index.
 */
#include "Canvas.h"

#include "PixelFont.h"

#include <algorithm>

namespace assetgen {

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_ * 4)
{
    fillRect(0, 0, width_, height_, fill);
}

Rgba Canvas::at(int x, int y) const
{
    // GlyphPainter::outlined depends on this transparent answer when it probes beyond the mask's
    // edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Rgba{0, 0, 0, 0};
    }
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

void Canvas::set(int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // The cast comes first so that the product is computed in size_t. In a picture 10 wide, pixel
    // (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c)
{
    // Clipping first keeps the loops short: x = -2 with w = 5 leaves columns 0 to 2, and a zero or
    // negative size leaves none.
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_);
    const int y1 = std::min(y + h, height_);
    for (int row = y0; row < y1; ++row) {
        for (int column = x0; column < x1; ++column) {
            set(column, row, c);
        }
    }
}

void Canvas::strokeRect(int x, int y, int w, int h, int thickness, Rgba c)
{
    fillRect(x, y, w, thickness, c);
    fillRect(x, y + h - thickness, w, thickness, c);
    fillRect(x, y, thickness, h, c);
    fillRect(x + w - thickness, y, thickness, h, c);
}

void Canvas::drawText(int x, int y, const std::string& text, int scale, Rgba c)
{
    int penX = x;
    for (unsigned char ch : text) {
        for (int row = 0; row < PixelFont::kHeight; ++row) {
            for (int column = 0; column < PixelFont::kWidth; ++column) {
                if (PixelFont::pixel(ch, column, row)) {
                    fillRect(penX + column * scale, y + row * scale, scale, scale, c);
                }
            }
        }
        penX += PixelFont::kAdvance * scale;
    }
}

void Canvas::blit(const Canvas& source, int x, int y)
{
    for (int row = 0; row < source.height(); ++row) {
        for (int column = 0; column < source.width(); ++column) {
            set(x + column, y + row, source.at(column, row));
        }
    }
}

} // namespace assetgen
