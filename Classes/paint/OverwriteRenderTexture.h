#pragma once

#include "engine/Color.h"
#include "engine/RenderTexture.h"

#include <cstdint>
#include <vector>

// The paint scene's canvas: a render texture that also takes the size-2 dots of painting written
// straight into its pixels with blending off. A dot at integer (x, y) overwrites the pixels
// x-1..x by y-1..y (origin bottom-left), clipped to the canvas: exactly what a draw node's
// point of size 2 drawn into the canvas at the identity transform with blending off covers.
class OverwriteRenderTexture : public engine::RenderTexture {
public:
    // The dots (x0, y) .. (x1, y), x0 <= x1.
    struct DotRun {
        int y;
        int x0;
        int x1;
    };

    // nullptr (logged) when the size cannot be allocated.
    static OverwriteRenderTexture* create(int width, int height);

    // One dot at (x, y).
    void writeDot(int x, int y, const engine::Color4B& color);
    // The dots (x0, y) .. (x1, y), x0 <= x1: the pixels x0-1..x1 of the rows y-1 and y.
    void writeDotRow(int x0, int x1, int y, const engine::Color4B& color);
    // The dots of every run, all in one colour; each covered pixel is written once.
    void writeDotRuns(const std::vector<DotRun>& runs, const engine::Color4B& color);

    std::string getDescription() const override { return "OverwriteRenderTexture"; }

private:
    // Runs of at least this many pixels are streamed past the cache.
    static constexpr long kStreamPixels = 64;
    // Pixels x0..x1 of canvas row `row` (bottom-left origin), already clipped to the canvas.
    void writePixels(int x0, int x1, int row, uint32_t packed);
    // The colour as the four bytes of one pixel in memory order.
    static uint32_t pack(const engine::Color4B& color);
};
