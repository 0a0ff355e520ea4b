#include "GameFixture.h"
#include "LineArtFixture.h"

#include "app/AudioManager.h"
#include "app/SceneSwitcher.h"
#include "paint/ColouringTables.h"
#include "paint/Lib.h"
#include "paint/OverwriteRenderTexture.h"
#include "paint/PaintCarScene.h"
#include "paint/SpriteContainer.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "engine/testing/AudioLog.h"
#include "engine/ui/ListView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Color4B;
using engine::Vec2;
using engine::testing::AudioLog;

const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 17, 0, 255);

// The paint scene on the 400 x 300 fixture drawing (LineArtFixture): area C inside the ring
// (centre (120, 165), radius 75 in line-art space), area B above the 240 line right of the wall
// (x > 266, y > 225), and area A, everything else of the paper, the 239 line included.
class PaintCarSceneTest : public GameFixture {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    // How the drawing's file is written.
    enum class Picture { RGBA, RGB, CORRUPT };

    // Boots with the first-run guide done or not and the drawing written as `picture`.
    void boot(bool guideDone, Picture picture = Picture::RGBA)
    {
        booted_ = true;
        harness::BootOptions options;
        options.settings["bSpeaker"] = engine::Value(true);
        options.settings["bMusic"] = engine::Value(true);
        if (guideDone) {
            options.settings["CHECK_GUIDE"] = engine::Value(true);
            options.settings["CHECK_GUIDE_FILL"] = engine::Value(true);
        }
        bootServices(options);
        AudioManager::volume = 0.6f;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/uigame.plist", "images/uigame.png");
        Lib::window_object = engine::Director::getInstance()->getVisibleSize();
        Lib::index_car_paint = 0;
        const LineArtFixture art = LineArtFixture::make(kWidth, kHeight);
        const std::string path = assets.path() + "images/car_line/BOAT.png";
        std::filesystem::create_directories(assets.path() + "images/car_line");
        if (picture == Picture::RGBA) {
            art.save(path);
        } else if (picture == Picture::RGB) {
            engine::Image* image = engine::Image::createWithRawData(art.rgba.data(), art.rgba.size(), kWidth, kHeight);
            ASSERT_TRUE(image->saveToFile(path, true));
        } else {
            std::ofstream(path) << "not a picture";
        }
        engine::FileUtils::getInstance()->addSearchPath(assets.path(), true);
        SceneSwitcher::registerScene("ChoosePaintCarScene", [] {
            engine::Scene* scene = engine::Scene::create();
            scene->setName("chooserStandIn");
            return scene;
        });
    }

    PaintCarScene* open()
    {
        if (!booted_) boot(true);
        h.runScene(PaintCarScene::createScene());
        h.step();
        return scene();
    }

    PaintCarScene* scene() const { return dynamic_cast<PaintCarScene*>(h.runningScene()); }

    // World point of a line-art point.
    Vec2 at(float x, float y) const { return scene()->getLineArtSprite()->convertToWorldSpace(Vec2(x, y)); }
    // The canvas pixel over the line-art point (x, y) (its alpha lies in the row above).
    Color4B pixel(int x, int y) const { return scene()->getCanvas()->getPixel(x, y - 1); }

    void tapNode(const std::string& name)
    {
        engine::Node* node = h.find(name);
        ASSERT_NE(node, nullptr) << name;
        h.tap(harness::Harness::worldCentre(node));
        h.step();
    }

    // One finger down at the first point, moving through the others in 3-point steps, one frame
    // a step, then up.
    void stroke(const std::vector<Vec2>& points)
    {
        h.touchDown(at(points[0].x, points[0].y));
        h.step();
        for (size_t i = 1; i < points.size(); ++i) {
            const Vec2 from = points[i - 1];
            const Vec2 to = points[i];
            const int steps = std::max(1, int(from.distance(to) / 3));
            for (int s = 1; s <= steps; ++s) {
                const Vec2 p = from + (to - from) * (float(s) / float(steps));
                h.touchMove(at(p.x, p.y));
                h.step();
            }
        }
        h.touchUp(at(points.back().x, points.back().y));
        h.step();
    }

