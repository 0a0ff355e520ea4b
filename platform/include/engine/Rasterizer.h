#pragma once

#include "engine/Renderer.h"

#include <cstdint>

namespace engine {

// The software renderer: draws onto a straight-alpha RGBA8 pixel buffer that it does not own
// (rows top-first; pixel (x, y) counts from the bottom-left). Quads are scan-converted row by
// row; whole-texel copies of unscaled pictures take a row-copy path.
// Invariant: nothing is ever written or read outside the buffer or a texture.
class Rasterizer : public Renderer {
public:
    // `pixels` holds width x height x 4 bytes and outlives the rasterizer.
    Rasterizer(uint8_t* pixels, int width, int height);

    void drawPicture(const DrawItem& item, const Picture& picture, const Rect& box, BlendMode blend) override;
    void drawSolid(const DrawItem& item, const Rect& box, const Color4B& color, BlendMode blend) override;
    void drawPoints(const DrawItem& item, const Point* points, size_t count, BlendMode blend) override;

    // Sets every pixel to `color`.
    void clear(const Color4B& color);
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    // Not owned.
    uint8_t* pixels_;
    int width_;
    int height_;
};

} // namespace engine
