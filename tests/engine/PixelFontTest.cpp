/*
 * Checks the built-in bitmap font by measuring text and by comparing drawn pixels with expected
 * patterns. Stamping writes straight into an image with positions counted from its top left, while
 * drawing goes through a rasterizer and follows the item's transform and opacity, with y pointing
 * up.
 */
#include "EngineFixture.h"
#include "GraphicsTestUtil.h"

#include "engine/DrawItem.h"
#include "engine/Image.h"
#include "engine/PixelFont.h"
#include "engine/Rasterizer.h"

#include <string>
#include <vector>

using engine::Color4B;
using engine::DrawItem;
using engine::Image;
using engine::PixelFont;
using engine::Rasterizer;
using engine::Size;
using engine::Vec2;
using namespace gfxtest;

namespace {

class PixelFontTest : public harness::EngineFixture {
protected:
    // Rows from the top of the image as '#' (the colour) and '.' (anything else).
    static std::vector<std::string> rows(const Image& image, const Color4B& color)
    {
        std::vector<std::string> out;
        for (int y = image.getHeight() - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < image.getWidth(); ++x) row += pixel(image, x, y) == color ? '#' : '.';
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(PixelFontTest, MeasuresLinesWithoutTrailingSpacing)
{
    EXPECT_EQ(PixelFont::measure(""), Size(0, 0));
    EXPECT_EQ(PixelFont::measure("A"), Size(5, 7));
    // Two glyphs of 5 with a gap of 1 make 11, and two lines of 7 with a gap of 2 make 16; scale 2
    // doubles both.
    EXPECT_EQ(PixelFont::measure("AB\nC", 2), Size(22, 32));
    EXPECT_EQ(PixelFont::measure("\n\n"), Size(0, 0));
}

TEST_F(PixelFontTest, StampsGlyphsFromTheTopLeftAtAnIntegerScale)
{
    Image* image = Image::createWithPixels(surface(13, 9, kClear), 13, 9);
    PixelFont::stamp(*image, "T\x01", 1, 1, kRed, 1);
    const std::vector<std::string> expected = {
        ".............", ".#####..###..", "...#...#...#.", "...#.......#.", "...#......#..",
        "...#.....#...", "...#.........", "...#.....#...", ".............",
    };
    EXPECT_EQ(rows(*image, kRed), expected) << "an unprintable byte shows '?'";

    Image* big = Image::createWithPixels(surface(4, 4, kClear), 4, 4);
    // The dash is the glyph's fourth row, so from top -4 at scale 2 it covers image rows 2 and 3,
    // and both its ends are cut off.
    PixelFont::stamp(*big, "-", -2, -4, kBlue, 2);
    EXPECT_EQ(rows(*big, kBlue), std::vector<std::string>({"....", "....", "####", "####"})) << "clipped to the image";
}

TEST_F(PixelFontTest, DrawsThroughARendererInNodeSpace)
{
    std::vector<uint8_t> pixels = surface(8, 8, kClear);
    // The rasterizer draws into the vector's own memory, so the vector must not be resized while
    // it is in use.
    Rasterizer rasterizer(pixels.data(), 8, 8);
    DrawItem item;
    item.nodeToTarget = engine::AffineTransform::translation(1, 0);
    item.opacity = 0;
    PixelFont::draw(rasterizer, item, "|", Vec2(0, 0), 1, kGreen);
    EXPECT_EQ(pixels, surface(8, 8, kClear)) << "an invisible item draws nothing";
    item.opacity = 255;
    PixelFont::draw(rasterizer, item, "|", Vec2(0, 1), 1, kGreen);
    // The bar is column 2 of its glyph and the transform adds 1, giving x = 3. Starting at y = 1,
    // its 7 rows fill 1 to 7 and leave row 0 clear.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(pixel(pixels.data(), 8, 8, 3, y) == kGreen, y >= 1) << "row " << y;
    EXPECT_EQ(pixel(pixels.data(), 8, 8, 2, 3), kClear);
}

} // namespace
