// The vehicle chooser's button frames lie in the sheets the loading scene puts in the frame
// cache, so the chooser finds them without loading a sheet of its own.

#include "EngineFixture.h"
#include "paint/ColouringTables.h"

#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ChooserAssets : public harness::EngineFixture {};

TEST_F(ChooserAssets, EveryButtonFrameIsInASheetLoadedAtStart)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("images/uigame.plist", "images/uigame.png");
    frames->addSpriteFramesWithFile("images/carcolor.plist", "images/carcolor.png");
    std::vector<std::string> names = {"home_bt.png", "gallery_bt.png", "prev_bt.png", "next_bt.png"};
    for (const char* drawing : car_paint_list) names.push_back(std::string(drawing) + "_COLOR.png");
    for (const std::string& name : names) {
        const engine::SpriteFrame* frame = frames->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_GT(frame->getOriginalSize().width, 0) << name;
    }
}

} // namespace
