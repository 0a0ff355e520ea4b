// The home button of every round scene: it plays the click once, stops the round's sounds,
// keeps the playing music (music id 30), reports the mode's analytics event, raises the click
// guard so that a second press does nothing, and fades to the home screen. One table over easy,
// normal and hard mode and the boat ride.

#include "RoundFixture.h"

#include "app/AudioManager.h"
#include "puzzle/MainScene.h"
#include "ride/DynamicPuzzlesScene.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "engine/testing/AudioLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using engine::testing::AudioLog;
using harness::Harness;

namespace {

struct HomeCase {
    const char* name;
    RoundMode mode;
    // Seconds of the fade to the home screen.
    float fade;
    // The analytics event home sends (event, name, value); empty for none.
    std::vector<std::string> event;
    // Whether an engine sound is started before home: a vehicle dropped on its shadow, a
    // silhouette tapped.
    bool engineSoundFirst;
    // The music id held when home is pressed: none, or the menu music the mode list started.
    int heldMusic;
    // What the two presses play: the click, and the menu music that the home screen starts (it is
    // built before the music id becomes 30) when none was held.
    std::vector<std::string> played;
};

void PrintTo(const HomeCase& c, std::ostream* out) { *out << c.name; }

class GoingHome : public RoundFixture, public ::testing::WithParamInterface<HomeCase> {
protected:
    void SetUp() override
    {
        bootRound(true);
        ASSERT_TRUE(openRound(GetParam().mode));
    }

    // Starts an engine sound of the round (normal mode: the first vehicle dropped on its shadow;
    // the ride: the first silhouette tapped); its id.
    int startAnEngineSound()
    {
        if (auto* scene = layer<MainScene>()) {
            h.drag(Harness::worldCentre(scene->getSprites().front()),
                   Harness::worldCentre(scene->getShadows().front()));
            h.run(1.0f);
        } else {
            presentCarrier(0);
            h.tap(Harness::worldCentre(ride()->getCarriers().front()));
        }
        return AudioLog::plays().back().id;
    }
};

} // namespace

TEST_P(GoingHome, HomeKeepsTheMusicFadesHomeAndActsOnce)
{
    const HomeCase& c = GetParam();
    const int engineSound = c.engineSoundFirst ? startAnEngineSound() : -1;
    AudioManager::_audioID = c.heldMusic;
    const size_t mark = playMark();
    tapHome();
    tapHome();

    const std::vector<std::string> played = playedSince(mark);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "Music/click.mp3");
    EXPECT_EQ(std::count(played.begin(), played.end(), "Music/click.mp3"), 1) << "home acts once";
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(AudioManager::_audioID, 30);
    EXPECT_EQ(AudioManager::clickONE, 1);
    if (c.engineSoundFirst) {
        ASSERT_NE(engineSound, -1);
        EXPECT_EQ(AudioLog::finalState(engineSound), "stopped");
    }
    const std::vector<std::vector<std::string>> events = loggedEvents();
    if (c.event.empty()) {
        EXPECT_TRUE(events.empty());
    } else {
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), c.event);
    }

    // A second press straight to the layer does nothing, and detaching twice is harmless.
    const size_t plays = AudioLog::plays().size();
    callHomeAgain();
    EXPECT_EQ(AudioLog::plays().size(), plays);
    EXPECT_EQ(AudioManager::clickONE, 1);

    h.step();
    engine::TransitionScene* fade = engine::Director::getInstance()->getRunningTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getKind(), engine::TransitionKind::FADE);
    EXPECT_FLOAT_EQ(fade->getDuration(), c.fade);
    h.run(c.fade + 0.2f);
    EXPECT_EQ(ride(), nullptr);
    ASSERT_NE(h.runningScene(), nullptr);
    ASSERT_FALSE(h.runningScene()->getChildren().empty());
    EXPECT_EQ(h.runningScene()->getChildren().front()->getDescription(), "HomeScene");
}

INSTANTIATE_TEST_SUITE_P(Modes, GoingHome,
                         ::testing::Values(HomeCase{"Easy",
                                                    RoundMode::EASY,
                                                    0.8f,
                                                    {"CLICK_HOME_EASY", "HomeEasy", "1"},
                                                    false,
                                                    -1,
                                                    {"Music/click.mp3", "Music/backgroundMusic2.mp3"}},
                                           HomeCase{"Normal",
                                                    RoundMode::NORMAL,
                                                    1.0f,
                                                    {"CLICK_HOME_MEDIUM", "HomeMedium", "2"},
                                                    true,
                                                    -1,
                                                    {"Music/click.mp3", "Music/backgroundMusic2.mp3"}},
                                           HomeCase{"Hard",
                                                    RoundMode::HARD,
                                                    1.0f,
                                                    {"CLICK_HOME_HARD", "homeHard", "3"},
                                                    false,
                                                    -1,
                                                    {"Music/click.mp3", "Music/backgroundMusic2.mp3"}},
                                           HomeCase{"Ride", RoundMode::RIDE, 0.8f, {}, true, 7, {"Music/click.mp3"}}),
                         [](const ::testing::TestParamInfo<HomeCase>& info) { return std::string(info.param.name); });
