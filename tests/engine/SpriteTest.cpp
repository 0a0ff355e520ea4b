/*
 * Checks how a sprite takes on, measures, draws, mirrors and animates its picture. The tests build
 * sprites from textures a few pixels wide in pure colours. Where the drawn result matters, they
 * render the node with NodeCapture and compare the pixels as a short string of letters, so
 * "rg/bw/" is red and green above blue and white. Pictures that cannot be found are checked
 * through the captured log as well as the sprite's state. The animation test moves time forward in
 * chosen steps with h.step.
 */
#include "EngineFixture.h"
#include "GraphicsTestUtil.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/NodeCapture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <string>
#include <vector>

using engine::Animate;
using engine::Animation;
using engine::Color4B;
using engine::Image;
using engine::Node;
using engine::NodeCapture;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Texture2D;
using engine::Vec2;
using namespace gfxtest;

namespace {

class SpriteTest : public harness::EngineFixture {
protected:
    // 2 x 2: red green / blue white.
    Texture2D* quad() { return texture(2, 2, {kRed, kGreen, kBlue, kWhite}); }
    // The captured colours, rows from the top, as letters (r g b w, . for clear).
    static std::string letters(const Image& image)
    {
        std::string out;
        // Image rows count from the bottom, so y runs downwards to put the top row first. An image
        // without rows gives an empty string.
        for (int y = image.getHeight() - 1; y >= 0; --y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                Color4B c = pixel(image, x, y);
                // The match is exact, so a blended or filtered pixel becomes '?' and fails the
                // comparison instead of passing as its nearest colour.
                out += c == kRed     ? 'r'
                       : c == kGreen ? 'g'
                       : c == kBlue  ? 'b'
                       : c == kWhite ? 'w'
                       : c == kClear ? '.'
                                     : '?';
            }
            out += '/';
        }
        return out;
    }
    static std::string shot(Node* node) { return letters(*NodeCapture::capture(node)); }
};

TEST_F(SpriteTest, MissingPicturesGiveEmptySpritesThatStillWork)
{
    Sprite* fromFile = Sprite::create("images/missing.png");
    Sprite* fromFrame = Sprite::createWithSpriteFrameName("missing_frame.png");
    // A missing file, a missing frame name and no picture at all must end in the same empty state.
    for (Sprite* sprite : {fromFile, fromFrame, Sprite::create()}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
        EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
        EXPECT_EQ(sprite->getTextureKey(), "");
        EXPECT_EQ(sprite->getTextureRect(), Rect::ZERO);
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(sprite->getDescription(), "Sprite");
        sprite->addChild(Node::create());
        EXPECT_EQ(sprite->getChildrenCount(), 1u);
    }
    // Counting the lines, not just finding one, shows that a failed load is reported once and that
    // the getters above add no repeats.
    EXPECT_EQ(h.logCount("missing asset: images/missing.png"), 1u);
    EXPECT_EQ(h.logCount("missing asset: missing_frame.png"), 1u);
    EXPECT_EQ(NodeCapture::capture(fromFile)->getDataLen(), 0u);
    // Plain construction, as subclasses that never run init get it.
    Sprite plain;
    // The constructor alone must centre the anchor, because no create function has run on this
    // object.
    EXPECT_EQ(plain.getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(plain.isCascadeOpacityEnabled());
}

TEST_F(SpriteTest, ChangingThePictureAdoptsItsSize)
{
    Sprite* sprite = Sprite::createWithTexture(quad());
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
    sprite->setTexture(texture(3, 1, {kRed, kRed, kRed}));
    EXPECT_EQ(sprite->getContentSize(), Size(3, 1));
    // The rect takes the right-hand column of the quad, green above white, which gives "g/w/".
    sprite->setSpriteFrame(SpriteFrame::createWithTexture(quad(), Rect(1, 0, 1, 2)));
    EXPECT_EQ(sprite->getContentSize(), Size(1, 2));
    EXPECT_EQ(sprite->getTextureRect(), Rect(1, 0, 1, 2));
    EXPECT_EQ(shot(sprite), "g/w/");
    sprite->setTexture("images/missing.png");
    sprite->setSpriteFrame("missing_frame.png");
    EXPECT_EQ(sprite->getContentSize(), Size(1, 2)) << "a missing picture keeps the current one";
    EXPECT_TRUE(h.logged("missing asset: missing_frame.png"));
    // The cast picks the pointer overload, as setTexture also takes a path. Unlike a missing name,
    // a null texture does clear the picture.
    sprite->setTexture(static_cast<Texture2D*>(nullptr));
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
}

TEST_F(SpriteTest, TextureRectsAndCachedKeys)
{
    // The image enters the cache under the path first, so the sprite below finds it by key without
    // a file of that name. 16 is the byte count: 4 pixels of 4 bytes.
    Texture2D* cached = engine::TextureCache::getInstance()->addImage(
        Image::createWithRawData(rgba({kRed, kGreen, kBlue, kWhite}).data(), 16, 2, 2), "images/quad.png");
    // Texture rects count y from the top, so y = 1 is the lower row, blue and white.
    Sprite* part = Sprite::create("images/quad.png", Rect(0, 1, 2, 1));
    EXPECT_EQ(part->getTexture(), cached);
    EXPECT_EQ(part->getTextureKey(), "images/quad.png");
    EXPECT_EQ(part->getContentSize(), Size(2, 1));
    EXPECT_EQ(shot(part), "bw/");
}

TEST_F(SpriteTest, SettingTheContentSizeStretchesThePicture)
{
    Sprite* sprite = Sprite::createWithTexture(quad());
    sprite->setContentSize(Size(4, 2));
    EXPECT_EQ(shot(sprite), "rrgg/bbww/");
    // A 1 x 1 piece of a 2 x 2 original, its centre moved by (-0.5, 0.5) from the box centre (1,
    // 1) to (0.5, 1.5): the top left pixel. At 4 x 4 both piece and offset double, so it fills the
    // top left 2 x 2 block.
    Sprite* trimmed = Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(quad(), Rect(0, 0, 1, 1), false, Vec2(-0.5f, 0.5f), Size(2, 2)));
    EXPECT_EQ(shot(trimmed), "r./../");
    trimmed->setContentSize(Size(4, 4));
    EXPECT_EQ(shot(trimmed), "rr../rr../..../..../");
}

