#include "paint/LineArt.h"

#include "engine/Image.h"

#include <cstring>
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

constexpr uint64_t kLowBits = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t word(const uint8_t* at)
{
    uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Index of the lowest byte of `value` in memory order (little-endian words).
int lowestByte(uint64_t bits) { return __builtin_ctzll(bits) / 8; }

// The first index in from..limit-1 whose byte is not kOpen, or `limit`: the end of a run of
// open pixels, eight at a time.
int runEnd(const uint8_t* row, int from, int limit)
{
    int at = from;
    for (; at + 8 <= limit; at += 8) {
        const uint64_t value = word(row + at);
        if (value != 0) return at + lowestByte(value);
    }
    while (at < limit && row[at] == LineArt::kOpen) ++at;
    return at;
}

// The first index going left from `from` whose byte is not kOpen, or -1.
int runStartBefore(const uint8_t* row, int from)
{
    int at = from;
    for (; at - 7 >= 0; at -= 8) {
        const uint64_t value = word(row + at - 7);
        if (value != 0) return at - 7 + (63 - __builtin_clzll(value)) / 8;
    }
    while (at >= 0 && row[at] == LineArt::kOpen) --at;
    return at;
}

// The first index in from..limit whose byte is kOpen, or limit + 1.
int nextOpen(const uint8_t* row, int from, int limit)
{
    int at = from;
    for (; at + 8 <= limit + 1; at += 8) {
        const uint64_t value = word(row + at);
        const uint64_t zeros = (value - kLowBits) & ~value & kHighBits;
        if (zeros != 0) return at + lowestByte(zeros);
    }
    while (at <= limit && row[at] != LineArt::kOpen) ++at;
    return at;
}

} // namespace

LineArt::LineArt(std::vector<uint8_t> rgba, int width, int height)
{
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    walls_.resize(getPixelCount());
    for (size_t i = 0; i < walls_.size(); ++i) walls_[i] = pixels_[i * 4 + 3] < kAlphaThreshold ? kOpen : kLine;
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
    size_t marked = 0;
    std::vector<Segment> pending;
    auto push = [&](int row, int x0, int x1, int dy) {
        const int target = row + dy;
        if (target >= 1 && target <= height_ - 1) pending.push_back({row, x0, x1, dy});
    };
    auto rowOf = [&](int row) { return mask.data() + size_t(height_ - row) * size_t(width); };
    // Marks the run start..end - 1 of `row` and reports it.
    auto take = [&](uint8_t* line, int start, int end, int row) {
        std::memset(line + start, kMarked, size_t(end - start));
        marked += size_t(end - start);
        sink(start, end - 1, row);
    };

    uint8_t* seedRow = rowOf(y);
    seedRow[x] = kOpen;
    const int left = runStartBefore(seedRow, x) + 1;
    const int right = runEnd(seedRow, x, width);
    take(seedRow, left, right, y);
    push(y, left, right - 1, -1);
    push(y, left, right - 1, 1);

    while (!pending.empty()) {
        const Segment segment = pending.back();
        pending.pop_back();
        const int row = segment.y + segment.dy;
        uint8_t* line = rowOf(row);
        int at = segment.x0;
        int start = at;
        if (line[at] == kOpen) {
            // The run through x0 may start left of it and leak past the parent's left end.
            start = runStartBefore(line, at) + 1;
            if (start < segment.x0) push(row, start, segment.x0 - 1, -segment.dy);
        } else {
            start = at = nextOpen(line, at + 1, segment.x1);
        }
        while (at <= segment.x1) {
            at = runEnd(line, at, width);
            take(line, start, at, row);
            push(row, start, at - 1, segment.dy);
            if (at > segment.x1 + 1) push(row, segment.x1 + 1, at - 1, -segment.dy);
            start = at = nextOpen(line, at + 1, segment.x1);
        }
    }
    return marked;
}
