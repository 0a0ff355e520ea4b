#pragma once

#include <vector>

namespace assetgen {

// Simple shelf packing of rectangles into a texture of fixed width: items sorted by height
// (tallest first, ties in input order) fill rows left to right with `padding` pixels between
// them and around the edge. Deterministic for a given input.
class ShelfPacker {
public:
    struct Item {
        int width = 0;
        int height = 0;
    };
    // Top-left corner of an item in the texture (y down).
    struct Place {
        int x = 0;
        int y = 0;
    };
    struct Result {
        int width = 0;
        int height = 0;
        // Parallel to the input items.
        std::vector<Place> places;
    };

    // The texture width is the smallest power of two (at least 64) that holds the widest item
    // and about the square root of the total area; the height is what the rows need, rounded
    // up to a multiple of 4.
    static Result pack(const std::vector<Item>& items, int padding);
};

} // namespace assetgen
