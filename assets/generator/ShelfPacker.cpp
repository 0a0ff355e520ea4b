/*
 * Fixes the texture width first, then walks the items from tallest to lowest and starts a new row
 * when the next one would cross the right edge. The width covers the widest item plus both
 * margins, so an item always fits on a fresh row. The height follows from where the last row ends.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetgen {

namespace {

int textureWidth(const std::vector<ShelfPacker::Item>& items, int padding)
{
    double area = 0;
    int widest = 0;
    for (const ShelfPacker::Item& item : items) {
        area += static_cast<double>(item.width + padding) * (item.height + padding);
        widest = std::max(widest, item.width + 2 * padding);
    }
    // One 100 x 50 item with padding 2 has area 102 * 52 = 5304, whose root times 1.1 rounds up to
    // 81; the widest item needs 104, so doubling from 64 stops at 128.
    const int wanted = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area) * 1.1)));
    int width = 64;
    while (width < wanted) {
        width *= 2;
    }
    return width;
}

} // namespace

ShelfPacker::Result ShelfPacker::pack(const std::vector<Item>& items, int padding)
{
    Result result;
    result.width = textureWidth(items, padding);
    result.places.resize(items.size());

    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].height > items[b].height; });

    int x = padding;
    int y = padding;
    int rowHeight = 0;
    for (size_t index : order) {
        const Item& item = items[index];
        if (x > padding && x + item.width + padding > result.width) {
            x = padding;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        // Stored under the input index, not the sorted position, which keeps `places` parallel to
        // `items`.
        result.places[index] = Place{x, y};
        x += item.width + padding;
        rowHeight = std::max(rowHeight, item.height);
    }
    const int used = y + rowHeight + padding;
    // A used height of 54 becomes 56; the minimum of 4 keeps the height above zero when there are
    // no items and no padding.
    result.height = std::max(4, (used + 3) / 4 * 4);
    return result;
}

} // namespace assetgen
