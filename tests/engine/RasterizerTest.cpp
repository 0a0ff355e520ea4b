/*
 * Draws solids, points and pictures into small pixel buffers in memory and checks exact bytes. The
 * tests fix which pixels a shape covers, how colours blend and round, which texel a pixel reads,
 * and how clip rectangles and row ranges limit output. Most use the fixture's 16 x 16 buffer: fill
 * sets the background, rasterizer wraps the buffer, and at or coveredColumns read the result.
 * Coordinates have their origin at the bottom-left, and a pixel's centre lies half a unit from its
 * edges.
 */
#include "EngineFixture.h"
#include "GraphicsTestUtil.h"

#include "engine/DrawItem.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Rasterizer.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::AffineTransform;
using engine::BlendMode;
using engine::Color3B;
using engine::Color4B;
using engine::DrawItem;
using engine::Rasterizer;
using engine::Rect;
using engine::Renderer;
using engine::Sprite;
using engine::Vec2;
using namespace gfxtest;

namespace {

// A small target buffer with a rasterizer on it.
class RasterizerTest : public harness::EngineFixture {
protected:
    // The expected rows in the tables below are strings of exactly this many characters, so a new
    // size means rewriting them.
    static constexpr int kSize = 16;

    // Refills in place, so rasterizers made earlier stay valid.
    void fill(const Color4B& color)
    {
        std::vector<uint8_t> filled = surface(kSize, kSize, color);
        std::copy(filled.begin(), filled.end(), pixels.begin());
    }
    // Each call makes a fresh rasterizer that works on the fixture's bytes directly, so results
    // can be read at once. Settings such as a row range belong to one instance and do not carry
    // over to the next.
    Rasterizer rasterizer() { return Rasterizer(pixels.data(), kSize, kSize); }
    Color4B at(int x, int y) const { return pixel(pixels.data(), kSize, kSize, x, y); }
    // Columns of row y that differ from `background`, as a bit string left to right.
    std::string coveredColumns(int y, const Color4B& background) const
    {
        // Coverage is judged by colour alone: a pixel painted in exactly the background colour
        // counts as not covered, so tests must draw in a different one.
        std::string columns;
        for (int x = 0; x < kSize; ++x) columns += at(x, y) == background ? '.' : '#';
        return columns;
    }

    std::vector<uint8_t> pixels = surface(kSize, kSize, kClear);
};

// One background with the four colours expected on it. The corners are named as they appear after
// the turn, not as they lie in the texture.
struct OverCase {
    const char* name;
    Color4B background;
    // Expected quadrants of the turned picture: top-left, top-right, bottom-right, bottom-left.
    Color4B topLeft, topRight, bottomRight, bottomLeft;
};

// A 2 x 2 picture (red, green / white, black), turned a quarter clockwise, scaled 2 and at half
// opacity, drawn over three kinds of background.
TEST_F(RasterizerTest, TurnedScaledHalfTransparentSpriteOverBackgrounds)
{
    // Opacity 128 works as the source alpha. Over opaque blue, a red texel gives red 128 and
    // leaves blue 127. Over a transparent pixel the colour stays whole and only alpha falls to
    // 128. Over half blue the alpha is 128 + 128 x 127 / 255 = 192, and the red is weighted by its
    // share of that, 255 x 128 / 192 = 170, with blue at 85.
    const OverCase cases[] = {
        {"opaque blue", kBlue, {128, 128, 255, 255}, {128, 0, 127, 255}, {0, 128, 127, 255}, {0, 0, 127, 255}},
        {"transparent", kClear, {255, 255, 255, 128}, {255, 0, 0, 128}, {0, 255, 0, 128}, {0, 0, 0, 128}},
        {"half blue", {0, 0, 255, 128}, {170, 170, 255, 192}, {170, 0, 85, 192}, {0, 170, 85, 192}, {0, 0, 85, 192}},
    };
    for (const OverCase& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.background);
        Sprite* sprite = Sprite::createWithTexture(texture(2, 2, {kRed, kGreen, kWhite, kBlack}));
        sprite->setPosition(8, 8);
        sprite->setScale(2);
        // Positive rotation is clockwise: red moves from top-left to top-right, green to
        // bottom-right, black to bottom-left and white to top-left.
        sprite->setRotation(90);
        sprite->setOpacity(128);
        Rasterizer target = rasterizer();
        // The sprite has no parent, so its own node-to-parent transform places it straight in
        // buffer coordinates.
        engine::DrawList::render(sprite, sprite->getNodeToParentTransform(), target);

        // The picture covers columns and rows 6..9; its top-left texel turned to the top-right.
        EXPECT_EQ(at(6, 9), c.topLeft);
        EXPECT_EQ(at(7, 8), c.topLeft);
        EXPECT_EQ(at(9, 9), c.topRight);
        EXPECT_EQ(at(8, 8), c.topRight);
        EXPECT_EQ(at(9, 6), c.bottomRight);
        EXPECT_EQ(at(6, 6), c.bottomLeft);
        EXPECT_EQ(at(7, 7), c.bottomLeft);
        // One probe just past each side and two past the corners, to catch a shape that is a pixel
        // too large.
        for (const Vec2& outside : {Vec2(5, 8), Vec2(10, 8), Vec2(8, 5), Vec2(8, 10), Vec2(5, 5), Vec2(10, 10)})
            EXPECT_EQ(at(int(outside.x), int(outside.y)), c.background) << outside.x << ", " << outside.y;
    }
}

