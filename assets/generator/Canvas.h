#pragma once

#include "Rgba.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A straight-alpha RGBA8 picture, rows top-first, x right and y down. Drawing clips to the
// picture; writes replace pixels (no blending).
class Canvas {
public:
    Canvas(int width, int height, Rgba fill = Rgba{0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    // width x height x 4 bytes, rows top-first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    // A frame `thickness` pixels wide just inside the rectangle.
    void strokeRect(int x, int y, int w, int h, int thickness, Rgba c);
    // ASCII text of the built-in font with its top-left corner at (x, y), each font pixel
    // `scale` x `scale` pixels.
    void drawText(int x, int y, const std::string& text, int scale, Rgba c);
    // Copies `source` with its top-left corner at (x, y).
    void blit(const Canvas& source, int x, int y);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

} // namespace assetgen
