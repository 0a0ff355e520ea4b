/*
 * Checks the two ways of drawing a scene into an image: capturing a single node and rendering a
 * whole frame. The tests build small trees of one-colour blocks, draw them and compare pixels at
 * chosen places. The pixel helper counts rows from the bottom, as node coordinates do, while the
 * image's own data starts with the top row. A capture begins on transparent black, whereas a frame
 * is opaque and black where nothing covers it.
 */
#include "EngineFixture.h"
#include "GraphicsTestUtil.h"

#include "engine/Director.h"
#include "engine/FrameRenderer.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/NodeCapture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "engine/View.h"

#include <cmath>

using engine::AffineTransform;
using engine::Color3B;
using engine::Color4B;
using engine::Director;
using engine::FrameRenderer;
using engine::Image;
using engine::LayerColor;
using engine::Node;
using engine::NodeCapture;
using engine::Rect;
using engine::Scene;
using engine::Size;
using engine::Sprite;
using engine::TransitionScene;
using engine::Vec2;
using namespace gfxtest;

namespace {

// Clips its subtree to its own content box.
class ClipBox : public Node {
public:
    // The box is carried through the node's transform into the target's coordinates, so it follows
    // the capture scale. Returning true says that there is a clip to apply.
    bool getClipRectInTarget(const AffineTransform& nodeToTarget, Rect& clipOut) const override
    {
        clipOut = nodeToTarget.applyToRect(Rect(Vec2::ZERO, getContentSize()));
        return true;
    }
};

class CaptureTest : public harness::EngineFixture {
protected:
    // A texture of one texel scaled up to size units. With its anchor at the lower-left corner, x
    // and y give the corner of the square, and scaling grows it up and to the right.
    static Sprite* block(const Color4B& color, float x, float y, float size = 1)
    {
        Sprite* sprite = Sprite::createWithTexture(texture(1, 1, {color}));
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(x, y);
        sprite->setScale(size);
        return sprite;
    }
};

TEST_F(CaptureTest, SizeIsTheContentSizeTimesTheScaleRounded)
{
    struct Case {
        Size content;
        float scale;
        int width, height;
    };
    // Sides are rounded to the nearest pixel: 750 * 330 / 1008 is about 245.5 and gives 246, while
    // 3.49 gives 3. The width 4294967808 is 2^32 + 512, which would turn into a believable 512 if
    // it were cut to 32 bits.
    const Case cases[] = {
        {{1008, 750}, 330.0f / 1008.0f, 330, 246},
        {{10.5f, 3.49f}, 1, 11, 3},
        {{4, 4}, 0.5f, 2, 2},
        {{0, 5}, 1, 0, 0},
        {{7, 7}, 0, 0, 0},
        // Past the image limits: nothing is allocated, even where the side would wrap as an int.
        {{16385, 1}, 1, 0, 0},
        {{4294967808.0f, 1}, 1, 0, 0},
        {{1e30f, 1e30f}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(c.content);
        Image* image = NodeCapture::capture(node, c.scale);
        // Even a capture without pixels returns an image, of size 0 x 0. Null comes back for a
        // null node, as checked after the loop.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getWidth(), c.width) << c.content.width << " x " << c.scale;
        EXPECT_EQ(image->getHeight(), c.height) << c.content.height << " x " << c.scale;
    }
    EXPECT_EQ(NodeCapture::capture(nullptr), nullptr);
}

TEST_F(CaptureTest, OwnTransformIgnoredChildrenLooksApply)
{
    Node* root = Node::create();
    root->setContentSize(Size(6, 4));
    // Position, rotation, scale and visibility of the captured node have no effect on its picture.
    // Its opacity does, because it cascades to the children and halves their alpha.
    root->setPosition(50, 50);
    root->setRotation(30);
    root->setScale(3);
    root->setVisible(false);
    root->setCascadeOpacityEnabled(true);
    root->setOpacity(128);

    root->addChild(block(kRed, 0, 3));       // top-left, half through the cascade
    Sprite* tinted = block(kWhite, 4, 0, 2); // bottom-right 2 x 2, tinted green
    tinted->setColor(Color3B(0, 255, 0));
    root->addChild(tinted);
    Sprite* hidden = block(kBlue, 2, 2);
    hidden->setVisible(false);
    root->addChild(hidden);

    Image* image = NodeCapture::capture(root, 1);
    ASSERT_EQ(image->getWidth(), 6);
    // Reads the first four bytes directly, without the pixel helper, to pin down both the row
    // order and the channel order.
    EXPECT_EQ(Color4B(image->getData()[0], image->getData()[1], image->getData()[2], image->getData()[3]),
              Color4B(255, 0, 0, 128))
        << "rows top-first: the first pixel is the top-left one";
    // The tinted block covers x 4 to 6 and y 0 to 2, so pixels (5, 0) and (4, 1) are two of its
    // four.
    EXPECT_EQ(pixel(*image, 5, 0), Color4B(0, 255, 0, 128));
    EXPECT_EQ(pixel(*image, 4, 1), Color4B(0, 255, 0, 128));
    EXPECT_EQ(pixel(*image, 2, 2), kClear) << "hidden children draw nothing";
    EXPECT_EQ(pixel(*image, 3, 0), kClear) << "onto transparent black";

    Image* doubled = NodeCapture::capture(root, 2);
    EXPECT_EQ(doubled->getWidth(), 12);
    // At double scale the red unit square at (0, 3) covers x 0 to 2 and y 6 to 8, so column 1 is
    // red and column 2 is clear.
    EXPECT_EQ(pixel(*doubled, 1, 7), Color4B(255, 0, 0, 128));
    EXPECT_EQ(pixel(*doubled, 2, 7), kClear);
}

TEST_F(CaptureTest, ClippingAndGlobalZOrderApply)
{
    Node* root = Node::create();
    root->setContentSize(Size(4, 1));
    ClipBox* clip = new ClipBox();
    clip->autorelease();
    clip->setContentSize(Size(2, 1));
    // The block is 4 wide and would fill the root, so the clear pixel at x = 2 is due to the clip
    // box of width 2.
    clip->addChild(block(kRed, 0, 0, 4));
    root->addChild(clip);
    Image* clipped = NodeCapture::capture(root);
    EXPECT_EQ(pixel(*clipped, 1, 0), kRed);
    EXPECT_EQ(pixel(*clipped, 2, 0), kClear);

    // Local order would draw green over red; the red block's global z puts it last.
    Node* stack = Node::create();
    stack->setContentSize(Size(1, 1));
    Sprite* red = block(kRed, 0, 0);
    red->setGlobalZOrder(1);
    stack->addChild(red, -5);
    stack->addChild(block(kGreen, 0, 0), 5);
    EXPECT_EQ(pixel(*NodeCapture::capture(stack), 0, 0), kRed);
    // With equal global orders the local ones decide: red at -5 is drawn first and green at 5
    // covers it.
    red->setGlobalZOrder(0);
    EXPECT_EQ(pixel(*NodeCapture::capture(stack), 0, 0), kGreen);
}

TEST_F(CaptureTest, FrameShowsTheRunningSceneScaledToTheFrame)
{
    engine::View* view = engine::View::createWithFrameSize("test", Size(667, 375));
    // A design width of 1334 on a frame of 667 gives a scale of one half, so the 667 x 375 layer
    // below comes out as 333.5 x 187.5 frame pixels.
    view->setDesignResolutionSize(1334, 750, engine::ResolutionPolicy::FIXED_WIDTH);
    Director::getInstance()->setView(view);
    EXPECT_EQ(FrameRenderer::getFrameSize(), Size(667, 375));

    Image* empty = FrameRenderer::render();
    EXPECT_EQ(pixel(*empty, 10, 10), kBlack) << "nothing running: opaque black";

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 667, 375));
    runScene(scene);
    Image* frame = FrameRenderer::render();
    ASSERT_EQ(frame->getWidth(), 667);
    ASSERT_EQ(frame->getHeight(), 375);
    EXPECT_FALSE(frame->hasAlpha());
    // The layer covers [0, 333.5) x [0, 187.5) of the frame.
    EXPECT_EQ(pixel(*frame, 0, 0), kRed);
    EXPECT_EQ(pixel(*frame, 332, 186), kRed);
    // Pixel 333 has its centre at 333.5, exactly on the layer's open edge, and so stays black. Row
    // 187 does the same vertically.
    EXPECT_EQ(pixel(*frame, 333, 186), kBlack);
    EXPECT_EQ(pixel(*frame, 332, 187), kBlack);
}

