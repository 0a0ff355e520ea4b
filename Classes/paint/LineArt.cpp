#include "paint/LineArt.h"

#include "engine/Image.h"

#include <new>
#include <utility>

namespace {

// A row still to scan: row y + dy, next to the area row y whose run covered x0..x1.
struct Segment {
    int y;
    int x0;
    int x1;
    int dy;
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

size_t LineArt::markArea(int x, int y, std::vector<uint8_t>& mask, const SpanSink& sink) const
{
    // A seed fill by runs (scan each row once from its parent run, re-scan the parent row only
    // where the new run leaks past the parent's ends): the set is the breadth-first one, since
    // the reachable set does not depend on the order of the walk. A move into row r is allowed
    // exactly when 1 <= r <= H - 1 (below needs y > 0 and a row inside the data, above needs
    // y + 1 < H), so only the seed may lie in row H.
    const int width = width_;
    const uint8_t* alpha = pixels_.data() + 3;
    uint8_t* marks = mask.data();
    size_t marked = 0;
    std::vector<Segment> pending;
    auto push = [&](int row, int x0, int x1, int dy) {
        const int target = row + dy;
        if (target >= 1 && target <= height_ - 1) pending.push_back({row, x0, x1, dy});
    };

    const size_t seedBase = size_t(height_ - y) * size_t(width);
    int left = x;
    int right = x;
    marks[seedBase + size_t(x)] = 1;
    while (left >= 1 && open(seedBase + size_t(left - 1), marks, alpha)) marks[seedBase + size_t(--left)] = 1;
    while (right + 1 < width && open(seedBase + size_t(right + 1), marks, alpha)) marks[seedBase + size_t(++right)] = 1;
    marked += size_t(right - left + 1);
    sink(left, right, y);
    push(y, left, right, -1);
    push(y, left, right, 1);

    while (!pending.empty()) {
        const Segment segment = pending.back();
        pending.pop_back();
        const int row = segment.y + segment.dy;
        const size_t base = size_t(height_ - row) * size_t(width);
        // The run through x0 may start left of it.
        int at = segment.x0;
        while (at >= 0 && open(base + size_t(at), marks, alpha)) marks[base + size_t(at--)] = 1;
        int start = at + 1;
        if (at >= segment.x0) {
            // x0 itself is closed: find the first open pixel up to x1.
            for (++at; at <= segment.x1 && !open(base + size_t(at), marks, alpha); ++at) {
            }
            start = at;
        } else {
            if (start < segment.x0) push(row, start, segment.x0 - 1, -segment.dy);
            at = segment.x0 + 1;
        }
        while (at <= segment.x1) {
            while (at < width && open(base + size_t(at), marks, alpha)) marks[base + size_t(at++)] = 1;
            marked += size_t(at - start);
            sink(start, at - 1, row);
            push(row, start, at - 1, segment.dy);
            if (at > segment.x1 + 1) push(row, segment.x1 + 1, at - 1, -segment.dy);
            for (++at; at <= segment.x1 && !open(base + size_t(at), marks, alpha); ++at) {
            }
            start = at;
        }
    }
    return marked;
}
