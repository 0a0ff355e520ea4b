#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small line drawings for the painting tests, RGBA rows top-first, transparent paper: an
// anti-aliased ring (alpha ramping 0..255 across its edge), a vertical line of alpha 255 with a
// one-pixel gap, a horizontal line of alpha exactly 240 and one of 239 (which does not stop an
// area), so that areas touch every edge of the picture.
struct LineArtFixture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    static LineArtFixture make(int width, int height);
    // Alpha of the pixel at column x, top-first row r.
    int alpha(int x, int row) const { return rgba[(size_t(row) * size_t(width) + size_t(x)) * 4 + 3]; }
    // Writes the PNG under `path` (a full path, folders created).
    void save(const std::string& path) const;
};
