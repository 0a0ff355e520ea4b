/*
 * Turns dots into horizontal pixel spans, clips them to the canvas and stores one packed colour
 * over them in the texture's memory. A single dot or row goes straight to writePixels; a batch of
 * runs is first grouped by row and merged, so overlapping dots cost no second write. writePixels
 * does no clipping, so its callers must.
 */
#include "paint/OverwriteRenderTexture.h"

#include "engine/Create.h"
#include "engine/Texture2D.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

OverwriteRenderTexture* OverwriteRenderTexture::create(int width, int height)
{
    return engine::createWith<OverwriteRenderTexture>(
        [&](OverwriteRenderTexture* canvas) { return canvas->initWithSize(width, height); });
}

void OverwriteRenderTexture::writeDot(int x, int y, const engine::Color4B& color) { writeDotRow(x, x, y, color); }

void OverwriteRenderTexture::writeDotRow(int x0, int x1, int y, const engine::Color4B& color)
{
    const int width = getPixelsWide();
    const int height = getPixelsHigh();
    // A dot at x = 0 keeps only column 0 and one at x = width only column width - 1. One step
    // further out, left passes right and nothing is written.
    const int left = std::max(x0 - 1, 0);
    const int right = std::min(x1, width - 1);
    if (left > right) return;
    const uint32_t packed = pack(color);
    for (int row = std::max(y - 1, 0); row <= std::min(y, height - 1); ++row) writePixels(left, right, row, packed);
}

void OverwriteRenderTexture::writeDotRuns(const std::vector<DotRun>& runs, const engine::Color4B& color)
{
    const int width = getPixelsWide();
    const int height = getPixelsHigh();
    if (runs.empty() || width == 0 || height == 0) return;
    // Runs by row (counting sort), rows clamped to -1..height so that off-canvas runs drop out.
    std::vector<int> first(size_t(height) + 3, 0);
    auto slot = [height](int y) { return size_t(std::clamp(y, -1, height) + 1); };
    for (const DotRun& run : runs) ++first[slot(run.y) + 1];
    // Counts were stored one place up, so after the sum slot s occupies first[s] up to first[s +
    // 1]. Counts of 2, 0 and 3 give 0, 2, 2, 5.
    for (size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
    std::vector<DotRun> byRow(runs.size());
    // A moving copy of the starts; first itself must stay intact for the lookups below.
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (const DotRun& run : runs) byRow[size_t(fill[slot(run.y)]++)] = run;

    const uint32_t packed = pack(color);
    std::vector<std::pair<int, int>> spans;
    // Canvas row r takes the dots of runs in rows r (their upper pixel) and r + 1 (lower).
    for (int row = 0; row < height; ++row) {
        spans.clear();
        for (int y = row; y <= row + 1; ++y) {
            for (int i = first[slot(y)]; i < first[slot(y) + 1]; ++i) {
                const DotRun& run = byRow[size_t(i)];
                const int left = std::max(run.x0 - 1, 0);
                const int right = std::min(run.x1, width - 1);
                if (left <= right) spans.emplace_back(left, right);
            }
        }
        if (spans.empty()) continue;
        std::sort(spans.begin(), spans.end());
        int left = spans[0].first;
        int right = spans[0].second;
        for (size_t i = 1; i < spans.size(); ++i) {
            // Touching spans join too: 3..5 and 6..9 become 3..9, while 3..5 and 7..9 are written
            // separately.
            if (spans[i].first > right + 1) {
                writePixels(left, right, row, packed);
                left = spans[i].first;
            }
            // A span may lie inside the one before: 2..10 followed by 4..6 must still end at 10.
            right = std::max(right, spans[i].second);
        }
        writePixels(left, right, row, packed);
    }
#ifdef __SSE2__
    // Streamed stores are weakly ordered; the fence puts them ahead of any store that follows.
    _mm_sfence();
#endif
}

void OverwriteRenderTexture::writePixels(int x0, int x1, int row, uint32_t packed)
{
    // Memory starts with the top row: on a canvas 10 high, row 0 lies at memory row 9.
    uint8_t* pixels = getTexture()->getMutablePixels();
    const size_t width = size_t(getPixelsWide());
    uint32_t* out =
        reinterpret_cast<uint32_t*>(pixels + ((size_t(getPixelsHigh() - 1 - row)) * width + size_t(x0)) * 4);
    uint32_t* end = out + (x1 - x0 + 1);
#ifdef __SSE2__
    // Long runs bypass the cache (a fill touches megabytes the next frame reads once): whole
    // 16-byte blocks are streamed, the ragged ends written plainly; writeDotRuns fences.
    if (end - out >= kStreamPixels) {
        while (reinterpret_cast<uintptr_t>(out) % 16 != 0) *out++ = packed;
        const __m128i block = _mm_set1_epi32(int(packed));
        // Streaming needs the 16-byte alignment reached above; the up to three pixels left over go
        // to the fill below.
        for (; end - out >= 4; out += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(out), block);
    }
#endif
    std::fill(out, end, packed);
}

uint32_t OverwriteRenderTexture::pack(const engine::Color4B& color)
{
    const uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    uint32_t packed = 0;
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}
