// The ride's buttons and end screen on the boat ride: the win delay in scaled time, the end
// screen, next through the ad rhythm, play-again, home and the speed buttons.

#include "RideFixture.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "ride/DynamicPuzzlesScene.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/MenuItemImage.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/RandomScript.h"
#include "spine/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vec2;

namespace {

constexpr float kW = 1334;
constexpr float kH = 750;
// Eight different rows, so no draw is repeated and vehicle i of the round is row i of the table.
const std::vector<int> kFirstEight = {0, 1, 2, 3, 4, 5, 6, 7};

float timeScale() { return engine::Director::getInstance()->getScheduler()->getTimeScale(); }

// Base of the suites on the end of a ride. Its helpers build on each other: open() first, then
// winAtOnce() or reachEndScreen(), which both need a ride whose opening jumps have landed.
class RideEnd : public RideFixture {
protected:
    // The harness counts unscaled seconds while the jumps run in scaled time, so the wait is
    // divided by the scale: at 0.6 it is 1.2 / 0.6 = 2 s. A failed assertion here leaves only this
    // helper, and the calling test goes on.
    void open(harness::BootOptions options = harness::BootOptions())
    {
        bootRide(std::move(options));
        ASSERT_NE(openRide("Ship", kFirstEight), nullptr);
        h.run(kJumpsLanded / timeScale());
    }

    // Matches all but the last vehicle by drags, the last by one move onto its carrier, so
    // that the win starts at a known frame.
    void winAtOnce()
    {
        // The order of the matches matters: pieces 4 to 7 come into the slots only after pieces 0
        // to 3 are matched. With eight vehicles the loop matches 0 to 6 and leaves 7.
        const size_t last = ride()->getCarriers().size() - 1;
        for (size_t i = 0; i < last; ++i) {
            presentCarrier(i);
            dragPieceToStage(i);
        }
        // Time for the second round's pulse and other running actions to end, so that the centre
        // read below is where the last piece rests.
        h.run(1.0f);
        presentCarrier(last);
        const Vec2 from = harness::Harness::worldCentre(ride()->getPieces()[last]);
        h.touchDown(from);
        h.touchMove(Vec2(kStageX, kStageY));
        h.touchUp(Vec2(kStageX, kStageY));
    }

    // Wins, waits for the end screen and lets the controls land.
    void reachEndScreen()
    {
        winAtOnce();
        // The limit of 6 s covers the longest win delay, 3 / 0.6 = 5 s at the slow speed. A
        // timeout gives -1 and fails the assertion.
        ASSERT_GE(secondsUntil("nextBtn", 6), 0);
        h.run(3.1f);
    }

    // The centre is read at the moment of the tap, so a node that is still moving is hit where it
    // is now.
    void tapNode(const std::string& name) { h.tap(harness::Harness::worldCentre(&h.get(name))); }

