#include "LineArtMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

const Rgba kInk{28, 28, 36, 255};

uint32_t fnv1a(const std::string& text)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// Raises the alpha of the pixel at (x, y) to the line's coverage at distance `d` from its centre.
void ink(Canvas& canvas, int x, int y, double d)
{
    const double cover =
        std::clamp((LineArtMaker::kHalfWidth + LineArtMaker::kEdge / 2 - d) / LineArtMaker::kEdge, 0.0, 1.0);
    if (cover <= 0) {
        return;
    }
    const uint8_t alpha = static_cast<uint8_t>(std::lround(cover * 255));
    if (alpha > canvas.at(x, y).a) {
        canvas.set(x, y, Rgba{kInk.r, kInk.g, kInk.b, alpha});
    }
}

// A straight line from (x0, y0) to (x1, y1), in pixels with y down.
void segment(Canvas& canvas, double x0, double y0, double x1, double y1)
{
    const double reach = LineArtMaker::kHalfWidth + LineArtMaker::kEdge;
    const int left = static_cast<int>(std::floor(std::min(x0, x1) - reach));
    const int right = static_cast<int>(std::ceil(std::max(x0, x1) + reach));
    const int top = static_cast<int>(std::floor(std::min(y0, y1) - reach));
    const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + reach));
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = std::max(dx * dx + dy * dy, 1e-9);
    for (int y = std::max(top, 0); y <= std::min(bottom, canvas.height() - 1); ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, canvas.width() - 1); ++x) {
            const double px = x + 0.5 - x0;
            const double py = y + 0.5 - y0;
            const double t = std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
            ink(canvas, x, y, std::hypot(px - t * dx, py - t * dy));
        }
    }
}

void ring(Canvas& canvas, double cx, double cy, double radius)
{
    const double reach = radius + LineArtMaker::kHalfWidth + LineArtMaker::kEdge;
    for (int y = std::max(static_cast<int>(cy - reach), 0);
         y <= std::min(static_cast<int>(cy + reach), canvas.height() - 1); ++y) {
        for (int x = std::max(static_cast<int>(cx - reach), 0);
             x <= std::min(static_cast<int>(cx + reach), canvas.width() - 1); ++x) {
            ink(canvas, x, y, std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius));
        }
    }
}

void box(Canvas& canvas, double x0, double y0, double x1, double y1)
{
    segment(canvas, x0, y0, x1, y0);
    segment(canvas, x1, y0, x1, y1);
    segment(canvas, x1, y1, x0, y1);
    segment(canvas, x0, y1, x0, y0);
}

} // namespace

Canvas LineArtMaker::make(int width, int height, const std::string& name)
{
    Canvas canvas(width, height, Rgba{0, 0, 0, 0});
    const uint32_t hash = fnv1a(name);
    const double w = width;
    const double h = height;
    const double lift = ((hash >> 3) % 7) / 100.0;
    const double bodyTop = h * (0.36 - lift);
    const double bodyBottom = h * 0.68;
    const double wheelY = h * 0.72;
    const double wheelR = h * (0.09 + ((hash >> 7) % 4) / 100.0);

    // Body with a cabin on top, one window and a stripe of two close lines (the thin channel).
    box(canvas, w * 0.14, bodyTop, w * 0.86, bodyBottom);
    box(canvas, w * 0.30, bodyTop - h * 0.14, w * 0.58, bodyTop);
    box(canvas, w * 0.36, bodyTop - h * 0.10, w * 0.52, bodyTop - h * 0.03);
    const double stripe = bodyBottom - h * 0.08;
    segment(canvas, w * 0.14, stripe, w * 0.86, stripe);
    segment(canvas, w * 0.14, stripe + 2 * kHalfWidth + 4, w * 0.86, stripe + 2 * kHalfWidth + 4);

    // Wheels with hubs.
    for (double x : {w * 0.30, w * 0.70}) {
        ring(canvas, x, wheelY, wheelR);
        ring(canvas, x, wheelY, wheelR * 0.4);
    }

    // Ground from edge to edge and a mast to the top edge: the outer areas touch the edges.
    segment(canvas, -kHalfWidth, h * 0.86, w + kHalfWidth, h * 0.86);
    segment(canvas, w * 0.72, -kHalfWidth, w * 0.72, bodyTop);
    return canvas;
}

} // namespace assetgen