    // Two fingers on the canvas around the world point `centre`, spread from 100 points apart
    // to `factor` times that.
    void pinch(const Vec2& centre, float factor)
    {
        h.touchDown(centre + Vec2(-50, 0), 0);
        h.touchDown(centre + Vec2(50, 0), 1);
        h.step();
        for (int s = 1; s <= 10; ++s) {
            const float half = 50 * (1 + (factor - 1) * float(s) / 10);
            h.touchMove(centre + Vec2(-half, 0), 0);
            h.touchMove(centre + Vec2(half, 0), 1);
            h.step();
        }
        const float half = 50 * factor;
        h.touchUp(centre + Vec2(half, 0), 1);
        h.touchUp(centre + Vec2(-half, 0), 0);
        h.run(0.2f);
    }

    float zoom() const { return scene()->getCanvasContainer()->getScale(); }
    // The first node of the running scene with this name (names may hold "/").
    engine::Node* named(const std::string& name) const
    {
        const std::vector<engine::Node*> all = h.findAll(name);
        return all.empty() ? nullptr : all.front();
    }

private:
    bool booted_ = false;
};

TEST_F(PaintCarSceneTest, OpensOnWhitePaperInBucketModeWithTheToolsOfLib)
{
    Lib::index_color_draw = 3;
    Lib::is_mod_fill = false;
    Lib::is_mod_draw = true;
    open();
    for (const Vec2& p : {Vec2(0, 1), Vec2(120, 165), Vec2(399, 300), Vec2(300, 260)}) {
        EXPECT_EQ(pixel(int(p.x), int(p.y)), kWhite) << p.x << "," << p.y;
    }
    EXPECT_TRUE(harness::Harness::visibleInTree(h.find("pencilPanel")));
    EXPECT_FALSE(harness::Harness::visibleInTree(h.find("bucketPanel")));
    EXPECT_EQ(h.find("pencilPanel/pencil_green")->getScale(), 1.15f);
    EXPECT_EQ(AudioLog::plays().front().path, "sounds/bg_music_paint_car.mp3");
    EXPECT_TRUE(AudioLog::plays().front().loop);
}

// The first visit: modes and the bucket eraser wait for the guide; a pinch waits for a fill;
// the first pinch on the canvas after it ends the guide for good.
TEST_F(PaintCarSceneTest, FirstRunLocksTheModesUntilAFillAndAPinch)
{
    boot(false);
    open();
    ASSERT_NE(h.find("guide"), nullptr);
    tapNode("pencil_bt.png");
    tapNode("bucketPanel/eraser");
    EXPECT_TRUE(harness::Harness::visibleInTree(h.find("bucketPanel")));
    EXPECT_EQ(Lib::index_color_fill, 0);
    pinch(Vec2(667, 375), 2);
    EXPECT_FLOAT_EQ(zoom(), 1) << "no zoom before the first fill";

    h.tap(at(300, 100));
    h.run(0.3f);
    EXPECT_EQ(pixel(300, 100).a, 0) << "the colorfull bucket clears the paper";
    ASSERT_NE(h.find("guide"), nullptr);
    pinch(Vec2(667, 375), 2);
    EXPECT_GT(zoom(), 1.5f);
    EXPECT_EQ(h.find("guide"), nullptr);
    EXPECT_EQ(settings()["CHECK_GUIDE"], "true");
    EXPECT_EQ(settings()["CHECK_GUIDE_FILL"], "true");
    tapNode("pencil_bt.png");
    EXPECT_TRUE(harness::Harness::visibleInTree(h.find("pencilPanel")));
}

// A fill covers the whole area of the touched pixel, its anti-aliased edge included, whatever
// was painted before, and nothing past the lines; a second fill within 0.2 s is ignored.
TEST_F(PaintCarSceneTest, FillCoversTheWholeAreaOnceAFifthOfASecond)
{
    open();
    tapNode("bucketPanel/paint_red");
    EXPECT_EQ(Color4B(Lib::color_fill), kRed);
    EXPECT_TRUE(harness::Harness::visibleInTree(h.find("shadeBoard")));

    h.tap(at(120, 165));
    h.tap(at(300, 280));
    h.step();
    EXPECT_EQ(pixel(120, 165), kRed);
    EXPECT_EQ(pixel(120, 165 + 72), kRed) << "the ring's soft inner edge belongs to the area";
    EXPECT_EQ(pixel(300, 100), kWhite) << "outside the ring";
    EXPECT_EQ(pixel(300, 280), kWhite) << "the second fill came too soon";
    EXPECT_EQ(AudioLog::plays().back().path, "sounds/fill.mp3");

    h.run(0.25f);
    h.tap(at(300, 280));
    h.step();
    EXPECT_EQ(pixel(300, 280), kRed);
    EXPECT_EQ(pixel(300, 240), kRed);
    EXPECT_EQ(pixel(300, 200), kWhite) << "the 240 line stops the area";
    h.run(0.25f);
    h.tap(at(380, 20));
    h.step();
    EXPECT_EQ(pixel(300, 200), kRed) << "the 239 line does not, and the gap in the wall joins both sides";
    EXPECT_EQ(pixel(20, 20), kRed);
}

