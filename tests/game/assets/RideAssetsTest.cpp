// The ride scenes' assets hold what the round looks up in them: the layout child the sea rolls,
// the skins and animations of the mascots and the end figure, the wake frames the boats cut, and
// a ride picture and a piece frame for every boat of the table.

#include "EngineFixture.h"
#include "ride/Ship.h"

#include "engine/FileUtils.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/LogCapture.h"
#include "spine/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RideAssets : public harness::EngineFixture {};

TEST_F(RideAssets, TheSeaLayoutHoldsTheWaveItRolls)
{
    engine::testing::LogCapture::clear();
    engine::Node* sea = engine::LayoutReader::load("SpecialMode/BG/SHIP.csb");
    ASSERT_NE(sea, nullptr);
    EXPECT_NE(sea->getChildByName("boat_wave1_1"), nullptr);
    EXPECT_EQ(sea->getContentSize().width, 1334);
    EXPECT_EQ(engine::testing::LogCapture::lines(), std::vector<std::string>()) << "the layout loads cleanly";
}

TEST_F(RideAssets, SkeletonsHaveTheSkinsAndAnimationsTheRidesPlay)
{
    struct Case {
        std::string base;
        std::vector<std::string> skins;
        std::vector<std::string> animations;
    };
    const Case cases[] = {{"Home/manchoi/rabbit", {"T", "R"}, {"T", "R", "idle"}},
                          {"Home/manchoi/end_game_anim", {"default"}, {"end", "end_idle"}}};
    for (const Case& c : cases) {
        skeleton::SkeletonAnimation* skeleton =
            skeleton::SkeletonAnimation::createWithJsonFile(c.base + ".json", c.base + ".atlas", 1);
        ASSERT_NE(skeleton, nullptr);
        ASSERT_FALSE(skeleton->isEmpty()) << c.base;
        for (const std::string& skin : c.skins) EXPECT_TRUE(skeleton->setSkin(skin)) << c.base << " " << skin;
        for (const std::string& name : c.animations)
            EXPECT_TRUE(skeleton->setAnimation(0, name, true)) << c.base << " " << name;
    }
}

TEST_F(RideAssets, EveryBoatHasARidePictureAPieceFrameAndTheWakeFramesAreLargeEnough)
{
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("NormalMode/AIR_BOAT.plist");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& key : Ship::sceneTable().keys) {
        EXPECT_TRUE(files->isFileExist("SpecialMode/SHIP/" + key + ".png")) << key;
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(key + ".png"), nullptr) << key;
    }
    for (int k = 1; k <= 4; ++k) {
        const std::string frame = "SpecialMode/SHIP/wave" + std::to_string(k) + ".png";
        engine::Sprite* wake = engine::Sprite::create(frame);
        ASSERT_NE(wake, nullptr);
        EXPECT_GE(wake->getContentSize().width, 200) << frame;
        EXPECT_GE(wake->getContentSize().height, 200) << frame;
    }
}

} // namespace
