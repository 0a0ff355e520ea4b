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
#include <functional>
#include <set>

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
    // The first rename records the delete; the second moves pair 1's picture.
    engine::testing::FileFaults::failRename(1);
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

// A delete stopped halfway by a refused rename leaves each drawing whole on its own index; the
// next delete first finishes it and still removes the drawing whose icon was tapped.
TEST_F(GallerySceneTest, ADeleteAfterAnUnfinishedOneRemovesTheTappedDrawing)
{
    openWith(4);
    tapNode(icon(0));
    h.run(0.5f);
    // The renames: the record of the delete, pair 1's picture and icon, then pair 2's picture
    // and icon; the last is refused and pair 2's picture goes back.
    engine::testing::FileFaults::failRename(4);
    tapNode(h.find("recycleButton"));
    engine::testing::FileFaults::reset();
    h.run(0.52f);
    ASSERT_NE(icon(0), nullptr);
    ASSERT_NE(icon(2), nullptr);
    EXPECT_EQ(icon(1), nullptr);

    tapNode(icon(0));
    EXPECT_TRUE(near(shownRed(), 1));
    h.run(0.5f);
    tapNode(h.find("recycleButton"));
    h.run(0.52f);
    EXPECT_EQ(pictureCounter(), 2);
    EXPECT_EQ(pairsOnDisk(), 2);
    for (int shade : {2, 3}) {
        SCOPED_TRACE(shade);
        ASSERT_NE(icon(shade - 2), nullptr);
        tapNode(icon(shade - 2));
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
    EXPECT_EQ(gallery_->getPictureCount(), 4);
    EXPECT_EQ(pictureCounter(), 4);
    EXPECT_EQ(iconCounter(), 4);
    EXPECT_EQ(h.findAll("galleryIcon").size(), 4u);
    // The missing and the cut-short icon leave their cells empty; the icons of shades 0 and 4
    // are there, and every picture opens from its own cell.
    EXPECT_EQ(h.findAll("galleryIconPicture").size(), 2u);
    EXPECT_TRUE(h.logged("MyLog: Error read file json!"));
    const int shown[] = {0, 2, 3, -1};
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE(cell);
        ASSERT_NE(icon(cell), nullptr);
        tapNode(icon(cell));
        if (shown[cell] < 0) {
            EXPECT_EQ(shownRed(), -1);
        } else {
            EXPECT_TRUE(near(shownRed(), shown[cell]));
        }
        h.run(0.5f);
        tapNode(h.find("backButton"));
        h.run(0.52f);
    }
}

// Galleries as older versions leave them, made by hand: each opens with one cell per index that
// holds a file, every picture opening from its own cell (an empty frame for a missing picture,
// an empty cell for a missing icon), loses no file that holds a drawing, and takes a save and
// a delete afterwards.
TEST_F(GallerySceneTest, OlderGalleriesOpenWithEveryDrawingAndKeepWorking)
{
    struct Cell {
        int shade;
        bool icon;
    };
    struct Case {
        const char* name;
        int saved;
        std::function<void(GalleryFixture&)> edit;
        int pictureCounter;
        int iconCounter;
        std::vector<Cell> cells;
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    auto removePicture = [files](int i) { files->removeFile(DataManager::picturePath(i)); };
    auto removeIcon = [files](int i) { files->removeFile(DataManager::iconPath(i)); };
    auto movePair = [files](int from, int to) {
        files->renameFile(DataManager::picturePath(from), DataManager::picturePath(to));
        files->renameFile(DataManager::iconPath(from), DataManager::iconPath(to));
    };
    const Case cases[] = {
        {"a picture without icon at the end",
         4,
         [&](GalleryFixture&) { removeIcon(3); },
         4,
         3,
         {{0, true}, {1, true}, {2, true}, {3, false}}},
        {"a picture without icon in the middle",
         3,
         [&](GalleryFixture&) { removeIcon(1); },
         3,
         3,
         {{0, true}, {1, false}, {2, true}}},
        {"an icon without picture",
         3,
         [&](GalleryFixture&) { removePicture(2); },
         3,
         3,
         {{0, true}, {1, true}, {-1, true}}},
        {"counters above the files", 3, [](GalleryFixture&) {}, 7, 7, {{0, true}, {1, true}, {2, true}}},
        {"counters below the files",
         5,
         [](GalleryFixture&) {},
         2,
         2,
         {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}}},
        {"a gap in the numbering",
         4,
         [&](GalleryFixture&) {
             movePair(3, 4);
             movePair(2, 3);
         },
         5,
         5,
         {{0, true}, {1, true}, {2, true}, {3, true}}},
        {"a pair whose IDs are a second apart",
         3,
         [](GalleryFixture&) {
             DataManager* data = DataManager::getInstance();
             std::string icon = data->readFromFile(DataManager::iconPath(1), "ImageData", "DATA").front();
             int32_t id = data->readIntFromFile(DataManager::picturePath(1), "ImageData", "ID");
             data->writeToFile(DataManager::iconPath(1), icon, id + 1);
         },
         3,
         3,
         {{0, true}, {1, true}, {2, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.shutdown();
        SetUp();
        for (int shade = 0; shade < c.saved; ++shade) ASSERT_TRUE(saveDrawing(shade));
        c.edit(*this);
        engine::UserDefault::getInstance()->setIntegerForKey("STTIMAGE", c.pictureCounter);
        engine::UserDefault::getInstance()->setIntegerForKey("STTIMAGE_ICON", c.iconCounter);
        std::multiset<std::string> kept;
        for (const auto& [name, bytes] : pairFiles()) kept.insert(bytes);

        open();
        const int count = static_cast<int>(c.cells.size());
        EXPECT_EQ(gallery_->getIconButtons().size(), c.cells.size());
        EXPECT_EQ(pictureCounter(), count);
        EXPECT_EQ(iconCounter(), count);
        std::multiset<std::string> now;
        for (const auto& [name, bytes] : pairFiles()) now.insert(bytes);
        EXPECT_EQ(now, kept);
        size_t icons = 0;
        for (int cell = 0; cell < count; ++cell) {
            SCOPED_TRACE(cell);
            const Cell& expected = c.cells[size_t(cell)];
            icons += expected.icon ? 1 : 0;
            ASSERT_NE(icon(cell), nullptr);
            tapNode(icon(cell));
            if (expected.shade < 0) {
                EXPECT_EQ(shownRed(), -1);
            } else {
                EXPECT_TRUE(near(shownRed(), expected.shade));
            }
            h.run(0.5f);
            tapNode(h.find("backButton"));
            h.run(0.52f);
        }
        EXPECT_EQ(h.findAll("galleryIconPicture").size(), icons);

        ASSERT_TRUE(saveDrawing(9));
        open();
        EXPECT_EQ(gallery_->getIconButtons().size(), size_t(count + 1));
        tapNode(icon(0));
        h.run(0.5f);
        tapNode(h.find("recycleButton"));
        h.run(0.52f);
        EXPECT_EQ(pictureCounter(), count);
        tapNode(icon(count - 1));
        EXPECT_TRUE(near(shownRed(), 9));
    }
}

TEST_F(GallerySceneTest, AnIconThatDoesNotDecodeLeavesItsCellEmpty)
{
    EXPECT_EQ(GalleryScene::createWithBase64("bm90IGEganBlZw=="), nullptr);
    EXPECT_TRUE(h.logged("ERROR CREATING IMAGE WITH BASE64"));
    EXPECT_EQ(GalleryScene::createWithBase64("not base64"), nullptr);
}

} // namespace
