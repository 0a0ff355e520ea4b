// The gallery scene: pages of six icons, the arrows, zooming a drawing in and out, deleting
// one, and folders that do not hold what the counters say.

#include "GalleryFixture.h"

#include "paint/ChoosePaintCarScene.h"
#include "paint/DataManager.h"
#include "paint/GalleryScene.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/UserDefault.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/FileFaults.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::Vec2;

namespace {

class GallerySceneTest : public GalleryFixture {
protected:
    // Saves drawings of shades 0 to count - 1, then opens the gallery and lets it place its icons.
    void openWith(int count)
    {
        for (int shade = 0; shade < count; ++shade) ASSERT_TRUE(saveDrawing(shade));
        open();
    }
    void open()
    {
        h.runScene(GalleryScene::createScene());
        h.step();
        gallery_ = nullptr;
        for (engine::Node* child : h.runningScene()->getChildren())
            if (auto* scene = dynamic_cast<GalleryScene*>(child)) gallery_ = scene;
        ASSERT_NE(gallery_, nullptr);
    }
    engine::ui::PageView* pages() const { return dynamic_cast<engine::ui::PageView*>(h.find("pageView")); }
    engine::ui::Button* icon(int tag) const
    {
        for (engine::ui::Button* button : gallery_->getIconButtons())
            if (button->getTag() == tag) return button;
        return nullptr;
    }
    void tapNode(engine::Node* node) { h.tap(harness::Harness::worldCentre(node)); }
    // The red level at the middle of the stripe of the zoomed picture; -1 when none is shown.
    int shownRed() const
    {
        auto* picture = dynamic_cast<engine::Sprite*>(h.find("shownPicture"));
        if (!picture) return -1;
        const uint8_t* pixels = picture->getTexture()->getPixels();
        return pixels[size_t(120 * 400 + 200) * 4];
    }
    // The stripe's red level of the drawing saved with `shade`.
    static int redOfShade(int shade) { return 40 + (shade * 53) % 200; }
    static bool near(int red, int shade) { return std::abs(red - redOfShade(shade)) <= 12; }

    GalleryScene* gallery_ = nullptr;
};

TEST_F(GallerySceneTest, IconsFillPagesOfSixAndTheArrowsShowOnlyForMoreThanOnePage)
{
    struct Case {
        int pictures;
        long pages;
        bool arrows;
    };
    for (const Case& c : {Case{0, 1, false}, Case{6, 1, false}, Case{7, 2, true}}) {
        SCOPED_TRACE(c.pictures);
        h.shutdown();
        SetUp();
        openWith(c.pictures);
        EXPECT_EQ(pages()->getPageCount(), c.pages);
        EXPECT_EQ(gallery_->getIconButtons().size(), static_cast<size_t>(c.pictures));
        EXPECT_EQ(h.findAll("galleryIconPicture").size(), static_cast<size_t>(c.pictures));
        EXPECT_EQ(h.find("prevButton")->isVisible(), c.arrows);
        EXPECT_EQ(h.find("nextButton")->isVisible(), c.arrows);
    }
    // The seventh icon sits in the first slot of the second page.
    engine::ui::Button* seventh = icon(6);
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->getPosition(), Vec2(kWidth / 2 - 395, kHeight / 2 + 21 + 87));
    EXPECT_EQ(seventh->getParent(), static_cast<engine::Node*>(pages()->getItems().at(1)));
    EXPECT_EQ(icon(5)->getPosition(), Vec2(kWidth / 2 + 401, kHeight / 2 + 21 - 159));
}

TEST_F(GallerySceneTest, ArrowsWrapAroundThePages)
{
    openWith(7);
    tapNode(h.find("prevButton"));
    h.run(0.6f);
    EXPECT_EQ(pages()->getCurrentPageIndex(), 1);
    tapNode(h.find("nextButton"));
    h.run(0.6f);
    EXPECT_EQ(pages()->getCurrentPageIndex(), 0);
    tapNode(h.find("nextButton"));
    h.run(0.6f);
    EXPECT_EQ(pages()->getCurrentPageIndex(), 1);
}

TEST_F(GallerySceneTest, ItsMusicPlaysWhileItIsShownAndHomeReturnsToTheChooserAtOnce)
{
    engine::UserDefault::getInstance()->setBoolForKey("bMusic", true);
    openWith(1);
    std::vector<engine::testing::AudioCall> plays = engine::testing::AudioLog::plays();
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().path, "sounds/bg_music_paint_car.mp3");
    EXPECT_TRUE(plays.back().loop);
    EXPECT_EQ(engine::testing::AudioLog::finalState(plays.back().id), "playing");

    tapNode(h.find("homeButton"));
    h.step();
    ASSERT_FALSE(h.runningScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<ChoosePaintCarScene*>(h.runningScene()->getChildren().front()), nullptr);
    EXPECT_EQ(engine::testing::AudioLog::finalState(plays.back().id), "stopped");
}

