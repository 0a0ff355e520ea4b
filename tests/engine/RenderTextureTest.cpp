/*
 * Draws nodes into off-screen canvases and reads the pixels back, directly, as an image, or by
 * capturing the canvas as a node. Drawing has to happen between begin and end; calls out of that
 * order are logged and have no effect. Canvases can be open inside one another, each keeping its
 * own pixels. getPixel counts rows from the bottom, while the bytes of an image start with the top
 * row.
 */
#include "EngineFixture.h"
#include "GraphicsTestUtil.h"

#include "engine/DrawNode.h"
#include "engine/Image.h"
#include "engine/NodeCapture.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Image;
using engine::Node;
using engine::NodeCapture;
using engine::RenderTexture;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using namespace gfxtest;

namespace {

class RenderTextureTest : public harness::EngineFixture {
protected:
    // A point of size 2 at whole coordinates covers the pixels just below and left of them too: a
    // dot at (1, 1) fills columns and rows 0 and 1. That is why tests read one less than the
    // position they pass.
    static DrawNode* dotAt(float x, float y, const Color4F& color)
    {
        DrawNode* dots = DrawNode::create();
        dots->drawPoint(Vec2(x, y), 2, color);
        return dots;
    }
};

TEST_F(RenderTextureTest, StartsTransparentAndReadsBottomLeft)
{
    RenderTexture* canvas = RenderTexture::create(4, 3);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getContentSize(), Size(4, 3));
    EXPECT_EQ(canvas->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(canvas->getPixel(0, 0), kClear);
    // Clearing works outside begin and end, unlike drawNode.
    canvas->clear(Color4F(0, 0, 1, 1));
    canvas->begin();
    canvas->drawNode(dotAt(1, 1, Color4F(1, 0, 0, 1)));
    canvas->end();
    EXPECT_EQ(canvas->getPixel(0, 0), kRed);
    EXPECT_EQ(canvas->getPixel(3, 2), kBlue);
    // Reading past the edge gives transparent black, also for negative coordinates.
    EXPECT_EQ(canvas->getPixel(4, 0), kClear) << "outside";
    EXPECT_EQ(canvas->getPixel(0, -1), kClear);

    Image* image = canvas->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 4);
    EXPECT_EQ(image->getHeight(), 3);
    // Byte 32 is two rows of four pixels of four bytes, so the first pixel of the third and last
    // row.
    EXPECT_EQ(Color4B(image->getData()[32], image->getData()[33], image->getData()[34], image->getData()[35]), kRed)
        << "the bottom row is the last in the image";
    EXPECT_EQ(image->getReferenceCount(), 1u);
    // newImage hands its single reference to the caller, who has to release it.
    image->release();
}

TEST_F(RenderTextureTest, DrawsOnlyBetweenBeginAndEnd)
{
    RenderTexture* canvas = RenderTexture::create(4, 4);
    DrawNode* dots = dotAt(2, 2, Color4F(1, 0, 0, 1));
    canvas->drawNode(dots);
    EXPECT_TRUE(h.logged("RenderTexture::drawNode outside begin/end"));
    EXPECT_EQ(canvas->getPixel(1, 1), kClear);
    canvas->begin();
    EXPECT_TRUE(canvas->isDrawing());
    // A second begin is logged but does not nest: the one end further down is enough to stop
    // drawing, and another end is reported as unmatched.
    canvas->begin();
    EXPECT_TRUE(h.logged("RenderTexture::begin: already drawing"));
    dots->setVisible(false);
    canvas->drawNode(dots);
    EXPECT_EQ(canvas->getPixel(1, 1), kClear) << "hidden nodes draw nothing";
    canvas->end();
    EXPECT_FALSE(canvas->isDrawing());
    canvas->end();
    EXPECT_TRUE(h.logged("RenderTexture::end without begin"));
}

TEST_F(RenderTextureTest, NestedTargetsEachKeepTheirOwnDrawing)
{
    RenderTexture* outer = RenderTexture::create(4, 4);
    RenderTexture* inner = RenderTexture::create(4, 4);
    outer->begin();
    outer->drawNode(dotAt(1, 1, Color4F(1, 0, 0, 1)));
    // Opened while the outer canvas is still drawing. Ending it must bring the outer one back as
    // it was, so that the blue dot lands there beside the red one.
    inner->begin();
    inner->drawNode(dotAt(3, 3, Color4F(0, 1, 0, 1)));
    // A capture in the middle is a target of its own.
    Image* captured = NodeCapture::capture(inner);
    inner->end();
    outer->drawNode(dotAt(3, 1, Color4F(0, 0, 1, 1)));
    outer->end();

    EXPECT_EQ(outer->getPixel(0, 0), kRed);
    EXPECT_EQ(outer->getPixel(2, 0), kBlue);
    EXPECT_EQ(outer->getPixel(2, 2), kClear);
    EXPECT_EQ(inner->getPixel(2, 2), kGreen);
    EXPECT_EQ(inner->getPixel(0, 0), kClear);
    EXPECT_EQ(pixel(*captured, 3, 3), kGreen);
    // Matches any message about end, so it also shows that begin and end stayed paired through the
    // nesting and the capture.
    EXPECT_FALSE(h.logged("RenderTexture::end"));
}