// A locked stroke paints only the area it began in and, coming back into it, starts again
// where it returned; the colorfull pencil is not locked and clears the paper.
TEST_F(PaintCarSceneTest, PencilStaysInItsAreaAndResumesWithoutAJoin)
{
    Lib::is_mod_fill = false;
    Lib::is_mod_draw = true;
    open();
    tapNode("pencilPanel/pencil_red");
    h.run(0.3f);
    stroke({Vec2(70, 165), Vec2(215, 165), Vec2(215, 120), Vec2(150, 120)});
    EXPECT_EQ(pixel(100, 165), kRed);
    EXPECT_EQ(pixel(160, 120), kRed);
    EXPECT_EQ(pixel(205, 165), kWhite) << "past the ring";
    EXPECT_EQ(pixel(210, 140), kWhite) << "past the ring";
    EXPECT_EQ(pixel(180, 142), kWhite) << "no join from where it left to where it came back";

    tapNode("pencilPanel/pencil_colorfull");
    h.run(0.3f);
    stroke({Vec2(100, 60), Vec2(330, 60)});
    EXPECT_EQ(pixel(150, 60).a, 0);
    EXPECT_EQ(pixel(300, 60).a, 0) << "across the wall";
}

// A family shows its five shades fading in one after the other and paints its middle shade; a
// shade paints until the scene ends, but Lib keeps the family's colour for the next scene.
TEST_F(PaintCarSceneTest, FamiliesShowTheirShadesAndAShadeIsForgottenWithTheScene)
{
    Lib::is_mod_fill = false;
    Lib::is_mod_draw = true;
    open();
    tapNode("pencilPanel/pencil_black");
    engine::Node* lightest = named("images/color/black1.png");
    engine::Node* darkest = named("images/color/black5.png");
    ASSERT_TRUE(lightest && darkest && named("images/color/red1.png"));
    EXPECT_TRUE(harness::Harness::visibleInTree(h.find("shadeBoard")));
    EXPECT_EQ(Color4B(Lib::color_draw), Color4B(145, 145, 145, 255));
    EXPECT_FALSE(named("images/color/red1.png")->isVisible());
    h.run(0.3f);
    EXPECT_GT(lightest->getOpacity(), 0) << "the first shade fades in at once";
    EXPECT_EQ(darkest->getOpacity(), 0) << "the last waits 1 s";
    h.run(1.5f);
    EXPECT_EQ(darkest->getOpacity(), 255);

    h.tap(harness::Harness::worldCentre(darkest));
    h.step();
    EXPECT_FALSE(harness::Harness::visibleInTree(h.find("shadeBoard")));
    stroke({Vec2(300, 120), Vec2(360, 120)});
    EXPECT_EQ(pixel(340, 120), Color4B(40, 40, 40, 255));
    EXPECT_EQ(Color4B(Lib::color_draw), Color4B(145, 145, 145, 255));

    open();
    stroke({Vec2(300, 120), Vec2(360, 120)});
    EXPECT_EQ(pixel(340, 120), Color4B(145, 145, 145, 255));
}

TEST_F(PaintCarSceneTest, ATapOrAShortMovePaintsNothing)
{
    Lib::is_mod_fill = false;
    Lib::is_mod_draw = true;
    Lib::index_color_draw = 1;
    Lib::color_draw = color_palette[2];
    open();
    stroke({Vec2(300, 120)});
    stroke({Vec2(300, 120), Vec2(306, 120)});
    for (int x = 280; x <= 330; x += 2) EXPECT_EQ(pixel(x, 120), kWhite) << x;
}

