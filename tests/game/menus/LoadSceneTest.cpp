/*
 * Runs the loading screen in a booted game and checks what it shows and what it leaves ready: the
 * percentages, the fade to the home screen, the layout, the sheets, the preloaded sounds and the
 * scale of the loading picture. The scene tests call boot() first, then start(), which makes the
 * scene the running one and returns its LoadScene; after that they move time on in frames through
 * `h`. The density factor is a static function, so one table tests it directly, and a second table
 * checks that the scene applies it to its picture.
 */
#include "GameFixture.h"
#include "MenuTestSupport.h"

#include "app/GameConfig.h"
#include "menus/HomeScene.h"
#include "menus/LoadScene.h"

#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "engine/testing/AudioLog.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

using engine::Director;
using engine::ProgressTimer;
using engine::Sprite;

class LoadSceneTest : public GameFixture {
protected:
    void boot(harness::BootOptions options = harness::BootOptions())
    {
        bootServices(std::move(options));
        // Holds the asset update's and the home screen's requests: no network in these tests.
        installHttp();
    }

    // Needs boot() before it. The LoadScene is searched for by type in the tree of the scene now
    // running, so the result is nullptr if the tree holds none.
    LoadScene* start()
    {
        engine::Scene* scene = h.runScene(LoadScene::createScene());
        return menutest::first<LoadScene>(scene);
    }

    static ProgressTimer* indicator(LoadScene* scene) { return menutest::first<ProgressTimer>(scene); }

    // The loading picture: the sprite showing "Home/loading.png".
    static Sprite* loadingPicture(LoadScene* scene)
    {
        // Compared by texture key because the tree holds other sprites too, such as the white
        // background. The first match in child order is returned.
        for (Sprite* sprite : menutest::all<Sprite>(scene))
            if (sprite->getTextureKey() == "Home/loading.png") return sprite;
        return nullptr;
    }
};

TEST_F(LoadSceneTest, FiveTicksShowTheirPercentagesThenHomeFadesInOneSecondLater)
{
    boot();
    LoadScene* scene = start();
    ProgressTimer* progress = indicator(scene);
    ASSERT_NE(progress, nullptr);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 0);

    // The percentage after each frame, recorded whenever it changes, until it reaches 100.
    std::vector<float> shown;
    int frames = 0;
    // The bound of 50 frames ends the loop if 100 is never reached; the comparison below then
    // fails instead of the test hanging.
    while (progress->getPercentage() < 100 && frames < 50) {
        h.step();
        ++frames;
        // A frame of 0.02 s is shorter than a tick of 0.033 s, so a value can stand for two frames
        // and is stored once. The first frame is stored whatever it shows: a leading 0 would break
        // the expected list, so 30 must be there after the first step.
        if (shown.empty() || shown.back() != progress->getPercentage()) shown.push_back(progress->getPercentage());
    }
    EXPECT_EQ(shown, (std::vector<float>{30, 60, 80, 90, 100}));
    // Five ticks of 0.033 s take at most ten frames of 0.02 s.
    EXPECT_LE(frames, 10);

    // 1.0 s after 100 % the fade to the home screen starts; nothing happens before it.
    h.run(0.96f);
    // 0.96 s is two frames short of the 1.0 s wait. The window of 0.1 s that follows accepts a
    // start up to 1.06 s, which leaves room for rounding to whole frames.
    EXPECT_EQ(Director::getInstance()->getRunningTransition(), nullptr);
    ASSERT_TRUE(h.runUntil([] { return Director::getInstance()->getRunningTransition() != nullptr; }, 0.1f));
    engine::TransitionScene* fade = Director::getInstance()->getRunningTransition();
    EXPECT_EQ(fade->getKindName(), "fade");
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.4f);
    // Meanwhile the indicator grew to 5 times its size and faded out with the loading picture.
    h.step();
    EXPECT_FLOAT_EQ(progress->getScale(), 5.0f);
    EXPECT_EQ(progress->getOpacity(), 0);
    EXPECT_EQ(loadingPicture(scene)->getOpacity(), 0);
    // While the fade runs, the home screen is reached through the incoming scene; it counts as the
    // running scene once the transition is gone, as checked below.
    EXPECT_NE(menutest::first<HomeScene>(fade->getInScene()), nullptr);
    EXPECT_TRUE(h.logged("languageCurrent :en"));

    // The fade's 0.4 s and one frame more.
    h.run(0.42f);
    EXPECT_EQ(Director::getInstance()->getRunningTransition(), nullptr);
    EXPECT_NE(menutest::first<HomeScene>(h.runningScene()), nullptr);
}

TEST_F(LoadSceneTest, TheWhiteBackgroundFillsTheScreenUnderTheCentredIndicator)
{
    boot();
    LoadScene* scene = start();
    Sprite* background = nullptr;
    for (Sprite* sprite : menutest::all<Sprite>(scene))
        if (sprite->getTextureKey() == "Home/white.png") background = sprite;
    ASSERT_NE(background, nullptr);
    // The box is taken in world coordinates, so position, anchor and scale all count; the edges
    // must meet the 1334 x 750 design.
    engine::Rect screen = harness::Harness::worldBox(background);
    EXPECT_NEAR(screen.getMinX(), 0, 1e-3);
    EXPECT_NEAR(screen.getMinY(), 0, 1e-3);
    EXPECT_NEAR(screen.getMaxX(), 1334, 1e-3);
    EXPECT_NEAR(screen.getMaxY(), 750, 1e-3);

    ProgressTimer* progress = indicator(scene);
    // A braced list in a range-for needs one element type, hence the casts to Node.
    for (engine::Node* centred :
         {static_cast<engine::Node*>(progress), static_cast<engine::Node*>(loadingPicture(scene))}) {
        EXPECT_NEAR(harness::Harness::worldCentre(centred).x, 667, 1e-3);
        EXPECT_NEAR(harness::Harness::worldCentre(centred).y, 375, 1e-3);
    }
    EXPECT_FLOAT_EQ(progress->getRotation(), 180);
    EXPECT_EQ(progress->getType(), ProgressTimer::Type::RADIAL);
}

