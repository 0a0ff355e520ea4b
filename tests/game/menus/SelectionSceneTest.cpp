#include "GameFixture.h"
#include "MenuTestSupport.h"

#include "app/AudioManager.h"
#include "app/RideSceneTable.h"
#include "app/SceneSwitcher.h"
#include "menus/HomeScene.h"
#include "menus/ModeSceneTable.h"
#include "menus/SelectionScene.h"

#include "engine/AnimatedLabel.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/UserDefaultHooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "sdk/testing/AnalyticsRecord.h"
#include "spine/SkeletonAnimation.h"

#include <algorithm>
#include <random>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::AudioEngine;
using engine::Director;
using engine::Vec2;
using engine::testing::AudioLog;
using engine::ui::Widget;

constexpr const char* kMenuMusic = "Music/backgroundMusic2.mp3";
constexpr const char* kNormalMusic = "Music/backgroundMusic3.mp3";
constexpr const char* kClick = "Music/click.mp3";

// Modes count from 0, names from 1: mode 0 is "LEVEL1" and mode 6 "LEVEL7". The same name serves
// as list item, button, picture and settings key.
std::string modeName(int mode) { return "LEVEL" + std::to_string(mode + 1); }

// What the scene of a mode saw when it was built.
struct Opened {
    // Filled while the factory runs, because the switches are static and could change afterwards.
    int mode = -1;
    bool rotate = false;
    bool hardest = false;
    // Audio calls made before the scene was built.
    size_t audioCalls = 0;
};

class SelectionSceneTest : public GameFixture {
protected:
    // Must come before build() and before a test changes a factory, since it registers them anew.
    // The factories capture the fixture and write to `opened`.
    void boot(harness::BootOptions options = harness::BootOptions())
    {
        bootServices(std::move(options));
        installHttp();
        for (int mode = 0; mode < ModeSceneTable::kModeCount; ++mode) {
            // A mode without a scene name of its own gets no factory here.
            if (ModeSceneTable::sceneName(mode).empty()) continue;
            SceneSwitcher::registerScene(ModeSceneTable::sceneName(mode), [this, mode] {
                // The three hard variants share one scene; the switches tell which was opened.
                const int opening = mode != 2 && mode != 3 && mode != 5 ? mode
                                    : !AudioManager::choosedHardest     ? 2
                                    : AudioManager::activeRotateMode    ? 5
                                                                        : 3;
                // For the shared scene the mode is worked out from the switches, not from the
                // captured number: hardest off means 2, hardest on means 5 with rotation and 3
                // without. So the result doesn't depend on which of the three registrations is in
                // force.
                opened.push_back(Opened{opening, AudioManager::activeRotateMode, AudioManager::choosedHardest,
                                        AudioLog::calls().size()});
                engine::Scene* scene = engine::Scene::create();
                // The tag lets a test recognise the scene later: 106 is the paint mode's.
                scene->setTag(100 + opening);
                return scene;
            });
        }
    }

    // May be called again in the same test; each call runs a newly created scene.
    SelectionScene* build()
    {
        engine::Scene* scene = h.runScene(SelectionScene::createScene());
        return menutest::first<SelectionScene>(scene);
    }

    // Looked up by name on each call, so the result belongs to the scene now running.
    engine::ui::ListView* list() const { return static_cast<engine::ui::ListView*>(h.find("lview")); }
    Widget* item(int mode) const { return static_cast<Widget*>(list()->getChildByName(modeName(mode))); }
    engine::ui::Button* button(int mode) const
    {
        // Item and button bear the same name, so the lookup goes through the item to reach the
        // button.
        return static_cast<engine::ui::Button*>(item(mode)->getChildByName(modeName(mode)));
    }
    // nullptr once the labels have been removed, which is how tests see whether a mode was
    // accepted.
    engine::AnimatedLabel* label(int mode) const { return menutest::first<engine::AnimatedLabel>(button(mode)); }

