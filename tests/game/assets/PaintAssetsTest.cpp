// The colouring studio's drawings are real line art the painting can work on: every drawing's
// line art has the canvas size, a true alpha channel with soft (anti-aliased) line edges, areas
// that are enclosed and areas that reach the picture's edges; its artwork layout spans the same
// width; the paint scene's frames, guide animations and sounds are where the scene looks.

#include "EngineFixture.h"
#include "paint/ColouringTables.h"
#include "paint/LineArt.h"

#include "engine/AudioEngine.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"
#include "spine/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PaintAssets : public harness::EngineFixture {};

TEST_F(PaintAssets, EveryDrawingIsLineArtWithSoftEdgesEnclosedAreasAndAreasAtTheEdges)
{
    for (const char* name : car_paint_list) {
        SCOPED_TRACE(name);
        const LineArt art = LineArt::fromFile(std::string("images/car_line/") + name + ".png");
        ASSERT_EQ(art.getWidth(), 1008);
        ASSERT_EQ(art.getHeight(), 750);
        size_t soft = 0;
        size_t line = 0;
        for (int y = 1; y <= art.getHeight(); ++y) {
            for (int x = 0; x < art.getWidth(); ++x) {
                const int alpha = art.alphaAt(x, y);
                soft += alpha > 0 && alpha < LineArt::kAlphaThreshold;
                line += alpha == 255;
            }
        }
        EXPECT_GT(soft, 1000u) << "anti-aliased edges";
        EXPECT_GT(line, 1000u) << "solid lines";

        // Areas by size, and whether each touches a picture edge.
        std::vector<uint8_t> mask = art.newAreaMask();
        int enclosed = 0;
        int atEdge = 0;
        for (int y = 1; y < art.getHeight(); ++y) {
            for (int x = 0; x < art.getWidth(); ++x) {
                if (mask[art.pixelIndex(x, y)] != LineArt::kOpen || art.alphaAt(x, y) != 0) continue;
                bool edge = false;
                const size_t size = art.markArea(x, y, mask, [&](int x0, int x1, int row) {
                    edge = edge || x0 == 0 || x1 == art.getWidth() - 1 || row == 1 || row == art.getHeight() - 1;
                });
                if (size < 200) continue;
                ++(edge ? atEdge : enclosed);
            }
        }
        EXPECT_GE(enclosed, 4) << "body, cabin, window, wheels";
        EXPECT_GE(atEdge, 2) << "areas reaching the edges";
    }
}

TEST_F(PaintAssets, EveryArtworkLayoutIsAsWideAsTheCanvas)
{
    for (const char* name : car_paint_list) {
        engine::Node* root = engine::LayoutReader::load(std::string("images/car_csb_slideshow/") + name + ".csb");
        ASSERT_NE(root, nullptr) << name;
        EXPECT_FLOAT_EQ(root->getContentSize().width, 1008) << name;
    }
}

TEST_F(PaintAssets, TheSceneFindsItsFramesGuideAndSounds)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"HardMode/HARD1", "HardMode/HARD2", "HardMode/HARD3"}) {
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".pvr.ccz");
    }
    frames->addSpriteFramesWithFile("images/uigame.plist", "images/uigame.png");
    for (const char* frame : {"camera_bt.png", "white_paper_bt.png", "sticker_bt.png", "pencil_bt.png", "paint_bt.png",
                              "prev_bt.png", "up_mod_paint.png", "down_mod_paint.png"}) {
        EXPECT_NE(frames->getSpriteFrameByName(frame), nullptr) << frame;
    }
    skeleton::SkeletonAnimation* guide = skeleton::SkeletonAnimation::createWithJsonFile(
        "images/spine/guide_anim.json", "images/spine/guide_anim.atlas");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->setSkin("default"));
    EXPECT_TRUE(guide->setAnimation(0, "touch", false));
    EXPECT_TRUE(guide->setAnimation(0, "zoom", true));
    for (const char* sound : {"sounds/draw.mp3", "sounds/fill.mp3", "sounds/snap_shot.mp3"}) {
        const int id = engine::AudioEngine::play2d(sound);
        EXPECT_GT(engine::AudioEngine::getDuration(id), 0.1f) << sound;
    }
}

} // namespace
