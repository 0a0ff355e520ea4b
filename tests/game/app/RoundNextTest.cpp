// Next on every round scene, through the one interstitial counter that GameManager keeps for the
// whole run: next raises the counter by one and applies its mode's rule (easy and normal mode ask
// for an ad on every third value, hard mode and the rides on every even one). Asked for, the ad
// is shown when one is loaded (its event comes inside the call otherwise) and the next round
// follows 0.4 s after the event; otherwise it follows at once, through the mode's transition,
// with the mode's click, click guard and analytics event. One table over easy, normal and hard
// mode and the boat ride, online and offline.

#include "RoundFixture.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/RoundScene.h"
#include "puzzle/HardMode.h"

#include "engine/Director.h"
#include "engine/TransitionScene.h"
#include "sdk/testing/AdEvent.h"
#include "sdk/testing/AdsScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using sdk::testing::AdsScript;

namespace {

struct NextCase {
    const char* name;
    RoundMode mode;
    // The counter before the first press.
    int counterBefore;
    // Presses made before the judged one, each on a won round and each moving on at once.
    int pressesBefore;
    bool online;
    // Whether an interstitial is loaded before each press, so that one asked for is shown.
    bool adLoaded;
    // Whether the judged press asks for an ad.
    bool asksForAd;
    // What a press plays.
    std::vector<std::string> played;
    // Whether next raises the click guard.
    bool guarded;
    // The analytics event of next (event, name, value), empty for none; and whether it is sent
    // also when the press asks for an ad.
    std::vector<std::string> event;
    bool reportsWithAd;
    // How the next round comes in.
    engine::TransitionKind transition;
    float transitionSeconds;
};

void PrintTo(const NextCase& c, std::ostream* out) { *out << c.name; }

size_t adShowRequests()
{
    const std::vector<sdk::testing::AdEvent> events = AdsScript::events();
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [](const sdk::testing::AdEvent& event) {
        return event.kind == sdk::testing::AdEvent::Kind::SHOW;
    }));
}

class GoingOn : public RoundFixture, public ::testing::WithParamInterface<NextCase> {
protected:
    void SetUp() override
    {
        bootRound(GetParam().online);
        recordEvents({"admobInterstialEvent", "admobTurnOffSound"});
        ASSERT_TRUE(openRound(GetParam().mode));
        if (GetParam().adLoaded) loadInterstitial();
    }

    // Steps until another round layer runs; the seconds it took (-1 when none within 3 s).
    float secondsUntilNewRound(const RoundScene* old)
    {
        int frames = 0;
        while (round() == old || !round()) {
            if (++frames > 150) return -1;
            h.step();
        }
        return static_cast<float>(frames) * harness::Harness::kFrame;
    }

    // Wins the round, presses next and follows it into the next round.
    void pressNextOnAWonRound(bool asksForAd)
    {
        const NextCase& c = GetParam();
        reachEndControls();
        const RoundScene* old = round();
        const int before = counter();
        const size_t logged = loggedEvents().size();
        const int nextVehicle = isHardMode(mode) ? AudioManager::_ranTrafic1.at(AudioManager::current_hard_index) : -1;
        queueNextRound();
        const size_t mark = playMark();
        pressNext();
        EXPECT_EQ(playedSince(mark), c.played);
        EXPECT_EQ(counter(), before + 1);
        EXPECT_EQ(AudioManager::clickONE, c.guarded ? 1 : 0);

        if (asksForAd && c.online && c.adLoaded) {
            EXPECT_EQ(adShowRequests(), 1u);
            h.run(2.0f);
            pressNext();
            EXPECT_EQ(round(), old) << "nothing moves while the ad shows; next does nothing";
            EXPECT_EQ(counter(), before + 1);
            AdsScript::complete(AdsScript::Call::SHOW);
            // The ad's notifications reach the game through the main loop.
            AdsScript::firePresentationChange(1);
            h.step();
            EXPECT_EQ(recordedCount("admobTurnOffSound"), 1u);
            EXPECT_EQ(recordedCount("admobInterstialEvent"), 0u);
            EXPECT_EQ(audioOps().back(), "pause-all");
            AdsScript::firePresentationChange(0);
            h.step();
            EXPECT_EQ(audioOps().back(), "resume-all");
        } else {
            EXPECT_EQ(adShowRequests(), 0u);
        }
        EXPECT_EQ(recordedCount("admobInterstialEvent"), asksForAd ? 1u : 0u);
        // Analytics are dropped offline.
        std::vector<std::vector<std::string>> expected;
        if (c.online && !c.event.empty() && (!asksForAd || c.reportsWithAd)) expected.push_back(c.event);
        const std::vector<std::vector<std::string>> events = loggedEvents();
        EXPECT_EQ(
            std::vector<std::vector<std::string>>(events.begin() + static_cast<std::ptrdiff_t>(logged), events.end()),
            expected);

        EXPECT_NEAR(secondsUntilNewRound(old), asksForAd ? 0.4f + 0.02f : 0.02f, 0.03f);
        engine::TransitionScene* transition = engine::Director::getInstance()->getRunningTransition();
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->getKind(), c.transition);
        EXPECT_FLOAT_EQ(transition->getDuration(), c.transitionSeconds);
        h.run(0.5f);
        ASSERT_NE(round(), nullptr);
        EXPECT_NE(round(), old);
        EXPECT_EQ(AudioManager::clickONE, 0) << "the new round frees the guard";
        if (isHardMode(mode)) {
            ASSERT_NE(layer<HardMode>(), nullptr);
            EXPECT_EQ(layer<HardMode>()->getVehicleIndex(), nextVehicle) << "the next vehicle of the order";
        }
    }
};

} // namespace