// Flips mirror the picture inside the content box; geometry, children and scale stay.
TEST_F(SpriteTest, FlipsMirrorOnlyThePicture)
{
    struct Case {
        bool x, y;
        const char* picture;
    };
    const Case cases[] = {
        {false, false, "rg/bw/"}, {true, false, "gr/wb/"}, {false, true, "bw/rg/"}, {true, true, "wb/gr/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Node* parent = Node::create();
        parent->setContentSize(Size(4, 2));
        Sprite* sprite = Sprite::createWithTexture(quad());
        Sprite* child = Sprite::createWithTexture(texture(1, 1, {kBlue}));
        // With its centre at (3.5, 0.5) the child fills the bottom right pixel of the 4 x 2
        // parent, outside the sprite's own 2 x 2 box. A flip that reached the children would move
        // it away from there.
        child->setPosition(3.5f, 0.5f);
        sprite->addChild(child);
        sprite->setPosition(1, 1);
        sprite->setFlippedX(c.x);
        sprite->setFlippedY(c.y);
        parent->addChild(sprite);
        EXPECT_EQ(sprite->getBoundingBox(), Rect(0, 0, 2, 2));
        // For "rg/bw/" the first insert gives "rg../bw/" and the second "rg../bw.b/": two clear
        // columns on the right, with the blue child in the lower one.
        EXPECT_EQ(shot(parent), std::string(c.picture).insert(2, "..").insert(7, ".b")) << "child unmirrored";
        // A flip stored as a negative scale would be overwritten by these calls.
        sprite->setScale(2);
        sprite->setScale(1);
        EXPECT_EQ(sprite->isFlippedX(), c.x) << "survives scale changes";
    }
    Sprite* trimmed = Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(quad(), Rect(0, 0, 1, 1), false, Vec2(-0.5f, 0.5f), Size(2, 2)));
    trimmed->setFlippedX(true);
    EXPECT_EQ(shot(trimmed), ".r/../") << "a trimmed picture mirrors within the box";
}

TEST_F(SpriteTest, AnimateShowsFramesOverTime)
{
    engine::Scene* scene = runScene();
    std::vector<SpriteFrame*> frames;
    // h.step drains the pool, and the frames are compared by raw pointer long after that, so the
    // test holds its own references.
    std::vector<RefPtr<SpriteFrame>> held;
    for (const Color4B& c : {kRed, kGreen, kBlue}) {
        frames.push_back(SpriteFrame::createWithTexture(texture(1, 1, {c}), Rect(0, 0, 1, 1)));
        held.emplace_back(frames.back());
    }
    // Three frames of 0.1 s make 0.3 s a loop, and two loops make the 0.6 s expected of the
    // action.
    RefPtr<Animation> animation = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
    // Starting on the last frame means that seeing frame 0 after the first step proves the action
    // set it.
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[2]);
    scene->addChild(sprite);
    Animate* animate = Animate::create(animation.get());
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    EXPECT_EQ(animate->getKind(), "Animate");
    sprite->runAction(animate);

    // Frame index floor(t x 6) mod 3, sampled between frame boundaries; the last frame at the end.
    const int expected[] = {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 2};
    for (int step = 0; step < 13; ++step) {
        // The short first step puts the samples at 0.025, 0.075, 0.125 and so on, away from the
        // changes at multiples of 0.1 where rounding could pick either frame. At 0.125 s the index
        // is 1; the thirteenth sample, 0.625 s, is past the end.
        h.step(1, step == 0 ? 0.025f : 0.05f);
        EXPECT_EQ(sprite->getSpriteFrame(), frames[size_t(expected[step])]) << "step " << step;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    animation->setRestoreOriginalFrame(true);
    // Frame 1 is not the one the animation ends on, so finding it after 13 x 0.05 = 0.65 s can
    // only mean it was restored. Running a clone also checks that the copy carries the animation.
    sprite->setSpriteFrame(frames[1]);
    sprite->runAction(Animate::create(animation.get())->clone());
    h.step(13, 0.05f);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[1]) << "restored at the end";
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

} // namespace