TEST_F(GallerySceneTest, AnIconZoomsItsOwnDrawingInAndBackFliesItOutToTheRight)
{
    openWith(7);
    engine::Node* container = h.find("pictureContainer");
    tapNode(icon(2));
    EXPECT_TRUE(h.find("overlay")->isVisible());
    EXPECT_TRUE(near(shownRed(), 2));
    h.run(0.5f);
    EXPECT_EQ(container->getPosition(), Vec2(kWidth / 2, kHeight / 2));
    EXPECT_FLOAT_EQ(container->getScale(), 1.0f);

    // While zoomed the arrows and home below cannot be reached.
    tapNode(h.find("nextButton"));
    tapNode(h.find("homeButton"));
    h.run(0.6f);
    EXPECT_EQ(pages()->getCurrentPageIndex(), 0);
    EXPECT_EQ(h.runningScene()->getChildren().front(), gallery_);

    tapNode(h.find("backButton"));
    h.run(0.52f);
    EXPECT_FALSE(h.find("overlay")->isVisible());
    EXPECT_EQ(h.find("shownPicture"), nullptr);
    EXPECT_FLOAT_EQ(container->getPositionX(), 1.25f * kWidth);
    EXPECT_FLOAT_EQ(container->getScale(), 0.5f);

    tapNode(icon(0));
    EXPECT_TRUE(near(shownRed(), 0));
}

TEST_F(GallerySceneTest, DeletingADrawingRenumbersTheFilesAndTheIconsThatOpenThem)
{
    openWith(3);
    engine::ui::Button* third = icon(2);
    Vec2 thirdAt = third->getPosition();
    tapNode(icon(1));
    h.run(0.5f);
    tapNode(h.find("recycleButton"));
    h.run(0.52f);
    EXPECT_FALSE(h.find("overlay")->isVisible());
    EXPECT_EQ(pictureCounter(), 2);
    EXPECT_EQ(iconCounter(), 2);
    EXPECT_EQ(pairFiles().size(), 4u);
    EXPECT_EQ(gallery_->getIconButtons().size(), 2u);
    EXPECT_EQ(h.findAll("galleryIcon").size(), 3u);

    // The icon that showed the third drawing keeps its place and now opens pair 1.
    EXPECT_EQ(third->getTag(), 1);
    EXPECT_EQ(third->getPosition(), thirdAt);
    tapNode(third);
    EXPECT_TRUE(near(shownRed(), 2));
    h.run(0.5f);
    tapNode(h.find("recycleButton"));
    h.run(0.52f);
    EXPECT_EQ(pictureCounter(), 1);
    EXPECT_EQ(icon(0), gallery_->getIconButtons().front());
    EXPECT_FALSE(h.logged("FILE  IS NOT EXIST !!!"));

    open();
    EXPECT_EQ(gallery_->getIconButtons().size(), 1u);
    tapNode(icon(0));
    EXPECT_TRUE(near(shownRed(), 0));
}

TEST_F(GallerySceneTest, ARefusedRenameDuringADeleteKeepsEveryIconOnItsOwnDrawing)
{
    openWith(3);
    tapNode(icon(0));
    h.run(0.5f);
    engine::testing::FileFaults::failRename();
    tapNode(h.find("recycleButton"));
    engine::testing::FileFaults::reset();
    h.run(0.52f);
    EXPECT_TRUE(h.logged("gallery: pair 1 could not be renumbered"));
    EXPECT_EQ(pictureCounter(), 3);
    ASSERT_EQ(gallery_->getIconButtons().size(), 2u);
    for (int shade : {1, 2}) {
        SCOPED_TRACE(shade);
        ASSERT_NE(icon(shade), nullptr);
        tapNode(icon(shade));
        EXPECT_TRUE(near(shownRed(), shade));
        h.run(0.5f);
        tapNode(h.find("backButton"));
        h.run(0.52f);
    }
}

TEST_F(GallerySceneTest, AFolderThatDisagreesWithTheCountersOpensWithWhatIsThere)
{
    for (int shade = 0; shade < 5; ++shade) ASSERT_TRUE(saveDrawing(shade));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Pair 1 gone, pair 2 without its icon, pair 3's icon cut short, pair 4's picture of another shape.
    files->removeFile(DataManager::picturePath(1));
    files->removeFile(DataManager::iconPath(1));
    files->removeFile(DataManager::iconPath(2));
    std::string icon3 = readFile("imageDataIcon3.json");
    files->writeStringToFile(icon3.substr(0, icon3.size() / 2), DataManager::iconPath(3));
    files->writeStringToFile(R"({"ImageData":[{"ID":["x"],"DATA":{"x":1}}]})", DataManager::picturePath(4));
    engine::UserDefault::getInstance()->setIntegerForKey("STTIMAGE", 12);
    engine::UserDefault::getInstance()->setIntegerForKey("STTIMAGE_ICON", 9);

    open();
    EXPECT_EQ(gallery_->getPictureCount(), 3);
    EXPECT_EQ(pictureCounter(), 3);
    EXPECT_EQ(iconCounter(), 3);
    EXPECT_EQ(h.findAll("galleryIcon").size(), 3u);
    // The cut-short icon reads as no icon; the pictures of shades 0 and 3 are still there.
    EXPECT_EQ(h.findAll("galleryIconPicture").size(), 2u);
    EXPECT_TRUE(h.logged("MyLog: Error read file json!"));
    tapNode(icon(1));
    EXPECT_TRUE(near(shownRed(), 3));
    h.run(0.5f);
    tapNode(h.find("backButton"));
    h.run(0.52f);
    tapNode(icon(2));
    EXPECT_EQ(shownRed(), -1);
}

TEST_F(GallerySceneTest, AnIconThatDoesNotDecodeLeavesItsCellEmpty)
{
    EXPECT_EQ(GalleryScene::createWithBase64("bm90IGEganBlZw=="), nullptr);
    EXPECT_TRUE(h.logged("ERROR CREATING IMAGE WITH BASE64"));
    EXPECT_EQ(GalleryScene::createWithBase64("not base64"), nullptr);
}

} // namespace
