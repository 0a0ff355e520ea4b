/*
 * Draws a synthetic line-art picture into an RGBA buffer and can save it as an image file. On a
 * transparent background it places a soft-edged ring, a wall with a one-pixel gap, and two lines
 * whose alphas differ by one.
 */
#include "LineArtFixture.h"

#include "engine/Image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// The caller keeps x and row inside the picture, as the index is not checked.
void setAlpha(LineArtFixture& art, int x, int row, int alpha)
{
    uint8_t* pixel = &art.rgba[(size_t(row) * size_t(art.width) + size_t(x)) * 4];
    pixel[0] = pixel[1] = pixel[2] = 20;
    // Keeping the higher alpha means a crossing shape never weakens a pixel: where the 240 line
    // meets the wall, 255 stays.
    pixel[3] = uint8_t(std::max(int(pixel[3]), alpha));
}

} // namespace

LineArtFixture LineArtFixture::make(int width, int height)
{
    LineArtFixture art;
    art.width = width;
    art.height = height;
    art.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    const double cx = width * 0.3;
    const double cy = height * 0.45;
    const double radius = std::min(width, height) * 0.25;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            // Ring: full alpha within 0.8 px of the circle, ramping down to 0 at 2.5 px.
            const double off = std::fabs(std::hypot(x + 0.5 - cx, row + 0.5 - cy) - radius);
            // At 1.65 px from the circle, for example, the cover is 0.85 / 1.7, about half.
            const double cover = std::clamp((2.5 - off) / 1.7, 0.0, 1.0);
            if (cover > 0) setAlpha(art, x, row, int(std::lround(cover * 255)));
        }
    }
    const int wall = width * 2 / 3;
    for (int row = 0; row < height; ++row) {
        // The skipped row leaves one transparent pixel joining the two sides of the wall.
        if (row != height / 2) setAlpha(art, wall, row, 255);
    }
    for (int x = wall; x < width; ++x) {
        setAlpha(art, x, height / 4, 240);
        setAlpha(art, x, height * 3 / 4, 239);
    }
    return art;
}

void LineArtFixture::save(const std::string& path) const
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    engine::Image* image = engine::Image::createWithRawData(rgba.data(), rgba.size(), width, height, true);
    if (image) image->saveToFile(path);
}