    // Steps until a different ride layer runs; the seconds it took (-1 when none within 3 s).
    float secondsUntilNewRide(const DynamicPuzzlesScene* old)
    {
        // Keeps stepping while no ride layer is found as well, since the running scene need not
        // hold one during a change. The old layer is only compared by address and never read,
        // because its scene may be gone by then.
        int frames = 0;
        while (ride() == old || !ride()) {
            if (++frames > 150) return -1;
            h.step();
        }
        return static_cast<float>(frames) * harness::Harness::kFrame;
    }
};

// One stored speed and the time scale it must give. A `stored` text without characters means that
// the SPEED setting is not written at all.
struct SpeedCase {
    const char* name;
    const char* stored;
    float scale;
};

// GoogleTest finds this by the argument's type and prints the case name in failures, not the raw
// bytes of the struct.
void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

class RideWinDelay : public RideEnd, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(RideWinDelay, TheEndScreenComesThreeSecondsAfterTheLastMatchInScaledTime)
{
    const SpeedCase& c = GetParam();
    harness::BootOptions options;
    // The setting has to be in the boot options, because the ride takes its speed from it when it
    // opens.
    if (*c.stored) options.settings["SPEED"] = engine::Value(c.stored);
    open(options);
    EXPECT_FLOAT_EQ(timeScale(), c.scale);
    // Taken before the win so that back() below is the last sound of the winning match: the cheer
    // has to come after the match sounds.
    const size_t mark = playMark();
    winAtOnce();
    EXPECT_TRUE(h.logged("WIN!"));
    EXPECT_EQ(playedSince(mark).back(), "Music/Yay.mp3");
    // The delay is scaled: 3 / 0.6 = 5 s when slow, 3 s at scale 1 and 3 / 1.3, about 2.31 s, when
    // fast.
    EXPECT_NEAR(secondsUntil("nextBtn", 6), 3 / c.scale, 0.03f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "the end screen runs at speed 1";
}

INSTANTIATE_TEST_SUITE_P(Speeds, RideWinDelay,
                         ::testing::Values(SpeedCase{"Slow", "SLOW", 0.6f}, SpeedCase{"Unset", "", 1.0f},
                                           SpeedCase{"Fast", "FAST", 1.3f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

// Checks the settled end screen: next at (817, 250) and play-again at (517, 250), 150 to each side
// of the middle, with the ride's own controls faded to opacity 0 below the veil.
TEST_F(RideEnd, TheEndScreenSlidesInTheControlsOverAVeilWithTheCelebration)
{
    open();
    reachEndScreen();
    engine::Node* next = h.find("nextBtn");
    engine::Node* again = h.find("playAgain");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(next->getTag(), 5);
    EXPECT_EQ(again->getTag(), 6);
    EXPECT_EQ(next->getPosition(), Vec2(kW / 2 + 150, kH / 3));
    EXPECT_EQ(again->getPosition(), Vec2(kW / 2 - 150, kH / 3));
    EXPECT_EQ(ride()->getTortoise()->getOpacity(), 0);
    EXPECT_EQ(ride()->getRabbit()->getOpacity(), 0);
    EXPECT_EQ(h.find("choose_bg")->getOpacity(), 0);
    EXPECT_EQ(h.find("veil")->getOpacity(), 150);
    auto* figure = dynamic_cast<skeleton::SkeletonAnimation*>(h.find("endFigure"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getSkin(), "default");
    ASSERT_TRUE(figure->getCurrent(0).has_value());
    EXPECT_EQ(figure->getCurrent(0)->animation, "end_idle");
    // The particle effects are told apart by their settings: gravity and start size mark the
    // flowers, and a spread of (1234, 650) marks the glitter. A change to those settings in the
    // ride has to be made here too.
    size_t flowers = 0;
    size_t glitter = 0;
    for (engine::Node* child : ride()->getChildren()) {
        auto* effect = dynamic_cast<engine::ParticleSystem*>(child);
        if (!effect) continue;
        if (effect->getGravity() == Vec2(0, -100) && effect->getStartSize() == 15) ++flowers;
        if (effect->getPosVar() == Vec2(kW - 100, kH - 100)) ++glitter;
    }
    EXPECT_EQ(flowers, 3u);
    EXPECT_EQ(glitter, 1u);
}

TEST_F(RideEnd, PlayAgainFadesToAFreshRideAndRestartsHeldMusic)
{
    open();
    reachEndScreen();
    // Stands for music that is already held under an id. The check for a different id below shows
    // that the music was started anew.
    AudioManager::_audioID = 30;
    const DynamicPuzzlesScene* old = ride();
    // Queued before the tap, because the new ride makes its draws while it is being opened.
    engine::testing::RandomScript::queue(kFirstEight);
    const size_t calls = engine::testing::AudioLog::calls().size();
    tapNode("playAgain");
    EXPECT_TRUE(h.logged("Click_PlayAgain"));
    std::vector<std::string> ops;
    const std::vector<engine::testing::AudioCall> all = engine::testing::AudioLog::calls();
    // Only calls made by the tap are looked at. Plays carry their path, so the checks can ask for
    // one stop-all and for the background music as the last call.
    for (size_t i = calls; i < all.size(); ++i)
        ops.push_back(all[i].op + (all[i].op == "play" ? " " + all[i].path : ""));
    EXPECT_EQ(ops.back(), "play Music/backgroundMusic2.mp3");
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "stop-all"), 1);
    EXPECT_NE(AudioManager::_audioID, 30);
    // The transition is looked for one frame after the tap, once the director has had a step to
    // take up the new scene.
    h.step();
    ASSERT_NE(engine::Director::getInstance()->getRunningTransition(), nullptr);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getRunningTransition()->getDuration(), 0.4f);
    // A tap on home during the fade must not lead elsewhere: the fresh ride still has to open,
    // with no matches.
    tapNode("home");
    EXPECT_GE(secondsUntilNewRide(old), 0);
    EXPECT_EQ(ride()->getMatchedCount(), 0);
    EXPECT_EQ(AudioManager::clickONE, 0) << "the new scene frees the guard";
}

// Follows the speed through a whole ride. The mascot of the chosen speed plays its own animation
// and the other one goes to idle.
TEST_F(RideEnd, SpeedButtonsSetTheScaleStoreItAndAnimateTheMascots)
{
    open();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(ride()->getTortoise()->getCurrent(0).has_value()) << "no speed stored: no mascot moves";
    EXPECT_FALSE(ride()->getRabbit()->getCurrent(0).has_value());

    tapNode("slow");
    EXPECT_TRUE(h.logged("slow"));
    EXPECT_FLOAT_EQ(timeScale(), 0.6f);
    EXPECT_EQ(settings()["SPEED"], "SLOW");
    EXPECT_EQ(ride()->getTortoise()->getCurrent(0)->animation, "T");
    EXPECT_EQ(ride()->getRabbit()->getCurrent(0)->animation, "idle");

    // The win is waited for at 0.6, so next appears after about 5 s. Reaching the end screen puts
    // the scale back to 1, which lets the tap on fast show a real change.
    reachEndScreen();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    tapNode("fast");
    EXPECT_TRUE(h.logged("Fast"));
    EXPECT_FLOAT_EQ(timeScale(), 1.3f) << "the speed buttons answer on the end screen too";
    EXPECT_EQ(settings()["SPEED"], "FAST");
    EXPECT_EQ(ride()->getRabbit()->getCurrent(0)->animation, "R");
    EXPECT_EQ(ride()->getTortoise()->getCurrent(0)->animation, "idle");
}

} // namespace

namespace {

struct EndShapeCase {
    const char* name;
    float height;
};

void PrintTo(const EndShapeCase& c, std::ostream* out) { *out << c.name; }

// Inset of the edge taps from next's drawn edges, points.
constexpr float kEdgeInset = 5;

// Runs the end screen on several frame shapes, because the place of next relative to the speed
// buttons depends on the shape.
class RideEndShapes : public RideEnd, public ::testing::WithParamInterface<EndShapeCase> {
protected:
    // A fresh boat ride on this shape, won; steps until next has been shown `seconds`.
    engine::Node* nextAfter(float seconds)
    {
        // Boots the services again on each call, so one test can go through many rides and none
        // inherits a stored speed or a log from the ride before.
        harness::BootOptions options;
        options.frameSize = engine::Size(kW, GetParam().height);
        open(options);
        winAtOnce();
        // No wait is added when next never came; the caller gets nullptr and asserts on it.
        if (secondsUntil("nextBtn", 6) < 0) return nullptr;
        h.run(seconds);
        return h.find("nextBtn");
    }
};

// Every moment and point needs its own ride, since a tap that works leaves the end screen: 2
// moments by 5 points make 10 rides for each shape.
TEST_P(RideEndShapes, ATapWhereNextIsDrawnMovesOnEvenWhereASpeedButtonLiesAbove)
{
    // At its smallest pulse: 2 s in, still sliding, and 4 s in, at rest.
    for (float moment : {2.0f, 4.0f}) {
        for (int point = 0; point < 5; ++point) {
            SCOPED_TRACE(::testing::Message() << moment << " s in, point " << point);
            engine::Node* next = nextAfter(moment);
            ASSERT_NE(next, nullptr);
            // Next pulses, so its box changes with time. Pinning the scale at 0.45 makes sure the
            // edge taps are measured on the smallest box.
            ASSERT_NEAR(next->getScale(), 0.45f, 0.01f);
            const engine::Rect box = harness::Harness::worldBox(next);
            const Vec2 centre(box.getMidX(), box.getMidY());
            const Vec2 taps[] = {centre,
                                 {box.getMinX() + kEdgeInset, centre.y},
                                 {box.getMaxX() - kEdgeInset, centre.y},
                                 {centre.x, box.getMinY() + kEdgeInset},
                                 {centre.x, box.getMaxY() - kEdgeInset}};
            // Set to 0 so that a count of 1 after the tap means next was handled exactly once.
            GameManager::getInstance()->setNumberOfInterstitialShow(0);
            const DynamicPuzzlesScene* old = ride();
            engine::testing::RandomScript::queue(kFirstEight);
            h.tap(taps[point]);
            EXPECT_EQ(GameManager::getInstance()->getNumberOfInterstitialShow(), 1) << "next answered";
            // Asked with count() because looking the key up with [] could add it to the map.
            EXPECT_EQ(settings().count("SPEED"), 0u) << "no speed button answered";
            EXPECT_FALSE(h.logged("Fast"));
            EXPECT_GE(secondsUntilNewRide(old), 0) << "the next ride opens";
        }
    }
}

// The counterpart of the test above: next takes only the taps on itself, and the rest of the
// rabbit still works.
TEST_P(RideEndShapes, ATapOnTheRabbitAwayFromNextStillSetsTheSpeed)
{
    engine::Node* next = nextAfter(4);
    ASSERT_NE(next, nullptr);
    engine::Node* fast = h.find("fast");
    ASSERT_NE(fast, nullptr);
    const engine::Rect rabbit = harness::Harness::worldBox(fast);
    // The lower right corner of the rabbit's box, 5 points in on both axes. The assertion below
    // proves for each shape that this point is not on next, without which the test would show
    // nothing.
    const Vec2 away(rabbit.getMaxX() - kEdgeInset, rabbit.getMinY() + kEdgeInset);
    ASSERT_FALSE(harness::Harness::worldBox(next).containsPoint(away));
    h.tap(away);
    EXPECT_EQ(settings()["SPEED"], "FAST");
    EXPECT_FLOAT_EQ(timeScale(), 1.3f);
    // A newly opened ride would count 0 matches, so 8 shows that the won ride is still running.
    EXPECT_EQ(ride()->getMatchedCount(), 8) << "still the end screen";
    EXPECT_NE(h.find("nextBtn"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, RideEndShapes,
                         ::testing::Values(EndShapeCase{"FourByThree", 1000.5f}, EndShapeCase{"ThreeByTwo", 889},
                                           EndShapeCase{"SixteenByNine", 750}, EndShapeCase{"TwoByOne", 667},
                                           EndShapeCase{"TwentyByNine", 600.3f}),
                         [](const ::testing::TestParamInfo<EndShapeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