TEST_F(RenderTextureTest, SpritesDrawWithTheirOwnTransformAndTheCanvasDrawsLikeASprite)
{
    RenderTexture* canvas = RenderTexture::create(6, 4);
    Sprite* sprite = Sprite::createWithTexture(texture(1, 1, {kRed}));
    // One texel scaled by 2 around (3, 2) covers columns 2 and 3 and rows 1 and 2.
    sprite->setPosition(3, 2);
    sprite->setScale(2);
    canvas->begin();
    canvas->drawNode(sprite);
    canvas->end();
    EXPECT_EQ(canvas->getPixel(2, 1), kRed);
    EXPECT_EQ(canvas->getPixel(3, 2), kRed);
    EXPECT_EQ(canvas->getPixel(4, 2), kClear);

    // With blending off the sprite's texels replace the canvas's, alpha included.
    Sprite* eraser = Sprite::createWithTexture(texture(1, 1, {Color4B(0, 0, 255, 0)}));
    // Anchored at its corner, the unscaled eraser covers exactly pixel (2, 2).
    eraser->setAnchorPoint(Vec2::ZERO);
    eraser->setPosition(2, 2);
    eraser->setBlendMode(engine::BlendMode::OFF);
    canvas->begin();
    canvas->drawNode(eraser);
    canvas->end();
    EXPECT_EQ(canvas->getPixel(2, 2), Color4B(0, 0, 255, 0));
    EXPECT_EQ(canvas->getPixel(3, 2), kRed);

    Node* parent = Node::create();
    parent->setContentSize(Size(8, 4));
    // The 6-wide canvas is centred at x 4, so it takes columns 1 to 6 of the parent. Mirrored,
    // canvas column 2 shows at 4, column 3 at 3, and the clear column 1 at 5.
    canvas->setPosition(4, 2);
    canvas->setScaleX(-1);
    parent->addChild(canvas);
    Image* shot = NodeCapture::capture(parent);
    // Mirrored by the node's scale: canvas column c lands at 6 - c.
    EXPECT_EQ(pixel(*shot, 4, 1), kRed);
    EXPECT_EQ(pixel(*shot, 3, 2), kRed);
    EXPECT_EQ(pixel(*shot, 5, 2), kClear);
}

TEST_F(RenderTextureTest, EmptyCanvasesAreSafe)
{
    // Negative and zero sizes both become an empty canvas and not a null pointer. The begin, draw
    // and end calls still work on it, and its image has no bytes.
    RenderTexture* canvas = RenderTexture::create(-3, 0);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getContentSize(), Size::ZERO);
    canvas->beginWithClear(1, 0, 0, 1);
    canvas->drawNode(dotAt(0, 0, Color4F(1, 0, 0, 1)));
    canvas->end();
    EXPECT_EQ(canvas->getPixel(0, 0), kClear);
    Image* image = canvas->newImage();
    EXPECT_EQ(image->getDataLen(), 0u);
    image->release();
}

TEST_F(RenderTextureTest, CanvasesPastTheImageLimitsAreRefusedWithoutThrowing)
{
    struct Case {
        int width, height;
        bool made;
    };
    // The limits apply to each side and to the area. 16385 is one past the longest side, and 16384
    // x 4097 fails on area though both sides are allowed. 2 to the 20th squared is 2 to the 40th,
    // which would overflow a 32-bit product. A width of 0 is accepted beside a huge height because
    // no pixels are needed.
    const Case cases[] = {
        {1 << 20, 1 << 20, false}, {16385, 1, false}, {16384, 4097, false}, {16384, 1, true}, {0, 1 << 30, true},
    };
    for (const Case& c : cases) {
        // Cleared for each row, or the message from an earlier refusal would count against a later
        // canvas that was made.
        h.clearLog();
        RenderTexture* canvas = RenderTexture::create(c.width, c.height);
        EXPECT_EQ(canvas != nullptr, c.made) << c.width << " x " << c.height;
        EXPECT_EQ(h.logged("is too large"), !c.made) << c.width << " x " << c.height;
    }
}

} // namespace
