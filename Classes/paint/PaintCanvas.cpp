/*
 * Paints on the canvas where the line art allows it. The bucket collects an area as runs and
 * writes them in one batch, while the pencil's lines are made of discs whose dots each pass the
 * lock mask. The mask has to be opened, closed or marked before a stroke, since an empty one lets
 * nothing through.
 */
#include "paint/PaintCanvas.h"

#include "paint/OverwriteRenderTexture.h"

#include <cmath>
#include <cstdlib>
#include <utility>

PaintCanvas::PaintCanvas(LineArt art, OverwriteRenderTexture* canvas) : art_(std::move(art)), canvas_(canvas) {}

bool PaintCanvas::fill(int x, int y, const engine::Color4F& color)
{
    if (!art_.inRange(x, y) || art_.alphaAt(x, y) != 0) return false;
    art_.resetAreaMask(visited_);
    runs_.clear();
    art_.markArea(x, y, visited_, [this](int x0, int x1, int row) { runs_.push_back({row, x0, x1}); });
    if (canvas_) canvas_->writeDotRuns(runs_, engine::Color4B(color));
    return true;
}

bool PaintCanvas::setLockArea(int x, int y)
{
    if (!art_.inRange(x, y) || art_.alphaAt(x, y) != 0 || lockMask_.size() != art_.getPixelCount()) return false;
    art_.markArea(x, y, lockMask_, [](int, int, int) {});
    return true;
}

void PaintCanvas::drawCircle(int cx, int cy, int radius, const engine::Color4F& color)
{
    // With this check done, dotIfOpen can use the canvas without testing it.
    if (radius < 0 || !canvas_) return;
    const engine::Color4B bytes(color);
    for (int dx = 0; dx <= radius; ++dx) {
        // For radius 16, column 1 reaches ceil(sqrt(255)) = 16 rows and column 16 reaches 0.
        const int reach = int(std::ceil(std::sqrt(double(radius * radius - dx * dx))));
        for (int dy = 0; dy <= reach; ++dy) {
            dotIfOpen(cx + dx, cy + dy, bytes);
            dotIfOpen(cx - dx, cy + dy, bytes);
            dotIfOpen(cx + dx, cy - dy, bytes);
            dotIfOpen(cx - dx, cy - dy, bytes);
        }
    }
}

void PaintCanvas::drawLine(int x0, int y0, int x1, int y1, const engine::Color4F& color)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x1 > x0 ? 1 : -1;
    const int sy = y1 > y0 ? 1 : -1;
    int error = dx + dy;
    int count = 0;
    for (;;) {
        // Four points pass before each disc. A path of fewer than five points draws nothing, so
        // the caller must draw the end point itself.
        if (count < kBrushRadius / 4) {
            ++count;
        } else {
            drawCircle(x0, y0, kBrushRadius, color);
            count = 0;
        }
        if (x0 == x1 && y0 == y1) return;
        // Each turn steps in x or in y, not both, which keeps the path 4-connected.
        if (2 * error > dy) {
            error += dy;
            x0 += sx;
        } else {
            error += dx;
            y0 += sy;
        }
    }
}

bool PaintCanvas::inLockArea(int x, int y) const
{
    const size_t index = art_.pixelIndex(x, y);
    // The size test also covers an emptied mask.
    return index < lockMask_.size() && lockMask_[index] == LineArt::kMarked;
}

void PaintCanvas::dotIfOpen(int x, int y, const engine::Color4B& color)
{
    if (art_.inRange(x, y) && inLockArea(x, y)) canvas_->writeDot(x, y, color);
}
