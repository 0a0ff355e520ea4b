#include "paint/LineArt.h"

#include "engine/Image.h"

#include <new>
#include <utility>

namespace {

// A row still to scan for open pixels between x0 and x1, found next to an area row.
struct Segment {
    int y;
    int x0;
    int x1;
};

} // namespace

LineArt::LineArt(std::vector<uint8_t> rgba, int width, int height)
{
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

LineArt LineArt::fromFile(const std::string& path)
{
    engine::Image* image = new (std::nothrow) engine::Image();
    if (!image) return LineArt();
    LineArt art;
    // The decoder always hands out RGBA rows, so a source without alpha reads alpha 255.
    if (image->initWithImageFile(path)) {
        const uint8_t* data = image->getData();
        art = LineArt(std::vector<uint8_t>(data, data + image->getDataLen()), image->getWidth(), image->getHeight());
    }
    image->release();
    return art;
}

bool LineArt::inRange(int x, int y) const
{
    if (x < 0 || x >= width_ || y < 0 || y > height_) return false;
    return pixelIndex(x, y) < getPixelCount();
}

bool LineArt::open(int x, int y, const std::vector<uint8_t>& mask) const
{
    const size_t index = pixelIndex(x, y);
    return mask[index] == 0 && pixels_[index * 4 + 3] < kAlphaThreshold;
}

size_t LineArt::markArea(int x, int y, std::vector<uint8_t>& mask, const SpanSink& sink) const
{
    size_t marked = 0;
    std::vector<Segment> pending;
    // Marks the row of open pixels through `seed`, reports it and queues its neighbour rows.
    auto takeRow = [&](int seed, int row) {
        const size_t base = size_t(height_ - row) * size_t(width_);
        int left = seed;
        int right = seed;
        mask[base + size_t(seed)] = 1;
        while (left >= 1 && open(left - 1, row, mask)) mask[base + size_t(--left)] = 1;
        while (right + 1 < width_ && open(right + 1, row, mask)) mask[base + size_t(++right)] = 1;
        marked += size_t(right - left + 1);
        sink(left, right, row);
        // Below needs y > 0 and a row inside the data (y - 1 >= 1); above needs y + 1 < H.
        if (row >= 2) pending.push_back({row - 1, left, right});
        if (row + 1 < height_) pending.push_back({row + 1, left, right});
        return right;
    };
    takeRow(x, y);
    while (!pending.empty()) {
        const Segment segment = pending.back();
        pending.pop_back();
        for (int at = segment.x0; at <= segment.x1; ++at) {
            if (open(at, segment.y, mask)) at = takeRow(at, segment.y) + 1;
        }
    }
    return marked;
}