TEST_F(CaptureTest, FadeTransitionsOverlayTheirColour)
{
    Scene* outgoing = Scene::create();
    // The outgoing scene is empty, so the first half of the fade shows the overlay on black.
    runScene(outgoing);
    Scene* incoming = Scene::create();
    incoming->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    Director::getInstance()->replaceScene(TransitionScene::createFade(1.0f, incoming, Color3B::WHITE));

    struct Stage {
        float progress;
        Color4B centre;
    };
    // Overlay alpha 1 - |2p - 1|: 0.5 at a quarter over black, full white at half, then half
    // white over the incoming red.
    const Stage stages[] = {{0.25f, {128, 128, 128, 255}}, {0.5f, {255, 255, 255, 255}}, {0.75f, {255, 128, 128, 255}}};
    for (const Stage& stage : stages) {
        // Each step is a quarter of the one-second fade. The first one also takes up the pending
        // replacement and still counts as a full quarter.
        h.step(1, 0.25f);
        TransitionScene* transition = Director::getInstance()->getRunningTransition();
        ASSERT_NE(transition, nullptr);
        ASSERT_NEAR(transition->getProgress(), stage.progress, 1e-5);
        Image* frame = FrameRenderer::render(40, 20);
        // At 0.75 the white overlay has alpha 0.5 over red: red stays 255, and green and blue rise
        // from 0 to 128.
        EXPECT_EQ(pixel(*frame, 20, 10), stage.centre) << "progress " << stage.progress;
    }
    // The fourth quarter completes the fade, after which the incoming scene is drawn without an
    // overlay.
    h.step(1, 0.25f);
    EXPECT_EQ(Director::getInstance()->getRunningTransition(), nullptr);
    EXPECT_EQ(pixel(*FrameRenderer::render(40, 20), 20, 10), kRed);
}

} // namespace
