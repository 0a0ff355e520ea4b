#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The alpha channel of a decoded line-art picture and the areas it encloses. Points are in the
// line art's own space, origin bottom-left, y up, truncated to integers: the pixel of (x, y) is
// the pixel index x + (H - y) x W of the top-first rows (so y = 0 lies past the last row and
// y = H is the top row). The pixels are RGBA, 4 bytes each, whatever the file held.
// Invariant: pixels.size() == W x H x 4.
class LineArt {
public:
    // Pixels with alpha below this belong to an area; the lines stop it.
    static constexpr int kAlphaThreshold = 240;

    // An area's pixels of one row: the points (x0, y) .. (x1, y).
    using SpanSink = std::function<void(int x0, int x1, int y)>;

    LineArt() = default;
    // Takes over straight RGBA rows, top first; an empty art when the size does not match.
    LineArt(std::vector<uint8_t> rgba, int width, int height);
    // The decoded picture at `path`; empty (the decoder logs why) when it cannot be read.
    static LineArt fromFile(const std::string& path);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    // Number of pixels, W x H: the size of an area mask.
    size_t getPixelCount() const { return pixels_.size() / 4; }
    // Byte count of the RGBA data.
    size_t getDataLength() const { return pixels_.size(); }

    // 0 <= x < W, 0 <= y <= H and the pixel lies inside the data.
    bool inRange(int x, int y) const;
    // Pixel index of an in-range point.
    size_t pixelIndex(int x, int y) const { return size_t(x) + size_t(height_ - y) * size_t(width_); }
    // Alpha of an in-range point.
    int alphaAt(int x, int y) const { return pixels_[pixelIndex(x, y) * 4 + 3]; }

    // Bytes of an area mask, one per pixel.
    static constexpr uint8_t kOpen = 0;
    static constexpr uint8_t kMarked = 1;
    static constexpr uint8_t kLine = 2;
    // A fresh area mask: kLine where the alpha is at or above the threshold, kOpen elsewhere.
    std::vector<uint8_t> newAreaMask() const { return walls_; }
    // `mask` made a fresh area mask, reusing its storage.
    void resetAreaMask(std::vector<uint8_t>& mask) const { mask.assign(walls_.begin(), walls_.end()); }

    // Marks kMarked in `mask` (from newAreaMask, possibly marked before) the area that contains
    // the in-range seed and hands each of its rows to `sink`. The area is what a breadth-first
    // walk from the seed reaches through open neighbours (alpha below the threshold, not marked):
    // below (y - 1) while y > 0, above (y + 1) while y + 1 < H, right while x + 1 < W, left
    // while x >= 1, and never past the data. The seed itself is taken whatever its alpha.
    // Returns the number of pixels marked.
    size_t markArea(int x, int y, std::vector<uint8_t>& mask, const SpanSink& sink) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    // The area mask template: kLine on line pixels, kOpen elsewhere.
    std::vector<uint8_t> walls_;
};