TEST_F(PaintCarSceneTest, TheDrawSoundRestartsAtTwoThirdsOfTheVolume)
{
    Lib::is_mod_fill = false;
    Lib::is_mod_draw = true;
    open();
    const size_t before = AudioLog::plays().size();
    stroke({Vec2(20, 120), Vec2(240, 120), Vec2(240, 60), Vec2(20, 60)});
    std::vector<engine::testing::AudioCall> draws;
    for (size_t i = before; i < AudioLog::plays().size(); ++i) {
        if (AudioLog::plays()[i].path == "sounds/draw.mp3") draws.push_back(AudioLog::plays()[i]);
    }
    ASSERT_GE(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(draws[1].volume, 0.6f / 1.5f);
}

TEST_F(PaintCarSceneTest, ZoomAndPanAreClampedAndWhitePaperResetsThem)
{
    open();
    pinch(Vec2(667, 375), 5);
    EXPECT_FLOAT_EQ(zoom(), 3);
    pinch(Vec2(667, 375), 0.2f);
    EXPECT_FLOAT_EQ(zoom(), 1);

    pinch(Vec2(667, 375), 1.5f);
    const float half = 1008 * zoom() / 2;
    h.touchDown(Vec2(600, 375), 0);
    h.touchDown(Vec2(700, 375), 1);
    for (int s = 0; s < 40; ++s) {
        h.touchMove(Vec2(700 + 40 * float(s + 1), 375), 1);
        h.step();
    }
    h.touchUp(Vec2(2300, 375), 1);
    h.touchUp(Vec2(600, 375), 0);
    h.run(0.2f);
    EXPECT_FLOAT_EQ(scene()->getCanvasContainer()->getPositionX(), 1334 - 326 + half);

    tapNode("white_paper_bt.png");
    EXPECT_FLOAT_EQ(zoom(), 1);
    EXPECT_EQ(scene()->getCanvasContainer()->getPosition(), Vec2(667, 375));
}

// The pinch starts fresh in every paint scene, and a touch the scene does not claim (during the
// 0.2 s after a fill) never reaches the recogniser, so the next pinch still zooms.
TEST_F(PaintCarSceneTest, APinchZoomsInANewSceneAndAfterAnUnclaimedTap)
{
    open();
    pinch(Vec2(667, 375), 2);
    EXPECT_GT(zoom(), 1.5f);

    open();
    EXPECT_FLOAT_EQ(zoom(), 1);
    pinch(Vec2(667, 375), 2);
    EXPECT_GT(zoom(), 1.5f) << "the first pinch of a new scene is not taken for an old one";

    open();
    h.tap(at(300, 100));
    h.tap(at(300, 120));
    h.run(0.3f);
    pinch(Vec2(667, 375), 2);
    EXPECT_GT(zoom(), 1.5f);
}

TEST_F(PaintCarSceneTest, BackWaitsForAFillToFinishAndForALockAreaFrame)
{
    open();
    h.tap(at(300, 100));
    tapNode("prev_bt.png");
    EXPECT_NE(scene(), nullptr) << "back is blocked for 0.2 s after a fill";

    tapNode("pencil_bt.png");
    tapNode("pencilPanel/pencil_red");
    h.run(0.25f);
    const Vec2 back = harness::Harness::worldCentre(h.find("prev_bt.png"));
    h.touchDown(at(300, 100), 0);
    h.tap(back, 1);
    h.step();
    ASSERT_NE(scene(), nullptr) << "back is blocked in the frame of a lock area";
    h.touchUp(at(300, 100), 0);
    h.step();
    h.tap(back);
    h.step();
    EXPECT_EQ(h.runningScene()->getName(), "chooserStandIn");
}

TEST_F(PaintCarSceneTest, StickersArePlacedOnTheCanvasAndDeletedLastFirst)
{
    Lib::is_mod_fill = false;
    Lib::is_mod_sticker = true;
    Lib::string_sticker = "images/sticker/sticker_1.png";
    open();
    h.tap(Vec2(600, 400));
    h.tap(Vec2(620, 400));
    h.tap(Vec2(60, 400));
    h.step();
    std::vector<engine::Node*> placed = h.findAll("sticker");
    ASSERT_EQ(placed.size(), 2u) << "only taps on the canvas place a sticker";

    auto* list = dynamic_cast<engine::ui::ListView*>(h.find("stickerList"));
    ASSERT_NE(list, nullptr);
    engine::Node* deleteTool = list->getItem(0);
    h.tap(harness::Harness::worldCentre(deleteTool));
    h.step();
    EXPECT_TRUE(Lib::is_delete_sticker);
    h.tap(Vec2(610, 400));
    h.step();
    placed = h.findAll("sticker");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FLOAT_EQ(harness::Harness::worldCentre(placed[0]).x, 600) << "the last placed goes first";
}

// A picture without an alpha channel decodes as opaque everywhere, and one that cannot be decoded
// gives no pixels: no area, nothing painted, nothing read past the pixels, no crash.
TEST_F(PaintCarSceneTest, ALineArtWithoutAlphaOrUnreadableGivesNoArea)
{
    for (Picture picture : {Picture::RGB, Picture::CORRUPT}) {
        SCOPED_TRACE(picture == Picture::RGB ? "RGB" : "corrupt");
        boot(true, picture);
        open();
        h.tap(at(300, 100));
        h.step();
        const OverwriteRenderTexture* canvas = scene()->getCanvas();
        if (canvas->getPixelsWide() > 0) {
            EXPECT_EQ(pixel(300, 100), kWhite);
        }
        for (const auto& play : AudioLog::plays()) EXPECT_NE(play.path, "sounds/fill.mp3");
    }
}

// The delete tool stays chosen across the other modes and into the next paint scene, and
// choosing a sticker again places it.
TEST_F(PaintCarSceneTest, TheDeleteToolOutlivesAModeChangeAndTheScene)
{
    Lib::is_mod_fill = false;
    Lib::is_mod_sticker = true;
    open();
    h.tap(Vec2(600, 400));
    h.step();
    auto* list = dynamic_cast<engine::ui::ListView*>(h.find("stickerList"));
    ASSERT_NE(list, nullptr);
    h.tap(harness::Harness::worldCentre(list->getItem(0)));
    h.step();
    tapNode("paint_bt.png");
    tapNode("sticker_bt.png");
    h.tap(Vec2(600, 400));
    h.step();
    EXPECT_TRUE(h.findAll("sticker").empty()) << "the delete tool came back with the sticker mode";

    open();
    h.tap(Vec2(600, 400));
    h.step();
    EXPECT_TRUE(h.findAll("sticker").empty()) << "a new scene opens with the delete tool";
    list = dynamic_cast<engine::ui::ListView*>(h.find("stickerList"));
    ASSERT_NE(list, nullptr);
    h.tap(harness::Harness::worldCentre(list->getItem(1)));
    h.step();
    EXPECT_FALSE(Lib::is_delete_sticker);
    h.tap(Vec2(600, 400));
    h.step();
    EXPECT_EQ(h.findAll("sticker").size(), 1u);
}

// Each arrow press moves the sticker list by one sticker; presses past the first or the last
// sticker are not counted, so the way back starts at once. The list opens at its top with
// sticker 3 at its centre; stickers 0 to 2 and 15 to 17 all show with the list at an end.
TEST_F(PaintCarSceneTest, StickerArrowsStepOneStickerAndStopAtBothEnds)
{
    Lib::is_mod_fill = false;
    Lib::is_mod_sticker = true;
    open();
    auto* list = dynamic_cast<engine::ui::ListView*>(h.find("stickerList"));
    ASSERT_NE(list, nullptr);
    auto press = [&](const char* arrow, int times) {
        for (int i = 0; i < times; ++i) {
            tapNode(arrow);
            h.run(0.6f);
        }
        return list->getInnerContainerPosition().y;
    };
    const float fourth = press("down_mod_paint.png", 1); // sticker 4 at the centre
    const float bottom = press("down_mod_paint.png", 30);
    EXPECT_EQ(press("up_mod_paint.png", 2), bottom);
    EXPECT_NE(press("up_mod_paint.png", 1), bottom) << "the third press up leaves the end";

    const float top = press("up_mod_paint.png", 30);
    EXPECT_NE(top, fourth);
    EXPECT_EQ(press("down_mod_paint.png", 4), fourth) << "four presses down from the first sticker";
}

} // namespace