// A horizontal extent and the columns it should cover, written as a row of the buffer.
struct EdgeCase {
    const char* name;
    float minX, maxX;
    const char* columns;
};

// Left and bottom edges through a pixel centre take the pixel, right and top edges do not, so
// boxes that share an edge never both cover a pixel.
TEST_F(RasterizerTest, EdgesThroughPixelCentresBelongToOneSide)
{
    // Column x is covered when minX <= x + 0.5 < maxX. From 2.5 to 5.5 that admits the centres
    // 2.5, 3.5 and 4.5, so columns 2 to 4; moved by 0.01 it loses 2.5 and gains 5.5. A box from
    // 3.1 to 3.4 holds no centre and vanishes, while 3.4 to 3.6 holds 3.5 and fills a whole pixel.
    const EdgeCase cases[] = {
        {"whole pixels", 2, 5, "..###..........."},
        {"edges on centres", 2.5f, 5.5f, "..###..........."},
        {"just past centres", 2.51f, 5.51f, "...###.........."},
        {"thinner than a pixel", 3.1f, 3.4f, "................"},
        {"sliver over a centre", 3.4f, 3.6f, "...#............"},
        {"clipped by the target", -4, 2.5f, "##.............."},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fill(kClear);
        Rasterizer target = rasterizer();
        // Vertically the box runs from 1.5 to 3.5, so rows 1 and 2 are in, and row 3, whose centre
        // sits on the top edge, is out.
        target.drawSolid(DrawItem(), Rect(c.minX, 1.5f, c.maxX - c.minX, 2), kRed, BlendMode::NORMAL);
        EXPECT_EQ(coveredColumns(2, kClear), c.columns);
        EXPECT_EQ(coveredColumns(1, kClear), c.columns) << "bottom edge on a centre is in";
        EXPECT_EQ(coveredColumns(3, kClear), "................") << "top edge on a centre is out";
    }

    fill(kClear);
    Rasterizer target = rasterizer();
    // Half transparent on purpose: a column covered twice would rise to alpha 192 and a gap would
    // stay at 0, so 128 proves exactly one hit. The shared edge at 5.5 is the centre of column 5,
    // which goes to the right-hand box.
    target.drawSolid(DrawItem(), Rect(0, 0, 5.5f, 4), Color4B(255, 0, 0, 128), BlendMode::NORMAL);
    target.drawSolid(DrawItem(), Rect(5.5f, 0, 5, 4), Color4B(255, 0, 0, 128), BlendMode::NORMAL);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(at(x, 0).a, 128) << "shared edge covered twice or not at all, x " << x;
}

// A point's centre and size, with the block of pixels it should cover given as one column pattern
// and the rows that show it.
struct PointCase {
    const char* name;
    float x, y, size;
    const char* row; // the columns covered, tested on each row listed
    std::vector<int> rows;
};

