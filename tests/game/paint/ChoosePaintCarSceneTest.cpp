#include "GameFixture.h"

#include "app/AudioManager.h"
#include "app/SceneSwitcher.h"
#include "paint/ChoosePaintCarScene.h"
#include "paint/Lib.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "engine/testing/AudioLog.h"
#include "engine/ui/PageView.h"
#include "sdk/testing/AdEvent.h"
#include "sdk/testing/AdsScript.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using sdk::testing::AdsScript;

// The scene a stand-in factory builds: a plain scene holding one node of this name.
engine::Scene* standIn(const std::string& name)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Node* marker = engine::Node::create();
    marker->setName(name);
    scene->addChild(marker);
    return scene;
}

// Counts over the whole ad log, so the result is a running total and not the number since the last
// check.
size_t adShowRequests()
{
    const std::vector<sdk::testing::AdEvent> events = AdsScript::events();
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [](const sdk::testing::AdEvent& event) {
        return event.kind == sdk::testing::AdEvent::Kind::SHOW;
    }));
}

class ChoosePaintCarSceneTest : public GameFixture {
protected:
    void SetUp() override
    {
        bootServices();
        // Without loadInterstitial() no ad becomes ready, and a tap on a drawing takes the path
        // without an ad.
        AdsScript::setMode(AdsScript::Mode::MANUAL);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/uigame.plist", "images/uigame.png");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/carcolor.plist",
                                                                         "images/carcolor.png");
        // Must be set before drawingsOnScreen() runs, which takes this size as the screen
        // rectangle.
        Lib::window_object = engine::Director::getInstance()->getVisibleSize();
        SceneSwitcher::registerScene("PaintCarScene", [] { return standIn("paintStandIn"); });
        SceneSwitcher::registerScene("GalleryScene", [] { return standIn("galleryStandIn"); });
        SceneSwitcher::registerScene("HomeScene", [] { return standIn("homeStandIn"); });
        recordEvents({"admobInterstialEvent"});
    }

    // Opens a new chooser and lets its buttons come alive.
    void open(bool waitForButtons = true)
    {
        // The 0.6 s outlasts the first half second, in which the drawing, home and gallery buttons
        // ignore taps. Pass false to test that period itself.
        h.runScene(ChoosePaintCarScene::createScene());
        if (waitForButtons) h.run(0.6f);
    }

    // Lets the ad manager's initialisation and first load succeed, so that a request shows an ad.
    void loadInterstitial()
    {
        // The load is completed after the initialisation, with a short run after each so that the
        // manager can react before the next step.
        AdsScript::complete(AdsScript::Call::INITIALIZE);
        h.run(0.1f);
        AdsScript::complete(AdsScript::Call::LOAD);
        h.run(0.1f);
    }

    // ASSERT_NE leaves just this helper when the node is missing: the failure is recorded, but the
    // calling test goes on.
    void tapNode(const std::string& name)
    {
        engine::Node* node = h.find(name);
        ASSERT_NE(node, nullptr) << name;
        h.tap(harness::Harness::worldCentre(node));
    }

    long page() const
    {
        auto* view = dynamic_cast<engine::ui::PageView*>(h.find("pageView"));
        // -2 is no page index, so a missing page view fails the comparison instead of passing for
        // page 0.
        return view ? view->getCurrentPageIndex() : -2;
    }

    // The drawing buttons whose centre lies on the screen.
    std::vector<int> drawingsOnScreen() const
    {
        std::vector<int> shown;
        const engine::Rect screen(Vec2::ZERO, Lib::window_object);
        // Eight pages of four drawings give tags 0 to 31. They are visited in ascending order, so
        // the result compares directly with a sorted list.
        for (int tag = 0; tag < 32; ++tag) {
            engine::Node* button = h.findByTag(tag);
            if (button && screen.containsPoint(harness::Harness::worldCentre(button))) shown.push_back(tag);
        }
        return shown;
    }

    bool running(const std::string& standInName) const { return h.find(standInName) != nullptr; }
};

TEST_F(ChoosePaintCarSceneTest, PageButtonsWrapAroundTheEightPages)
{
    struct Case {
        int start;
        const char* button;
        long expected;
    };
    for (const Case& c :
         {Case{0, "prev_bt.png", 7}, Case{7, "next_bt.png", 0}, Case{3, "next_bt.png", 4}, Case{3, "prev_bt.png", 2}}) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.start));
        // The chooser opens on the page held here, so it has to be set before open().
        Lib::index_pageview_car_paint = c.start;
        open();
        EXPECT_EQ(page(), c.start);
        tapNode(c.button);
        h.run(0.6f);
        EXPECT_EQ(page(), c.expected);
        // Page p holds drawings 4p to 4p + 3: from page 0, prev leads to page 7 and drawings 28 to
        // 31.
        const long first = c.expected * 4;
        EXPECT_EQ(drawingsOnScreen(), std::vector<int>({int(first), int(first + 1), int(first + 2), int(first + 3)}));
    }
}

