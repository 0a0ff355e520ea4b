// The pack holds what hard mode looks up inside its assets: every vehicle layout with its
// shadow, parts and slots by tag, and every thumbnail as a frame of the loaded sheets.

#include "EngineFixture.h"
#include "Harness.h"
#include "puzzle/HardCatalogue.h"

#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Walks the names HardCatalogue supplies and looks each one up in the real assets, so a vehicle
// added to the catalogue is checked without touching the tests. One test loads the layouts and
// inspects their children by tag; the other fills the frame cache and searches it for the
// thumbnails.
class HardAssets : public harness::EngineFixture {};

TEST_F(HardAssets, EveryLayoutHoldsItsShadowPartsAndSlotsByTag)
{
    // Cleared first, so that the comparison after the loop sees only what these loads logged.
    engine::testing::LogCapture::clear();
    for (const std::string& name : HardCatalogue::layoutNames()) {
        engine::Node* root = engine::LayoutReader::load("res/Vehicle/" + name + ".csb");
        ASSERT_NE(root, nullptr) << name;
        const size_t children = root->getChildrenCount();
        ASSERT_TRUE(children == 9 || children == 11 || children == 13) << name << ": " << children << " children";
        // One child is the shadow and the rest split evenly into parts and slots: 9 children give
        // 4 parts, 11 give 5, 13 give 6.
        const int parts = static_cast<int>(children - 1) / 2;
        EXPECT_NE(dynamic_cast<engine::Sprite*>(root->getChildByTag(0)), nullptr) << name << " shadow";
        // With 4 parts the tags are 0 for the shadow, 1 to 4 for the parts and 11 to 14 for their
        // slots. A slot may be any node, but a part must be a sprite.
        for (int k = 1; k <= parts; ++k) {
            EXPECT_NE(dynamic_cast<engine::Sprite*>(root->getChildByTag(k)), nullptr) << name << " part " << k;
            EXPECT_NE(root->getChildByTag(k + 10), nullptr) << name << " slot " << k + 10;
        }
    }
    EXPECT_EQ(engine::testing::LogCapture::lines(), std::vector<std::string>()) << "the layouts load without complaint";
}

TEST_F(HardAssets, EveryThumbnailIsAFrameOfTheSheetsLoadedBeforeTheList)
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"HardMode/HARD1.plist", "HardMode/HARD2.plist", "HardMode/HARD3.plist",
                              "NormalMode/CAR.plist", "NormalMode/AIR_BOAT.plist", "NormalMode/CTT_TRAIN.plist"})
        cache->addSpriteFramesWithFile(sheet);
    for (const std::string& picture : HardCatalogue::pictureNames())
        EXPECT_NE(cache->getSpriteFrameByName(picture + ".png"), nullptr) << picture;
}

} // namespace
