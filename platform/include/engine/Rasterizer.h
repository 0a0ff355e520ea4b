#pragma once

#include "engine/Renderer.h"

#include <cstdint>

namespace engine {

// The software renderer: draws onto a straight-alpha RGBA8 pixel buffer that it does not own
// (rows top-first; pixel (x, y) counts from the bottom-left). Quads are scan-converted row by
// row and blended a row at a time; unscaled opaque pictures are copied row by row, and while
// the whole target is known to be opaque (cleared so, then only blended over) rows blend with
// a vector kernel. Invariant: nothing is ever written or read outside the buffer or a texture.
class Rasterizer : public Renderer {
public:
    // `pixels` holds width x height x 4 bytes and outlives the rasterizer.
    Rasterizer(uint8_t* pixels, int width, int height);

    void drawPicture(const DrawItem& item, const Picture& picture, const Rect& box, BlendMode blend) override;
    void drawSolid(const DrawItem& item, const Rect& box, const Color4B& color, BlendMode blend) override;
    void drawPoints(const DrawItem& item, const Point* points, size_t count, BlendMode blend) override;

    // Sets every pixel of the row range to `color`.
    void clear(const Color4B& color);
    // Limits clears and draws to rows [firstRow, endRow) counted from the bottom (clamped to
    // the target); the whole target until set. Drawing a frame band by band keeps the rows
    // being blended in the cache.
    void setRowRange(int firstRow, int endRow);
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    // Not owned.
    uint8_t* pixels_;
    int width_;
    int height_;
    // Rows that may be touched, [firstRow_, endRow_) from the bottom.
    int firstRow_;
    int endRow_;
    // Every pixel of the row range has alpha 255: set by an opaque clear, lost by any unblended
    // draw or a change of range.
    bool opaque_ = false;
};

} // namespace engine
