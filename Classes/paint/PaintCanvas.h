#pragma once

#include "paint/LineArt.h"
#include "paint/OverwriteRenderTexture.h"

#include "engine/Color.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

// The pixel work of the paint scene on one line art and its canvas: the lock area a pencil
// stroke stays in, the bucket fill, discs and lines of the pencil. Areas come from the line
// art's alpha alone, never from painted colours. Every painted point is a size-2 dot written
// with blending off (OverwriteRenderTexture), so an alpha-0 colour makes pixels transparent.
// Invariant: the canvas, when set, is the line art's size.
class PaintCanvas {
public:
    // Brush radius of the pencil, in line-art pixels.
    static constexpr int kBrushRadius = 16;

    PaintCanvas() = default;
    // `canvas` is retained; it may be null (nothing is painted).
    PaintCanvas(LineArt art, OverwriteRenderTexture* canvas);

    const LineArt& getLineArt() const { return art_; }
    OverwriteRenderTexture* getCanvas() const { return canvas_.get(); }

    // Fills the area of the in-range point (x, y) whose alpha is 0 with `color`: a dot at every
    // area point. False, painting nothing, when the point is out of range or its alpha is not 0.
    bool fill(int x, int y, const engine::Color4F& color);

    // The lock mask: one byte per pixel of the line art, LineArt::kMarked where a stroke may
    // paint; empty when nothing may be painted.
    const std::vector<uint8_t>& getLockMask() const { return lockMask_; }
    // The in-range point may be painted by a stroke.
    bool inLockArea(int x, int y) const;
    // Nothing may be painted (a stroke begun off any area).
    void clearLockMask() { lockMask_.clear(); }
    // Everything may be painted (lock off).
    void openLockMask() { lockMask_.assign(art_.getPixelCount(), LineArt::kMarked); }
    // Nothing marked yet; a following setLockArea opens one area.
    void closeLockMask() { art_.resetAreaMask(lockMask_); }
    // Opens the area of (x, y) in the lock mask when the point is in range with alpha 0 (the
    // mask must be the art's size); false, mask unchanged, otherwise.
    bool setLockArea(int x, int y);

    // A filled disc of dots in `color`, limited to the lock mask: for each column offset dx in
    // 0..r the rows 0..ceil(sqrt(r^2 - dx^2)) mirrored into the four quadrants. Points outside
    // 0 <= x < W or the data are skipped. Nothing for r < 0.
    void drawCircle(int cx, int cy, int radius, const engine::Color4F& color);
    // Discs of the brush radius along the 4-connected Bresenham path from (x0, y0) to (x1, y1):
    // on its fifth point and every fifth after.
    void drawLine(int x0, int y0, int x1, int y1, const engine::Color4F& color);

private:
    // The dot of an in-range point if the lock mask lets it through.
    void dotIfOpen(int x, int y, const engine::Color4B& color);

    LineArt art_;
    engine::RefPtr<OverwriteRenderTexture> canvas_;
    std::vector<uint8_t> lockMask_;
    // Storage of the last fill's visited mask and runs, kept so that a fill allocates nothing.
    std::vector<uint8_t> visited_;
    std::vector<OverwriteRenderTexture::DotRun> runs_;
};
