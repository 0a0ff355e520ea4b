/*
 * Renders a progress timer over a plain white square and compares, pixel by pixel, which part is
 * revealed. Each test sets percentage, type, midpoint or rotation on the timer, then captures the
 * holder node around it and hands expectDrawn a predicate that says where pixels should be.
 * Capturing the holder and not the timer keeps the timer's own position and rotation in the
 * picture. Coordinates count from the bottom-left, so larger y is higher up.
 */
#include "EngineFixture.h"
#include "FontFixture.h"

#include "engine/Image.h"
#include "engine/NodeCapture.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::Color4B;
using engine::ProgressTimer;
using engine::Size;
using engine::Vec2;

namespace {

// Even, so the centre falls between pixels and the quarters split without a remainder. The bar
// test also counts on 30 % being a whole number of columns.
constexpr int kSide = 20;

// A timer over an opaque white 20 x 20 sprite, drawn inside a holder of the same size so that
// captures show the timer with its own transform.
class ProgressTimerTest : public harness::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Four bytes per pixel, all 255: opaque white, so alpha tells revealed from hidden and a
        // tint shows unchanged.
        std::vector<uint8_t> white(size_t(kSide) * kSide * 4, 255);
        engine::Image* image = engine::Image::createWithRawData(white.data(), white.size(), kSide, kSide);
        timer = ProgressTimer::create(engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image)));
        holder = engine::Node::create();
        holder->setContentSize(Size(kSide, kSide));
        holder->addChild(timer);
        // The timer is anchored at its middle, so this position makes it cover the holder exactly.
        timer->setPosition(kSide / 2.0f, kSide / 2.0f);
    }

    // Pixels (x, y) from the bottom-left that the capture shows drawn, checked against `drawn`.
    void expectDrawn(const std::function<bool(int x, int y)>& drawn) const
    {
        engine::RefPtr<engine::Image> shot = engine::NodeCapture::capture(holder);
        // A failed ASSERT leaves this helper, not the calling test. It also keeps the loops below
        // from comparing against a picture of the wrong width.
        ASSERT_EQ(shot->getWidth(), kSide);
        // Mismatches are counted so that a wrong shape gives one failure and not up to 400.
        int wrong = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if ((fontfixture::pixel(*shot, x, y).a != 0) != drawn(x, y)) ++wrong;
        EXPECT_EQ(wrong, 0);
    }

    ProgressTimer* timer = nullptr;
    engine::Node* holder = nullptr;
};

TEST_F(ProgressTimerTest, IsANodeOfTheSpritesSizeStartingRadialAtZero)
{
    EXPECT_EQ(timer->getContentSize(), Size(kSide, kSide));
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_EQ(timer->getMidpoint(), Vec2(0.5f, 0.5f));
    expectDrawn([](int, int) { return false; });

    // A timer without a sprite is still a usable node: it has no size, accepts a percentage and
    // captures as an empty picture.
    ProgressTimer* empty = ProgressTimer::create(nullptr);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    empty->setPercentage(50);
    EXPECT_EQ(engine::NodeCapture::capture(empty)->getWidth(), 0);
}

TEST_F(ProgressTimerTest, PercentageIsClampedTo0Through100)
{
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through; it has to end up as 0.
    const std::vector<std::pair<float, float>> cases = {{-5, 0},    {0, 0},     {42.5f, 42.5f},
                                                        {100, 100}, {150, 100}, {std::nanf(""), 0}};
    for (const auto& [given, kept] : cases) {
        timer->setPercentage(given);
        EXPECT_EQ(timer->getPercentage(), kept) << given;
    }
}

TEST_F(ProgressTimerTest, RadialRevealsClockwiseFromTwelveOClock)
{
    struct Case {
        float percentage;
        std::function<bool(int x, int y)> drawn;
    };
    constexpr int m = kSide / 2;
    // A quarter of the percentage range is 90 degrees, so 25 shows the top-right quarter and 50
    // the right half. At 12.5 the edge runs through the centres of the diagonal pixels, and the
    // strict comparison expects those to stay hidden.
    const Case cases[] = {
        {25, [](int x, int y) { return x >= m && y >= m; }},
        {50, [](int x, int) { return x >= m; }},
        {75, [](int x, int y) { return x >= m || y < m; }},
        {100, [](int, int) { return true; }},
        // 12.5 %: the first 45 degrees, the pixels of the top-right quarter above the diagonal.
        {12.5f, [](int x, int y) { return x >= m && y >= m && (x - m) < (y - m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        timer->setPercentage(c.percentage);
        expectDrawn(c.drawn);
    }
}

TEST_F(ProgressTimerTest, MidpointMovesTheRadialCentre)
{
    // Seen from the bottom-left corner the whole sprite lies within the first 90 degrees clockwise
    // from straight up, so 25 % shows all of it. From the bottom-right corner it lies in the last
    // 90 degrees, and the same percentage shows nothing.
    timer->setMidpoint(Vec2(0, 0));
    timer->setPercentage(25);
    expectDrawn([](int, int) { return true; });
    timer->setMidpoint(Vec2(1, 0));
    expectDrawn([](int, int) { return false; });
}

TEST_F(ProgressTimerTest, RotationTurnsTheRevealedPart)
{
    // The reveal happens in the timer's own space: the top-right quarter is uncovered there, and
    // the half turn carries it to the bottom-left.
    timer->setRotation(180);
    timer->setPercentage(25);
    expectDrawn([](int x, int y) { return x < kSide / 2 && y < kSide / 2; });
}

TEST_F(ProgressTimerTest, BarFillsAlongItsChangeRate)
{
    timer->setType(ProgressTimer::Type::BAR);
    // 30 % of 20 is 6, filled from the left edge; with a change rate of (0, 1) the same 6 rows
    // fill from the bottom.
    timer->setPercentage(30);
    expectDrawn([](int x, int) { return x < 6; });
    timer->setBarChangeRate(Vec2(0, 1));
    expectDrawn([](int, int y) { return y < 6; });
    timer->setPercentage(100);
    expectDrawn([](int, int) { return true; });
}

TEST_F(ProgressTimerTest, OpacityAndColourApplyLikeAnyNode)
{
    timer->setPercentage(100);
    timer->setOpacity(128);
    timer->setColor(engine::Color3B(255, 0, 0));
    engine::RefPtr<engine::Image> shot = engine::NodeCapture::capture(holder);
    // The colour keeps its full 255 beside an alpha of 128, so captured pixels are not multiplied
    // by their alpha.
    EXPECT_EQ(fontfixture::pixel(*shot, 3, 3), Color4B(255, 0, 0, 128));
}

} // namespace