TEST_F(RasterizerTest, PointsCoverTheCentredBlock)
{
    // A point is a square around its position under the same edge rule. Size 2 at 5 spans 4 to 6
    // and takes centres 4.5 and 5.5; at 5.5 it spans 4.5 to 6.5 and takes the same two, as the
    // right edge is excluded. Size 1 at 5 spans 4.5 to 5.5, which leaves column 4. At the corner
    // just one pixel of four lies inside the buffer.
    const PointCase cases[] = {
        {"size 2 at integers: columns and rows x-1..x", 5, 5, 2, "....##..........", {4, 5}},
        {"size 2 at half pixels", 5.5f, 5.5f, 2, "....##..........", {4, 5}},
        {"size 1", 5, 5, 1, "....#...........", {4}},
        {"size 3", 5, 5, 3, "...###..........", {3, 4, 5}},
        {"size 2 at the corner is clipped", 0, 0, 2, "#...............", {0}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        fill(kClear);
        Renderer::Point point;
        point.x = c.x;
        point.y = c.y;
        point.size = c.size;
        point.r = 255;
        point.a = 255;
        Rasterizer target = rasterizer();
        target.drawPoints(DrawItem(), &point, 1, BlendMode::NORMAL);
        int covered = 0;
        for (int y = 0; y < kSize; ++y) {
            bool listed = std::find(c.rows.begin(), c.rows.end(), y) != c.rows.end();
            EXPECT_EQ(coveredColumns(y, kClear), listed ? c.row : "................") << "row " << y;
            covered += listed;
        }
        // Counts the listed rows the loop has met, so a table entry with a row outside the buffer,
        // or one listed twice, fails here.
        EXPECT_EQ(covered, int(c.rows.size()));
    }
}

TEST_F(RasterizerTest, BlendOffCopiesAllFourChannels)
{
    fill(kBlue);
    Rasterizer target = rasterizer();
    // The same fully transparent white is drawn in both modes: with blending off it replaces the
    // blue, alpha 0 included, and with normal blending it leaves the blue untouched.
    target.drawSolid(DrawItem(), Rect(0, 0, 2, 2), Color4B(255, 255, 255, 0), BlendMode::OFF);
    target.drawSolid(DrawItem(), Rect(2, 0, 2, 2), Color4B(255, 255, 255, 0), BlendMode::NORMAL);
    target.drawSolid(DrawItem(), Rect(4, 0, 2, 2), Color4B(10, 20, 30, 40), BlendMode::OFF);
    EXPECT_EQ(at(1, 1), Color4B(255, 255, 255, 0));
    EXPECT_EQ(at(3, 1), kBlue);
    EXPECT_EQ(at(5, 1), Color4B(10, 20, 30, 40));
}

TEST_F(RasterizerTest, ColourAndOpacityMultiplyTexelsRounded)
{
    fill(kClear);
    DrawItem item;
    item.color = Color3B(255, 128, 0);
    item.opacity = 100;
    Renderer::Picture picture;
    picture.texture = texture(1, 1, {Color4B(200, 201, 255, 255)});
    picture.rect = Rect(0, 0, 1, 1);
    Rasterizer target = rasterizer();
    // Blending is off so that the multiplied texel lands in the buffer as it is, with no
    // background mixed in.
    target.drawPicture(item, picture, Rect(0, 0, 1, 1), BlendMode::OFF);
    // 201 x 128 / 255 = 100.9 -> 101; 255 x 100 / 255 = 100.
    EXPECT_EQ(at(0, 0), Color4B(200, 101, 0, 100));
}

// Nearest texel, floor of the texel coordinate at the pixel centre, under an upscale of 3 and a
// downscale of 1/2, unrotated, with the picture mirrored or not.
TEST_F(RasterizerTest, NearestTexelSamplingUnderScalesAndMirrors)
{
    // Four distinct texels in one row, so each expected colour names the texel that was read.
    engine::Texture2D* strip = texture(4, 1, {kRed, kGreen, kBlue, kWhite});
    struct Case {
        const char* name;
        float width;
        bool flipX;
        std::vector<Color4B> expected;
    };
    // Pixel x reads texel floor((x + 0.5) x 4 / width). At width 12, pixel 2 gives 0.83 and stays
    // red while pixel 3 gives 1.17 and turns green. At width 2 the values are 1 and 3, so green
    // and white are read and the others skipped. Mirroring counts from the far end: at width 8,
    // pixel 0 gives 4 - 0.25 = 3.75, the white texel.
    const Case cases[] = {
        {"upscaled 3",
         12,
         false,
         {kRed, kRed, kRed, kGreen, kGreen, kGreen, kBlue, kBlue, kBlue, kWhite, kWhite, kWhite}},
        {"downscaled 2", 2, false, {kGreen, kWhite}},
        {"upscaled and mirrored", 8, true, {kWhite, kWhite, kBlue, kBlue, kGreen, kGreen, kRed, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(kClear);
        Renderer::Picture picture;
        picture.texture = strip;
        picture.rect = Rect(0, 0, 4, 1);
        picture.flipX = c.flipX;
        Rasterizer target = rasterizer();
        target.drawPicture(DrawItem(), picture, Rect(0, 0, c.width, 1), BlendMode::NORMAL);
        for (size_t x = 0; x < c.expected.size(); ++x) EXPECT_EQ(at(int(x), 0), c.expected[x]) << "x " << x;
        // The pixel right after the picture must stay clear, so the width is checked as well as
        // the colours.
        EXPECT_EQ(at(int(c.expected.size()), 0), kClear);
    }
}

TEST_F(RasterizerTest, ClipRectangleLimitsEveryPrimitive)
{
    fill(kClear);
    DrawItem item;
    item.clipped = true;
    // Covers columns and rows 2 to 4. Both shapes drawn through it would fill the whole buffer
    // otherwise: the solid by its rectangle, the point by its size of 16 around the middle.
    item.clip = Rect(2, 2, 3, 3);
    Renderer::Point point;
    point.x = 8;
    point.y = 8;
    point.size = 16;
    point.g = 255;
    point.a = 255;
    Rasterizer target = rasterizer();
    target.drawSolid(item, Rect(0, 0, 16, 16), kRed, BlendMode::NORMAL);
    EXPECT_EQ(coveredColumns(2, kClear), "..###...........");
    EXPECT_EQ(coveredColumns(5, kClear), "................");
    // Wipes the solid's pixels so that the point is judged alone. The same rasterizer goes on
    // working because the refill keeps the buffer in place.
    fill(kClear);
    target.drawPoints(item, &point, 1, BlendMode::OFF);
    EXPECT_EQ(coveredColumns(4, kClear), "..###...........");
    EXPECT_EQ(coveredColumns(1, kClear), "................");
}

// Over a target cleared opaque the rasterizer takes its vector path; over the same pixels not
// known to be opaque, the general one. Both must give the same bytes for every alpha, colour
// and tint, and leave the alpha at 255.
TEST_F(RasterizerTest, OpaqueTargetPathMatchesTheGeneralBlend)
{
    constexpr int kWide = 259; // every alpha, and a tail past the last group of four
    // The casts wrap modulo 256, so the colours jump about while alpha counts 0 to 255 and then
    // starts again with 0, 1 and 2.
    std::vector<uint8_t> texels;
    for (int x = 0; x < kWide; ++x)
        texels.insert(texels.end(), {uint8_t(x * 7), uint8_t(255 - x), uint8_t(x * 13), uint8_t(x)});
    engine::Texture2D* strip =
        engine::Texture2D::createWithImage(engine::Image::createWithRawData(texels.data(), texels.size(), kWide, 1));
    Renderer::Picture picture;
    picture.texture = strip;
    picture.rect = Rect(0, 0, kWide, 1);
    const Color4B background(90, 160, 230, 255);
    // The first pass leaves texels unchanged, with full opacity and a white tint. The second
    // scales all of them by opacity and tint before blending, so both ways of preparing a colour
    // are compared.
    for (uint8_t opacity : {uint8_t(255), uint8_t(77)}) {
        SCOPED_TRACE(int(opacity));
        DrawItem item;
        item.opacity = opacity;
        item.color = opacity == 255 ? Color3B::WHITE : Color3B(200, 100, 255);
        // This buffer gets its background through clear, which is how the rasterizer learns that
        // every pixel is opaque.
        std::vector<uint8_t> fast(size_t(kWide) * 4);
        Rasterizer cleared(fast.data(), kWide, 1);
        cleared.clear(background);
        cleared.drawPicture(item, picture, Rect(0, 0, kWide, 1), BlendMode::NORMAL);
        // Holds the same bytes, but they were put there without the rasterizer, which therefore
        // cannot assume opacity.
        std::vector<uint8_t> general = surface(kWide, 1, background);
        Rasterizer filled(general.data(), kWide, 1);
        filled.drawPicture(item, picture, Rect(0, 0, kWide, 1), BlendMode::NORMAL);
        EXPECT_EQ(fast, general);
        // The fourth byte of each pixel is its alpha. Checked separately, because two equal
        // buffers could still share a wrong alpha.
        for (int x = 0; x < kWide; ++x) ASSERT_EQ(fast[size_t(x) * 4 + 3], 255);
    }
}

TEST_F(RasterizerTest, RowRangeLimitsClearsAndDraws)
{
    fill(kClear);
    Rasterizer target = rasterizer();
    // The end of the range is excluded: 4 to 6 means rows 4 and 5. It limits clear as well as
    // drawing.
    target.setRowRange(4, 6);
    target.clear(kBlue);
    target.drawSolid(DrawItem(), Rect(0, 0, 16, 16), kRed, BlendMode::NORMAL);
    for (int y = 0; y < kSize; ++y) EXPECT_EQ(at(3, y), y == 4 || y == 5 ? kRed : kClear) << "row " << y;
    // Replaces the earlier range, and an end past the buffer is cut to its height, so rows 10 to
    // 15 are cleared and row 9 is not.
    target.setRowRange(10, 99);
    target.clear(kGreen);
    EXPECT_EQ(at(0, 15), kGreen);
    EXPECT_EQ(at(0, 9), kClear);
}

// A frame far bigger than the texture, a degenerate transform and null inputs draw safely.
TEST_F(RasterizerTest, DegenerateInputsDrawNothingAndStayInBounds)
{
    fill(kClear);
    Rasterizer target = rasterizer();
    Renderer::Picture picture;
    picture.texture = texture(2, 2, {kRed, kRed, kRed, kRed});
    // The frame reaches far outside the 2 x 2 texture on all sides. All texels are red, so
    // whichever one a clamped read falls on, the result is the same.
    picture.rect = Rect(-50, -50, 1000, 1000);
    target.drawPicture(DrawItem(), picture, Rect(0, 0, 16, 16), BlendMode::NORMAL);
    EXPECT_EQ(at(0, 0), kRed) << "reads clamp to the texture";
    // From here to the end nothing may be drawn, so one comparison of the whole buffer after the
    // last call covers every case.
    fill(kClear);
    // A width this large does not fit an int, and converting such a float is undefined in C++, so
    // it has to be dealt with before any conversion.
    picture.rect = Rect(0, 0, 1e30f, 1);
    target.drawPicture(DrawItem(), picture, Rect(0, 0, 16, 16), BlendMode::NORMAL);
    picture.rect = Rect(0, 0, 2, 2);
    DrawItem flat;
    // Scaling x by 0 squeezes the picture to a line. Such a transform has no inverse, so pixels
    // cannot be mapped back to texels.
    flat.nodeToTarget = AffineTransform::scaling(0, 1);
    target.drawPicture(flat, picture, Rect(0, 0, 16, 16), BlendMode::NORMAL);
    target.drawSolid(DrawItem(), Rect(0, 0, -3, 4), kRed, BlendMode::NORMAL);
    // A null array with a count of 3: the count must not lead to a read.
    target.drawPoints(DrawItem(), nullptr, 3, BlendMode::NORMAL);
    picture.texture = nullptr;
    target.drawPicture(DrawItem(), picture, Rect(0, 0, 16, 16), BlendMode::NORMAL);
    EXPECT_EQ(pixels, surface(kSize, kSize, kClear));
}

} // namespace