TEST_F(LoadSceneTest, TicksSetTheSheetKeyLoadTheSheetsAndPreloadTheSounds)
{
    boot();
    start();
    // Waits for the first sheet's frames instead of a fixed time; by then the four key parts must
    // be set.
    ASSERT_TRUE(h.runUntil([] { return engine::SpriteFrameCache::getInstance()->getSpriteFrameCount() > 0; }, 0.2f));
    const auto& key = GameConfig::getInstance()->getSheetKey();
    for (int piece = 0; piece < 4; ++piece) {
        EXPECT_TRUE(engine::TextureCache::getInstance()->isSheetKeyPartSet(piece));
        EXPECT_EQ(engine::TextureCache::getInstance()->getSheetKeyPart(piece), key[static_cast<size_t>(piece)]);
    }
    // Five ticks of 0.033 s take about 0.17 s, so another 0.2 s covers the ticks still to come,
    // wherever the wait above stopped.
    h.run(0.2f);
    // easy mode's frame comes from one of the sheets.
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cham.png"), nullptr);

    std::vector<std::string> preloaded = engine::testing::AudioLog::preloaded();
    auto has = [&preloaded](const std::string& path) {
        return std::find(preloaded.begin(), preloaded.end(), path) != preloaded.end();
    };
    EXPECT_TRUE(has("Music/CarSound/Airplane_c_A1.mp3"));
    EXPECT_TRUE(has("Music/CarSound/FighterJet_A7.mp3"));
    EXPECT_TRUE(has("Music/CarSound/Hovercraft_c_B6.mp3"));
    EXPECT_TRUE(has("Music/click.mp3"));
    EXPECT_TRUE(has("Music/Yay.mp3"));
    // The paths above are samples; the exact total of 45 also catches a sound added or left out.
    EXPECT_EQ(preloaded.size(), 38u + 7u);
}

// --- density factor ---------------------------------------------------------------------------

struct DensityCase {
    // The expected factors fit dpi / 320 with a floor of 0.6, times 1.2 if that is below 1 on a
    // frame wider than 640, and at least 1.2 on a frame wider than 1500. For example, 641 px at
    // 240 dpi gives 0.75 x 1.2 = 0.9.
    float frameWidth;
    int dpi;
    float factor;
};

// GoogleTest prints the parameter of a failing case through this operator.
std::ostream& operator<<(std::ostream& out, const DensityCase& c)
{
    return out << c.frameWidth << "px@" << c.dpi << "dpi";
}

// Test names must be unique and take no "@", so the printed form above can't serve. Both numbers
// are needed: width 1334 occurs twice, as Width1334Dpi160 and Width1334Dpi320.
std::string screenName(const ::testing::TestParamInfo<DensityCase>& info)
{
    return "Width" + std::to_string(static_cast<int>(info.param.frameWidth)) + "Dpi" + std::to_string(info.param.dpi);
}

class DensityFactorTest : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityFactorTest, FollowsTheFrameWidthInPixels)
{
    EXPECT_FLOAT_EQ(LoadScene::densityFactor(GetParam().frameWidth, GetParam().dpi), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Screens, DensityFactorTest,
                         ::testing::Values(DensityCase{2000, 160, 1.2f},  // wide: raised to 1.2
                                           DensityCase{600, 160, 0.6f},   // narrow: the floor only
                                           DensityCase{640, 240, 0.75f},  // 640 is not wider than 640
                                           DensityCase{641, 240, 0.9f},   // wider than 640, below 1
                                           DensityCase{1334, 160, 0.72f}, // the floor, then x 1.2
                                           DensityCase{1334, 320, 1.0f},  // 1 is not below 1
                                           DensityCase{1500, 160, 0.72f}, // 1500 is not wider than 1500
                                           DensityCase{1501, 480, 1.5f}),
                         screenName);

// The loading picture takes the factor of the frame in pixels, not of the 1334-point design.
class LoadingPictureScaleTest : public LoadSceneTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(LoadingPictureScaleTest, IsTheDensityFactorUnderTheIndicatorScale)
{
    const DensityCase& screen = GetParam();
    harness::BootOptions options;
    // The height follows the design's ratio: a width of 2000 px gives about 1124 px.
    options.frameSize = engine::Size(screen.frameWidth, screen.frameWidth * 750 / 1334);
    options.dpi = screen.dpi;
    boot(options);
    // Set before start(), so that the scene is built for this frame.
    menutest::useGameView(options.frameSize);
    LoadScene* scene = start();
    float indicatorScale = indicator(scene)->getScale();
    EXPECT_NEAR(indicatorScale, 0.4f * 1334 / 400, 1e-4);
    // The indicator's scale, 0.4 x 1334 / 400 = 1.334, is the upper limit: a factor of 2.0 is cut
    // to 1.334, while 1.2 and 0.6 pass unchanged.
    EXPECT_FLOAT_EQ(loadingPicture(scene)->getScale(), std::min(screen.factor, indicatorScale));
}

INSTANTIATE_TEST_SUITE_P(Screens, LoadingPictureScaleTest,
                         ::testing::Values(DensityCase{2000, 160, 1.2f}, DensityCase{600, 160, 0.6f},
                                           DensityCase{3000, 640, 2.0f}),
                         screenName);

} // namespace
