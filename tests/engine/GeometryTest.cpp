/*
 * Checks the engine's rectangle, colour and affine transform arithmetic, mostly through tables of
 * named cases that run as separate tests. Rectangles count their edges as inside, colour floats
 * are rounded and clamped to bytes, and rotations run clockwise with y pointing up. Nothing here
 * needs a running engine or shares changing state.
 */
#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using engine::AffineTransform;
using engine::Color4B;
using engine::Color4F;
using engine::Rect;
using engine::Vec2;

namespace {

// Covers x from 0 to 10 and y from 0 to 5; the points and rectangles in the tables below are
// placed against these edges.
const Rect kBox(0, 0, 10, 5);

struct PointCase {
    const char* name;
    Vec2 point;
    bool inside;
};

// googletest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of raw bytes.
void PrintTo(const PointCase& c, std::ostream* out) { *out << c.name; }

class RectContainsTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(RectContainsTest, EveryEdgeAndCornerIsInside)
{
    EXPECT_EQ(kBox.containsPoint(GetParam().point), GetParam().inside);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Points, RectContainsTest,
    ::testing::Values(PointCase{"Centre", {5, 2.5f}, true}, PointCase{"BottomLeftCorner", {0, 0}, true},
                      PointCase{"TopRightCorner", {10, 5}, true}, PointCase{"LeftEdge", {0, 3}, true},
                      PointCase{"TopEdge", {4, 5}, true}, PointCase{"JustRight", {10.01f, 2}, false},
                      PointCase{"JustBelow", {5, -0.01f}, false}, PointCase{"JustAbove", {5, 5.01f}, false}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

struct OverlapCase {
    const char* name;
    Rect other;
    bool intersects;
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class RectIntersectsTest : public ::testing::TestWithParam<OverlapCase> {};

// Asked in both directions, because a test written from one rectangle's side could miss a case
// such as one lying inside the other.
TEST_P(RectIntersectsTest, TouchingRectanglesIntersectBothWays)
{
    EXPECT_EQ(kBox.intersectsRect(GetParam().other), GetParam().intersects);
    EXPECT_EQ(GetParam().other.intersectsRect(kBox), GetParam().intersects);
}

// Shared edges and even a single shared corner count. In GapBelow the top edge is at -3 + 2.99 =
// -0.01, just under the box.
INSTANTIATE_TEST_SUITE_P(Rects, RectIntersectsTest,
                         ::testing::Values(OverlapCase{"Overlapping", {5, 2, 10, 10}, true},
                                           OverlapCase{"Inside", {2, 1, 1, 1}, true},
                                           OverlapCase{"SharedRightEdge", {10, 0, 3, 5}, true},
                                           OverlapCase{"SharedTopEdge", {0, 5, 10, 1}, true},
                                           OverlapCase{"SharedCornerOnly", {10, 5, 2, 2}, true},
                                           OverlapCase{"GapToTheRight", {10.01f, 0, 3, 5}, false},
                                           OverlapCase{"GapBelow", {0, -3, 10, 2.99f}, false}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(RectTest, UnionHoldsBothAndMinMidMaxFollowTheOrigin)
{
    // The union runs from the smaller minimum to the larger maximum: x from -2 to 10 gives width
    // 12, y from 0 to 8 + 1 = 9 gives height 9.
    Rect both = kBox.unionWithRect(Rect(-2, 8, 1, 1));
    EXPECT_EQ(both, Rect(-2, 0, 12, 9));
    EXPECT_EQ(Rect(1, 2, 4, 6).getMidX(), 3);
    // The origin counts: 2 + 6 / 2 = 5, not 3.
    EXPECT_EQ(Rect(1, 2, 4, 6).getMidY(), 5);
    EXPECT_EQ(Rect(1, 2, 4, 6).getMaxY(), 8);
}

struct ByteCase {
    const char* name;
    float value;
    uint8_t byte;
};

void PrintTo(const ByteCase& c, std::ostream* out) { *out << c.name; }

class ColorByteTest : public ::testing::TestWithParam<ByteCase> {};

// Scaled by 255 and then rounded: 0.5 gives 127.5 and so 128, 0.25 gives 63.75 and so 64. Values
// outside 0 to 1 stop at 0 or 255, and NaN becomes 0.
TEST_P(ColorByteTest, RoundsHalfAwayFromZeroAndClamps)
{
    EXPECT_EQ(engine::colorFloatToByte(GetParam().value), GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(Values, ColorByteTest,
                         ::testing::Values(ByteCase{"Zero", 0, 0}, ByteCase{"One", 1, 255},
                                           ByteCase{"HalfRoundsUp", 0.5f, 128},
                                           ByteCase{"ThreeQuartersOfAStepRoundsUp", 0.25f, 64},
                                           ByteCase{"Negative", -0.2f, 0}, ByteCase{"AboveOne", 1.7f, 255},
                                           ByteCase{"NotANumber", std::nanf(""), 0}),
                         [](const ::testing::TestParamInfo<ByteCase>& info) { return std::string(info.param.name); });

TEST(ColorTest, FloatColoursConvertToBytesChannelByChannel)
{
    EXPECT_EQ(Color4B(Color4F(0.5f, 0.25f, 1.2f, -1)), Color4B(128, 64, 255, 0));
    Color4F back(Color4B(255, 0, 51, 255));
    // 51 / 255 = 0.2, compared with a tolerance as 0.2 has no exact float.
    EXPECT_FLOAT_EQ(back.b, 0.2f);
}

TEST(AffineTransformTest, RotationIsClockwiseAndTheInverseUndoesTheTransform)
{
    // A quarter turn clockwise takes the x axis to negative y. Sine and cosine leave small
    // remainders, hence the tolerance.
    Vec2 turned = AffineTransform::rotationClockwise(90).apply(Vec2(1, 0));
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, -1, 1e-6);
    // The uneven scale does not commute with the rotation, so an inverse that undid the parts in
    // the wrong order would miss the starting point.
    AffineTransform t =
        AffineTransform::translation(3, 4) * AffineTransform::rotationClockwise(30) * AffineTransform::scaling(2, 0.5f);
    Vec2 back = t.inverse().apply(t.apply(Vec2(7, -2)));
    EXPECT_NEAR(back.x, 7, 1e-4);
    EXPECT_NEAR(back.y, -2, 1e-4);
}

} // namespace