TEST_F(ChoosePaintCarSceneTest, OnlyThePageButtonsActDuringTheFirstHalfSecond)
{
    engine::UserDefault::getInstance()->setBoolForKey("bSpeaker", true);
    open(false);
    // One frame puts the scene up while the buttons are still in their waiting period.
    h.step();
    tapNode("BOAT_COLOR.png");
    tapNode("home_bt.png");
    tapNode("gallery_bt.png");
    tapNode("next_bt.png");
    h.run(0.6f);
    EXPECT_EQ(recordedCount("admobInterstialEvent"), 0u);
    EXPECT_TRUE(h.find("pageView")) << "home and gallery did nothing";
    EXPECT_EQ(page(), 1) << "next acts at once";
    EXPECT_EQ(engine::testing::AudioLog::plays().back().path, "Music/click.mp3");

    // After next, this drawing's page is no longer in view, so a tap at its centre lies off the
    // screen and must not pick it.
    tapNode("BUS_COLOR.png");
    h.step();
    EXPECT_EQ(recordedCount("admobInterstialEvent"), 0u) << "page 1 shows drawings 4 to 7";
    tapNode("EXCAVATOR_COLOR.png");
    EXPECT_EQ(recordedCount("admobInterstialEvent"), 1u) << "no ad is loaded: the event comes at once";
    EXPECT_EQ(Lib::index_car_paint, 6);
}

TEST_F(ChoosePaintCarSceneTest, TwoTapsAskForOneAdAndTheFirstDrawingOpensAfterIt)
{
    Lib::index_pageview_car_paint = 1;
    open();
    loadInterstitial();
    // Both drawings are on page 1. The first tap has to lock the choice: one ad is requested and
    // index 5 stays, whatever the second tap hits.
    tapNode("DRIFTINGCAR_COLOR.png");
    tapNode("CRUISESHIP_COLOR.png");
    h.step();
    EXPECT_EQ(adShowRequests(), 1u);
    AdsScript::complete(AdsScript::Call::SHOW);
    // 1 reports the ad as covering the screen and 0 below as gone. A full second in between shows
    // that closing the ad starts the switch, not a timer.
    AdsScript::firePresentationChange(1);
    h.run(1.0f);
    EXPECT_FALSE(running("paintStandIn")) << "the chooser waits for the ad";

    AdsScript::firePresentationChange(0);
    // Brackets the delay after the ad: no transition at 0.28 s, one running at 0.32 s.
    h.run(0.28f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningTransition(), nullptr);
    h.run(0.04f);
    engine::TransitionScene* fade = engine::Director::getInstance()->getRunningTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getKind(), engine::TransitionKind::FADE);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.4f);
    h.run(0.5f);
    EXPECT_TRUE(running("paintStandIn"));
    EXPECT_EQ(Lib::index_car_paint, 5);
    EXPECT_EQ(Lib::index_pageview_car_paint, 1);
}

TEST_F(ChoosePaintCarSceneTest, TheChooserReopensOnTheRememberedPage)
{
    open();
    // The turns are not waited for, so each tap must count on from the page already asked for:
    // five taps from page 0 give 5, even if the view is still moving.
    for (int turn = 0; turn < 5; ++turn) tapNode("next_bt.png");
    h.run(0.6f);
    tapNode("gallery_bt.png");
    h.step(2);
    ASSERT_TRUE(running("galleryStandIn"));
    open();
    EXPECT_EQ(page(), 5);

    tapNode("prev_bt.png");
    tapNode("prev_bt.png");
    h.run(0.6f);
    // Two turns back from page 5 give page 3, and drawing 13 lies there since 13 / 4 = 3.
    tapNode("HELICOPTER_COLOR.png");
    h.run(1.0f);
    ASSERT_TRUE(running("paintStandIn"));
    open();
    EXPECT_EQ(page(), 3) << "drawing 13 lies on page 3";
}

TEST_F(ChoosePaintCarSceneTest, HomeGoesAtOnceAndLetsTheMenuMusicStartAgain)
{
    engine::UserDefault::getInstance()->setBoolForKey("bMusic", true);
    // Any value other than -1 will do: it stands for a sound in play, so that the reset checked at
    // the end is visible.
    AudioManager::_audioID = 30;
    open();
    ASSERT_FALSE(engine::testing::AudioLog::plays().empty());
    EXPECT_EQ(engine::testing::AudioLog::plays().front().path, "sounds/bg_music_paint_car.mp3");
    tapNode("home_bt.png");
    h.step();
    // No transition after the first frame and the new scene after the second: home is a plain
    // switch, without the fade or the delay of a drawing.
    EXPECT_EQ(engine::Director::getInstance()->getRunningTransition(), nullptr);
    h.step();
    EXPECT_TRUE(running("homeStandIn"));
    EXPECT_EQ(AudioManager::_audioID, -1);
}

TEST_F(ChoosePaintCarSceneTest, AFailedSwitchGivesTheButtonsBack)
{
    // Replaces the factory from SetUp(), so the switch fails when it comes to build the scene.
    SceneSwitcher::registerScene("PaintCarScene", nullptr);
    open();
    tapNode("BOAT_COLOR.png");
    h.run(0.5f);
    EXPECT_TRUE(h.logged("PaintCarScene: the scene could not be made"));
    ASSERT_TRUE(h.find("pageView")) << "the chooser stays";
    // The tap on the drawing had locked the buttons. Home working again shows that the failed
    // switch released them.
    tapNode("home_bt.png");
    h.step(2);
    EXPECT_TRUE(running("homeStandIn"));
}

} // namespace