TEST_P(GoingOn, NextRaisesTheSharedCounterAndGoesOnAtOnceOrAfterTheInterstitial)
{
    const NextCase& c = GetParam();
    GameManager::getInstance()->setNumberOfInterstitialShow(c.counterBefore);
    for (int press = 0; press < c.pressesBefore; ++press) {
        SCOPED_TRACE(press);
        pressNextOnAWonRound(false);
        if (c.adLoaded) loadInterstitial();
    }
    pressNextOnAWonRound(c.asksForAd);
}

namespace {

const std::vector<std::string> kClick = {"Music/click.mp3"};
const std::vector<std::string> kEasyNext = {"CLICK_NEXT_EASY", "NextEasy", "1"};
const std::vector<std::string> kNormalNext = {"CLICK_NEXT_MEDIUM", "NextMedium", "2"};
const std::vector<std::string> kHardNext = {"CLICK_NEXT_HARD", "NextHard", "3"};
constexpr engine::TransitionKind kFade = engine::TransitionKind::FADE;
constexpr engine::TransitionKind kMoveIn = engine::TransitionKind::MOVE_IN_LEFT;

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Modes, GoingOn,
    ::testing::Values(
        // Easy mode: every third value asks; the ad path sends no analytics. No ad is loaded, so
        // the event comes inside the call.
        NextCase{"EasyZeroMovesAtOnce", RoundMode::EASY, 0, 0, true, false, false, kClick, true, kEasyNext, false,
                 kFade, 0.3f},
        NextCase{"EasyTwoWaitsForTheEvent", RoundMode::EASY, 2, 0, true, false, true, kClick, true, kEasyNext, false,
                 kFade, 0.3f},
        // Normal mode: the third next of a run asks for one interstitial; every next is logged.
        NextCase{"NormalThirdOfARunShowsTheAdOnline", RoundMode::NORMAL, 0, 2, true, true, true, kClick, true,
                 kNormalNext, true, kMoveIn, 0.3f},
        NextCase{"NormalThirdOfARunOffline", RoundMode::NORMAL, 0, 2, false, true, true, kClick, true, kNormalNext,
                 true, kMoveIn, 0.3f},
        // Hard mode: no click guard; every even value asks.
        NextCase{"HardOddOpensTheNextVehicleAtOnce", RoundMode::HARD, 0, 0, true, false, false, kClick, false,
                 kHardNext, true, kFade, 0.3f},
        NextCase{"HardEvenWaitsForTheEvent", RoundMode::HARD, 1, 0, true, false, true, kClick, false, kHardNext, true,
                 kFade, 0.3f},
        // The rides: every even value asks; the counter is the one the puzzle modes raise too.
        NextCase{
            "RideZeroOnlineMovesAtOnce", RoundMode::RIDE, 0, 0, true, true, false, {}, true, {}, false, kFade, 0.4f},
        NextCase{
            "RideZeroOfflineMovesAtOnce", RoundMode::RIDE, 0, 0, false, true, false, {}, true, {}, false, kFade, 0.4f},
        NextCase{"RideOneOnlineShowsTheAd", RoundMode::RIDE, 1, 0, true, true, true, {}, true, {}, false, kFade, 0.4f},
        NextCase{"RideOneOfflineEventInsideTheCall",
                 RoundMode::RIDE,
                 1,
                 0,
                 false,
                 true,
                 true,
                 {},
                 true,
                 {},
                 false,
                 kFade,
                 0.4f},
        NextCase{"RideAfterAPuzzleNextTheParityShifts",
                 RoundMode::RIDE,
                 2,
                 0,
                 true,
                 true,
                 false,
                 {},
                 true,
                 {},
                 false,
                 kFade,
                 0.4f}),
    [](const ::testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });
