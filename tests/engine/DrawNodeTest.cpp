/*
 * Checks that points added to a DrawNode are stored compactly, cover the expected pixels, and
 * honour the blend mode and the node's own transform. The pixel tests share one path: fill a
 * DrawNode, draw it into a RenderTexture between begin and end, then read the pixels back once the
 * pass is closed.
 */
#include "EngineFixture.h"
#include "GraphicsTestUtil.h"

#include "engine/DrawNode.h"
#include "engine/RenderTexture.h"

using engine::BlendMode;
using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Node;
using engine::RenderTexture;
using engine::Vec2;
using namespace gfxtest;

namespace {

class DrawNodeTest : public harness::EngineFixture {};

TEST_F(DrawNodeTest, CollectsCompactPointsUntilCleared)
{
    DrawNode* dots = DrawNode::create();
    ASSERT_NE(dots, nullptr);
    EXPECT_FLOAT_EQ(dots->getLineWidth(), 2);
    EXPECT_EQ(dots->getBlendMode(), BlendMode::NORMAL);
    // Channels are scaled to bytes and rounded: 0.5 x 255 = 127.5 gives 128, and 0.25 x 255 =
    // 63.75 gives 64.
    dots->drawPoint(Vec2(3, 4), 2, Color4F(1, 0.5f, 0, 0.25f));
    dots->drawPoint(Vec2(5, 6), 2, Color4F(2, -1, 0, 1));
    ASSERT_EQ(dots->getPointCount(), 2u);
    const auto& first = dots->getPoints()[0];
    EXPECT_EQ(Color4B(first.r, first.g, first.b, first.a), Color4B(255, 128, 0, 64)) << "round(c x 255)";
    const auto& second = dots->getPoints()[1];
    EXPECT_EQ(Color4B(second.r, second.g, second.b, second.a), Color4B(255, 0, 0, 255)) << "clamped";
    EXPECT_LE(sizeof(first), 16u);
    dots->clear();
    EXPECT_EQ(dots->getPointCount(), 0u);
}

// The paint flow: size-2 dots with blending off, drawn into a canvas in one pass, replace the
// canvas pixels outright; a transparent colour makes them transparent.
TEST_F(DrawNodeTest, BlendingOffReplacesCanvasPixels)
{
    RenderTexture* canvas = RenderTexture::create(8, 8);
    canvas->clear(1, 1, 1, 1);
    DrawNode* dots = DrawNode::create();
    dots->setBlendMode(BlendMode::OFF);
    dots->drawPoint(Vec2(2, 2), 2, Color4F(1, 1, 1, 0));
    dots->drawPoint(Vec2(6, 6), 2, Color4F(1, 0, 0, 0.5f));
    canvas->begin();
    canvas->drawNode(dots);
    canvas->end();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            Color4B expected = kWhite;
            // A point is centred on its position, so size 2 at (2, 2) spans 1 to 3 and fills
            // pixels 1 and 2 on both axes.
            if (x >= 1 && x <= 2 && y >= 1 && y <= 2) expected = Color4B(255, 255, 255, 0);
            if (x >= 5 && x <= 6 && y >= 5 && y <= 6) expected = Color4B(255, 0, 0, 128);
            EXPECT_EQ(canvas->getPixel(x, y), expected) << x << ", " << y;
        }
    }
}

TEST_F(DrawNodeTest, LargeFillsCoverEveryPixelOnce)
{
    RenderTexture* canvas = RenderTexture::create(300, 200);
    DrawNode* dots = DrawNode::create();
    dots->setBlendMode(BlendMode::OFF);
    // Both bounds are inclusive, so 301 x 201 = 60501 overlapping points go into a single drawNode
    // call. The outermost ones hang half outside the canvas.
    for (int y = 0; y <= 200; ++y)
        for (int x = 0; x <= 300; ++x) dots->drawPoint(Vec2(float(x), float(y)), 2, Color4F(0, 0, 1, 1));
    canvas->begin();
    canvas->drawNode(dots);
    canvas->end();
    size_t blue = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) blue += canvas->getPixel(x, y) == kBlue;
    EXPECT_EQ(blue, 300u * 200u);
}

TEST_F(DrawNodeTest, DrawsUnderItsOwnTransform)
{
    RenderTexture* canvas = RenderTexture::create(8, 8);
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    DrawNode* dots = DrawNode::create();
    parent->addChild(dots);
    dots->setPosition(3, 0);
    // In its own space the point fills pixels 0 and 1; the node's x of 3 moves that to 3 and 4.
    // Adding the parent's 100 would push it off the canvas.
    dots->drawPoint(Vec2(1, 1), 2, Color4F(0, 1, 0, 1));
    canvas->begin();
    canvas->drawNode(dots);
    canvas->end();
    EXPECT_EQ(canvas->getPixel(3, 0), kGreen) << "node-to-parent only: the parent's place does not count";
    EXPECT_EQ(canvas->getPixel(4, 1), kGreen);
    EXPECT_EQ(canvas->getPixel(2, 0), kClear);
}

} // namespace