    // Lets the first scroll end, brings the item of `mode` into view and taps its button.
    void tapMode(int mode)
    {
        // The first scroll takes 3 s and would move the list away from the jump. The button's
        // place is read after the jump, when its item stands in the middle of the list.
        h.run(3.0f);
        list()->jumpToItem(mode, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
        h.tap(harness::Harness::worldCentre(button(mode)));
    }

    // World x of the centre of the item of `mode`, and of the list.
    float itemCentreX(int mode) const { return harness::Harness::worldCentre(item(mode)).x; }
    float listCentreX() const { return harness::Harness::worldCentre(list()).x; }

    std::vector<Opened> opened;
};

// --- building -------------------------------------------------------------------------------------

TEST_F(SelectionSceneTest, BuildsTheLandscapeTheListAndSevenModes)
{
    boot();
    build();
    ASSERT_NE(h.find("rootNode"), nullptr);
    ASSERT_NE(list(), nullptr);
    EXPECT_FLOAT_EQ(list()->getItemsMargin(), 105);
    EXPECT_EQ(list()->getScrollBarOpacity(), 0);
    EXPECT_FLOAT_EQ(list()->getPositionX(), 50);
    for (int mode = 0; mode < 7; ++mode) {
        SCOPED_TRACE(mode);
        engine::ui::Button* modeButton = button(mode);
        ASSERT_NE(modeButton, nullptr);
        EXPECT_EQ(modeButton->getShownTextureKey(), "Home/button_menu/" + modeName(mode) + ".png");
        // The paint mode's button sits 40 to the left of its item's middle; the others are
        // centred.
        float x = item(mode)->getContentSize().width / 2 - (mode == 6 ? 40.0f : 0.0f);
        EXPECT_EQ(modeButton->getPosition(), Vec2(x, -70));
        EXPECT_EQ(modeButton->getLocalZOrder(), 3);

        auto* man = menutest::first<skeleton::SkeletonAnimation>(item(mode));
        ASSERT_NE(man, nullptr);
        std::string character = "man" + std::to_string(mode + 1);
        EXPECT_EQ(man->getSkin(), character);
        ASSERT_TRUE(man->getCurrent(0).has_value());
        EXPECT_EQ(man->getCurrent(0)->animation, character);
        EXPECT_TRUE(man->getCurrent(0)->loop);
        EXPECT_EQ(man->getTag(), mode);
        EXPECT_FLOAT_EQ(man->getTimeScale(), 0.7f);
        // The width is that of the scaled figure: 260 x 0.73 = 189.8.
        EXPECT_NEAR(man->getContentSize().width, 260 * 0.73f, 1e-3);
        EXPECT_EQ(man->getPosition(), Vec2(150, 0));

        ASSERT_NE(label(mode), nullptr);
        EXPECT_FLOAT_EQ(label(mode)->getScale(), 0.9f);
    }
    EXPECT_EQ(label(0)->getString(), "Easy");
    EXPECT_EQ(label(6)->getString(), "Paint");
    // Nothing stored "bMusic" yet, so no music starts.
    EXPECT_EQ(AudioLog::plays().size(), 0u);
}

TEST_F(SelectionSceneTest, StartsTheMenuMusicOnlyWhenNoneIsHeld)
{
    harness::BootOptions options;
    // Stored before the boot, so that the scene finds the music switched on.
    options.settings["bMusic"] = true;
    boot(options);
    build();
    ASSERT_EQ(AudioLog::plays().size(), 1u);
    EXPECT_EQ(AudioLog::plays()[0].path, kMenuMusic);
    EXPECT_TRUE(AudioLog::plays()[0].loop);
    EXPECT_EQ(AudioManager::_audioID, AudioLog::plays()[0].id);

    // The second scene finds an audio id already held, so the number of plays stays at one.
    build();
    EXPECT_EQ(AudioLog::plays().size(), 1u) << "the held id keeps its music";
}

// Where the first scroll goes, by the stored mode history.
struct ScrollCase {
    // `firstGo` tells whether FIRST_GO is stored at all, `level` is the stored mode, and `item`
    // the one that must end in the middle.
    const char* name;
    bool firstGo;
    int level;
    int item;
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class SelectionScrollTest : public SelectionSceneTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(SelectionScrollTest, ScrollsToTheItemOverThreeSeconds)
{
    harness::BootOptions options;
    // Left out rather than stored as false, so that a first visit has no such key.
    if (GetParam().firstGo) options.settings["FIRST_GO"] = true;
    options.settings["LEVEL"] = GetParam().level;
    boot(options);
    build();
    // Flushed: a restart finds it.
    engine::testing::UserDefaultHooks::reload();
    // True in all cases: the scene stores the flag itself on a first visit.
    EXPECT_EQ(settings()["FIRST_GO"], "true");
    // Half of the 3 s; the scroll must still be moving here and have stopped after the second
    // half.
    h.run(1.5f);
    EXPECT_TRUE(list()->isAutoScrolling());
    h.run(1.5f);
    EXPECT_FALSE(list()->isAutoScrolling());
    EXPECT_NEAR(itemCentreX(GetParam().item), listCentreX(), 1e-2);
}

// The first visit goes to item 3 although mode 2 is stored. Stored numbers outside the list, 9 and
// -1, also lead to item 3.
INSTANTIATE_TEST_SUITE_P(History, SelectionScrollTest,
                         ::testing::Values(ScrollCase{"FirstVisit", false, 2, 3}, ScrollCase{"Remembered", true, 2, 2},
                                           ScrollCase{"RememberedFourth", true, 3, 3},
                                           ScrollCase{"AboveTheModes", true, 9, 3},
                                           ScrollCase{"BelowTheModes", true, -1, 3}),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

// Label places by language code.
struct LabelCase {
    // `position` is the label's place within its button, the same for all seven modes.
    const char* name;
    const char* language;
    Vec2 position;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }

class SelectionLabelTest : public SelectionSceneTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(SelectionLabelTest, SitsByTheLanguageCode)
{
    harness::BootOptions options;
    options.language = GetParam().language;
    boot(options);
    build();
    for (int mode = 0; mode < 7; ++mode) EXPECT_EQ(label(mode)->getPosition(), GetParam().position) << mode;
}

// A code that the scene has no place for, of two letters or three, leaves the label at (0, 0).
INSTANTIATE_TEST_SUITE_P(Languages, SelectionLabelTest,
                         ::testing::Values(LabelCase{"Portuguese", "pt", Vec2(150, 70)},
                                           LabelCase{"Korean", "ko", Vec2(150, 65)},
                                           LabelCase{"Indonesian", "in", Vec2(150, 75)},
                                           LabelCase{"Japanese", "ja", Vec2(150, 60)},
                                           LabelCase{"TwoLettersOutsideTheTable", "xx", Vec2(0, 0)},
                                           LabelCase{"ThreeLetters", "eng", Vec2(0, 0)}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// --- launching modes ------------------------------------------------------------------------------

// A puzzle mode's launch: the switches its scene sees and the music that follows.
struct LaunchCase {
    // `screen` and `screenClass` are the two arguments expected in the analytics call, `music` the
    // track that must be playing after the launch.
    const char* name;
    int mode;
    // Whether the launch sets the two switches, and what they are when the scene is built.
    bool setsSwitches;
    bool rotate;
    bool hardest;
    const char* music;
    const char* screen;
    const char* screenClass;
};

void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class SelectionLaunchTest : public SelectionSceneTest, public ::testing::WithParamInterface<LaunchCase> {};

// The starting values make the check meaningful. "Hardest" begins with rotation on and hardest
// off, and its scene must see rotation off and hardest on; "Easy" begins with the values it
// expects and must leave them alone.
TEST_P(SelectionLaunchTest, SetsTheSwitchesThenFadesToTheModeWithItsMusic)
{
    const LaunchCase& launch = GetParam();
    harness::BootOptions options;
    options.settings["bMusic"] = true;
    boot(options);
    // The opposite of what the hard modes set, so that each switch is seen to change; the
    // other modes leave both as they are.
    AudioManager::activeRotateMode = launch.setsSwitches ? !launch.rotate : launch.rotate;
    AudioManager::choosedHardest = launch.setsSwitches ? !launch.hardest : launch.hardest;
    build();
    // Kept from before the tap, to show that the launch replaces the held id and doesn't just keep
    // the menu music.
    int menuMusic = AudioManager::_audioID;
    tapMode(launch.mode);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].mode, launch.mode);
    EXPECT_EQ(opened[0].rotate, launch.rotate);
    EXPECT_EQ(opened[0].hardest, launch.hardest);
    // The click came before the scene, the music after it.
    std::vector<engine::testing::AudioCall> calls = AudioLog::calls();
    // With n calls made before the scene was built, the click is call n - 1, "stop-all" is call n
    // and the new music call n + 1, the last one.
    ASSERT_EQ(calls.size(), opened[0].audioCalls + 2);
    EXPECT_EQ(calls[opened[0].audioCalls - 1].path, kClick);
    EXPECT_EQ(calls[opened[0].audioCalls].op, "stop-all");
    EXPECT_EQ(calls.back().path, launch.music);
    EXPECT_TRUE(calls.back().loop);
    EXPECT_EQ(AudioManager::_audioID, calls.back().id);
    EXPECT_NE(AudioManager::_audioID, menuMusic);

    // The transition is looked at after one more frame.
    h.step();
    engine::TransitionScene* fade = Director::getInstance()->getRunningTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getKindName(), "fade");
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.4f);
    EXPECT_EQ(fade->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(fade->getInScene()->getTag(), 100 + launch.mode);

    // Flushed: a restart finds the mode history.
    engine::testing::UserDefaultHooks::reload();
    // Two forms of the same mode: "LEVEL" holds the number from 0, while the flag's name counts
    // from 1. Mode 1 stores LEVEL = 1 and LEVEL2 = true.
    std::map<std::string, std::string> stored = settings();
    EXPECT_EQ(stored["LEVEL"], std::to_string(launch.mode));
    EXPECT_EQ(stored[modeName(launch.mode)], "true");
    bool screen = false;
    // Searched for among all recorded calls, since other analytics calls may be in the record as
    // well.
    for (const sdk::testing::CallRecord& call : sdk::testing::AnalyticsRecord::calls())
        if (call.call == "setCurrentScreen" && call.args == std::vector<std::string>{launch.screen, launch.screenClass})
            screen = true;
    EXPECT_TRUE(screen);
}

// The ride and paint modes, 4 and 6, are not in the table because they open differently; they have
// their own tests below.
INSTANTIATE_TEST_SUITE_P(
    Modes, SelectionLaunchTest,
    ::testing::Values(LaunchCase{"Easy", 0, false, true, false, kMenuMusic, "EasyScene", "EasyMode"},
                      LaunchCase{"Normal", 1, false, false, true, kNormalMusic, "NormalScene", "MainScene"},
                      LaunchCase{"Hard", 2, true, false, false, kMenuMusic, "HardScreen", "HardMode"},
                      LaunchCase{"Hardest", 3, true, false, true, kMenuMusic, "HardestScene", "HardMode"},
                      LaunchCase{"Rotation", 5, true, true, true, kMenuMusic, "RotateScene", "HardMode"}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return info.param.name; });

TEST_F(SelectionSceneTest, WithMusicOffALaunchNeitherStopsNorStartsAudio)
{
    boot();
    build();
    // Switched off after the scene is built, so what follows depends on the switch at the time of
    // the tap.
    AudioManager::bMusic = false;
    size_t before = AudioLog::calls().size();
    tapMode(1);
    ASSERT_EQ(opened.size(), 1u);
    // Ops and calls are indexed alike, so cutting off the first `before` entries leaves what the
    // tap caused: the click, which sounds even with the music off.
    std::vector<std::string> ops = audioOps();
    EXPECT_EQ(std::vector<std::string>(ops.begin() + static_cast<long>(before), ops.end()),
              std::vector<std::string>{"play"});
    EXPECT_EQ(AudioLog::plays().back().path, kClick);
}

TEST_F(SelectionSceneTest, PaintSwitchesAtOnceWithoutSound)
{
    boot();
    build();
    size_t before = AudioLog::calls().size();
    tapMode(6);
    EXPECT_TRUE(h.logged("______________DRAW MODE"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].mode, 6);
    EXPECT_EQ(AudioLog::calls().size(), before);
    h.step();
    // No transition even after a frame: the paint scene is already the running one.
    EXPECT_EQ(Director::getInstance()->getRunningTransition(), nullptr);
    EXPECT_EQ(h.runningScene()->getTag(), 106);
    EXPECT_EQ(settings()["LEVEL7"], "true");
}

TEST_F(SelectionSceneTest, RideReshufflesTheOrderAndOpensTheRideAtTheCurrentPosition)
{
    boot();
    std::vector<int> built;
    for (int code = RIDE_CAR; code <= RIDE_ALL_VEHICLE; ++code) {
        // `code` is copied, as the loop variable changes; `built` is a reference and so has to
        // outlive the taps.
        SceneSwitcher::registerScene(RideSceneTable::sceneName(code), [code, &built] {
            built.push_back(code);
            return engine::Scene::create();
        });
    }
    build();
    AudioManager::current_scene = 3;
    // The order is copied before the tap and shuffled here in the same way. The comparison holds
    // only if the scene shuffles the same starting order with a generator in the same state.
    std::vector<int> expected = AudioManager::_totalMode;
    std::mt19937 generator(12345);
    std::shuffle(expected.begin(), expected.end(), generator);

    tapMode(4);
    EXPECT_EQ(AudioManager::_totalMode, expected);
    ASSERT_EQ(built.size(), 1u);
    // The ride is picked by the position from before the tap, 3, in the new order; the position
    // then moves on to 4.
    EXPECT_EQ(built[0], expected[3]);
    EXPECT_EQ(AudioManager::current_scene, 4);
    // No music switch is stored in this test, so the click is the first thing played.
    EXPECT_EQ(AudioLog::plays().front().path, kClick);
    h.step();
    ASSERT_NE(Director::getInstance()->getRunningTransition(), nullptr);
    EXPECT_FLOAT_EQ(Director::getInstance()->getRunningTransition()->getDuration(), 0.4f);
    EXPECT_EQ(settings()["LEVEL"], "4");
}

TEST_F(SelectionSceneTest, TheRidesOpenWithASingleRideSceneRegistered)
{
    boot();
    // Registering nullptr takes a factory away. The train's is put back below, so it must be found
    // wherever the position and the shuffled order point.
    for (int code = RIDE_CAR; code <= RIDE_ALL_VEHICLE; ++code)
        SceneSwitcher::registerScene(RideSceneTable::sceneName(code), nullptr);
    int built = 0;
    SceneSwitcher::registerScene(RideSceneTable::sceneName(RIDE_TRAIN), [&built] {
        ++built;
        return engine::Scene::create();
    });
    build();
    tapMode(4);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(settings()["LEVEL"], "4");
}

TEST_F(SelectionSceneTest, OnlyTheFirstOfTwoTapsOpensAMode)
{
    boot();
    SelectionScene* scene = build();
    h.run(3.0f);
    list()->jumpToItem(2, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    // Both places are read before the first tap, so that the second tap lands where button 3
    // stood.
    Vec2 first = harness::Harness::worldCentre(button(2));
    Vec2 second = harness::Harness::worldCentre(button(3));
    h.tap(first);
    h.tap(second);
    // Calls the handler directly, past the list's touch lock: the handler itself must refuse a
    // second mode.
    scene->btnTouchEvent(button(5), Widget::TouchEventType::ENDED);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].mode, 2);
    for (int mode = 0; mode < 7; ++mode) EXPECT_EQ(label(mode), nullptr) << "labels go with the first tap";
    EXPECT_FALSE(list()->isTouchEnabled());
}

class SelectionWithoutScenesTest : public SelectionSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(SelectionWithoutScenesTest, AModeWithoutItsScenesLeavesTheListAsItIs)
{
    const int mode = GetParam();
    boot();
    // boot() registered this factory, so it has to be removed after it. The rides are cleared too,
    // which leaves both tested modes with nothing to open.
    SceneSwitcher::registerScene(ModeSceneTable::sceneName(0), nullptr);
    for (int code = RIDE_CAR; code <= RIDE_ALL_VEHICLE; ++code)
        SceneSwitcher::registerScene(RideSceneTable::sceneName(code), nullptr);
    build();
    tapMode(mode);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(h.logged("mode " + modeName(mode) + ": no scene to open"));
    EXPECT_TRUE(list()->isTouchEnabled());
    EXPECT_NE(label(mode), nullptr) << "the labels stay";
    // A launch that fails stores nothing, so the next visit won't scroll to a mode that never
    // opened.
    EXPECT_EQ(settings().count("LEVEL"), 0u);
    // Shows that the failed launch did not use up the one tap the scene accepts.
    tapMode(1);
    ASSERT_EQ(opened.size(), 1u) << "another mode can still be picked";
    EXPECT_EQ(opened[0].mode, 1);
}

// Easy mode without its factory, and the rides while no ride scene is registered.
INSTANTIATE_TEST_SUITE_P(Modes, SelectionWithoutScenesTest, ::testing::Values(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Easy" : "Ride"; });

TEST_F(SelectionSceneTest, OnlyTouchEndedFromANamedModeCounts)
{
    boot();
    SelectionScene* scene = build();
    engine::Node* stranger = engine::Node::create();
    // One past the last mode name, "LEVEL7", so it must match no mode.
    stranger->setName("LEVEL8");
    scene->btnTouchEvent(stranger, Widget::TouchEventType::ENDED);
    scene->btnTouchEvent(button(0), Widget::TouchEventType::BEGAN);
    scene->btnTouchEvent(button(0), Widget::TouchEventType::CANCELED);
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(label(0), nullptr);

    // The list item itself opens its mode too.
    scene->btnTouchEvent(item(0), Widget::TouchEventType::ENDED);
    // It works because the item has the same name as its button.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].mode, 0);
}

// --- the rest of the screen -----------------------------------------------------------------------

TEST_F(SelectionSceneTest, CloudsDriftRightAndWrapPastTheRightEdge)
{
    boot();
    build();
    engine::Node* cloud1 = h.find("cloud1");
    engine::Node* cloud2 = h.find("cloud2");
    ASSERT_NE(cloud1, nullptr);
    ASSERT_NE(cloud2, nullptr);
    EXPECT_EQ(cloud1->getParent()->getName(), "tree_5");
    EXPECT_TRUE(static_cast<engine::Sprite*>(cloud2)->isFlippedX());
    // Positions are read after 3 s of drift, with a tolerance of 1 for frame steps.
    h.run(3.0f);
    EXPECT_NEAR(cloud1->getPositionX(), 690, 1);
    EXPECT_NEAR(cloud2->getPositionX(), 370, 1);

    // Drifting past w + 200 brings a cloud back at -200, at its height.
    cloud1->setPosition(1334 + 200, 500);
    // This cloud is still drifting, so one frame takes it past 1534 and it must come back at -200.
    h.step();
    EXPECT_FLOAT_EQ(cloud1->getPositionX(), -200);
    EXPECT_FLOAT_EQ(cloud1->getPositionY(), 500);
    // Exactly at w + 200 it stays.
    cloud2->stopAllActions();
    cloud2->setPosition(1334 + 200, 400);
    // The drift is stopped to hold the cloud exactly on the limit. At 1534 it stays and at 1534.5
    // it wraps, so the comparison is strict; it also shows that the wrap works without the cloud's
    // own actions.
    h.step();
    EXPECT_FLOAT_EQ(cloud2->getPositionX(), 1334 + 200);
    cloud2->setPosition(1334 + 200.5f, 400);
    h.step();
    EXPECT_FLOAT_EQ(cloud2->getPositionX(), -200);
    EXPECT_FLOAT_EQ(cloud2->getPositionY(), 400);
}

TEST_F(SelectionSceneTest, TheHomeButtonFadesThroughWhiteToTheHomeScreen)
{
    boot();
    build();
    engine::ui::Button* home = nullptr;
    // Found by its picture, as the screen holds the mode buttons too.
    for (engine::ui::Button* candidate : menutest::all<engine::ui::Button>(h.runningScene()))
        if (candidate->getShownTextureKey() == "Home/home.png") home = candidate;
    ASSERT_NE(home, nullptr);
    EXPECT_FLOAT_EQ(home->getScale(), 0.5f);
    h.tap(harness::Harness::worldCentre(home));
    // Disabled at once, so a second tap can't start another transition.
    EXPECT_FALSE(home->isEnabled());
    // The click, then the home screen's menu music (a first run stores the music switch on).
    ASSERT_EQ(AudioLog::plays().size(), 2u);
    EXPECT_EQ(AudioLog::plays()[0].path, kClick);
    EXPECT_EQ(AudioLog::plays()[1].path, kMenuMusic);
    h.step();
    engine::TransitionScene* fade = Director::getInstance()->getRunningTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.2f);
    EXPECT_EQ(fade->getColor(), engine::Color3B::WHITE);
    EXPECT_NE(menutest::first<HomeScene>(fade->getInScene()), nullptr);
}

TEST_F(SelectionSceneTest, BackTwiceWithin300MillisecondsQuitsAndLaterShowsTheToastAgain)
{
    boot();
    build();
    h.back();
    h.run(0.4f);
    // 0.4 s after the first press, so this counts as a new first press. The next one follows 0.2 s
    // later, within the limit, and quits.
    h.back();
    EXPECT_FALSE(h.logged("CLICK2"));
    h.run(0.2f);
    h.back();
    EXPECT_TRUE(h.logged("CLICK2"));
    // The end is checked after one more frame.
    h.step();
    EXPECT_TRUE(Director::getInstance()->hasEnded());
}

TEST_F(SelectionSceneTest, ALayoutWithoutCloudsOrListLeavesThemOut)
{
    boot();
    writeAsset("res/Home.csb", R"({"format": "eng-layout", "version": 1, "root": {"kind": "Node", "name": "Scene"}})");
    // Placed in front of the other search paths, so this bare layout is found instead of the
    // game's own. It must be done before build(), which loads the layout.
    engine::FileUtils::getInstance()->addSearchPath(assets.path(), true);
    SelectionScene* scene = build();
    EXPECT_TRUE(h.logged("res/Home.csb: no \"tree_5\", the clouds are left out"));
    EXPECT_TRUE(h.logged("res/Home.csb: no list \"lview\", the mode list is left out"));
    EXPECT_EQ(h.find("cloud1"), nullptr);
    EXPECT_EQ(h.find("lview"), nullptr);
    // Frames and the back key run here with no clouds or list present; the screen must still stand
    // afterwards.
    h.run(1.0f);
    h.back();
    EXPECT_NE(h.find("rootNode"), nullptr);

    // A mode handed to the handler directly still opens, with no list to lock.
    engine::Node* normal = engine::Node::create();
    normal->setName("LEVEL2");
    scene->btnTouchEvent(normal, Widget::TouchEventType::ENDED);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].mode, 1);
}

} // namespace
