// Hard mode's end of round and exits: the win, the timed name, engine sound and controls, next,
// play-again through the interstitial rhythm, home, and the replays after the end.

#include "HardModeFixture.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "puzzle/HardMode.h"
#include "puzzle/NameLabel.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "sdk/testing/AdsScript.h"

#include <gtest/gtest.h>

using engine::Vec2;
using harness::Harness;
using sdk::testing::AdsScript;

namespace {

// The voice and engine paths below belong to this index, so the three change together. It is also
// the first vehicle of the road category.
constexpr int kAmbulance = 30;
constexpr const char* kVoice = "Music/Speaker/english/ambulance.mp3";
constexpr const char* kEngine = "Music/CarSound/Ambulance_c_C1.mp3";

int counter() { return GameManager::getInstance()->getNumberOfInterstitialShow(); }

} // namespace

class HardEnd : public HardModeFixture {
protected:
    void SetUp() override { bootHard(); }

    // Returns once the last part has settled, so kSettle seconds of the ending have already passed
    // when the caller starts to measure.
    HardMode* winRound(int index = kAmbulance)
    {
        HardMode* scene = openAndWait(index);
        placeAllParts();
        return scene;
    }

    // Seconds from now until `path` is played (stepping frames), or -1 within `limit`.
    float secondsUntilPlayed(const std::string& path, float limit)
    {
        // The mark is taken on entry, so an earlier play of the same path does not end the wait.
        // The count is read before each step, and a sound already played in the current frame
        // gives 0.
        const size_t mark = playMark();
        int frames = 0;
        while (countOf(playedSince(mark), path) == 0) {
            if (float(frames) * Harness::kFrame > limit) return -1;
            h.step();
            ++frames;
        }
        return static_cast<float>(frames) * Harness::kFrame;
    }
};

TEST_F(HardEnd, TheLastPartWinsThenNameEngineSoundAndControlsFollowOnce)
{
    // One part is left over so that the mark can be set right before the winning drop.
    HardMode* scene = openAndWait(kAmbulance);
    while (scene->getParts().size() > 1) dragPartHome(scene->getParts().front());
    const size_t mark = playMark();
    // Drags directly instead of through dragPartHome, whose settling run would use up 0.6 s before
    // the waits below begin. The home is worked out before the drag starts, while the part is
    // still in the list.
    h.drag(Harness::worldCentre(scene->getParts().front()), homeOf(scene->getParts().front()));
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Music/magic6.mp3", "Music/magic1.mp3", "Music/Yay.mp3"}));
    EXPECT_TRUE(scene->isWon());
    EXPECT_TRUE(h.logged("CHIEN THANG"));
    engine::Node* balloons = h.find("layerBallEnd");
    ASSERT_NE(balloons, nullptr);
    EXPECT_EQ(balloons->getLocalZOrder(), 101);

    const float voice = secondsUntilPlayed(kVoice, 10);
    // 667 / 120 is about 5.56 s after the drop.
    EXPECT_NEAR(voice, 667.0f / 120, 0.05f);
    EXPECT_TRUE(Harness::visibleInTree(&h.get("lblNameAnimal")));
    EXPECT_EQ(h.get("nodeMain/spriteBase").getOpacity(), 0) << "the shadow has faded";
    // The second wait starts when the voice plays, so the two are added to get the time since the
    // drop: 667 / 95 is about 7.02 s, roughly 1.46 s after the voice.
    const float engineSound = voice + secondsUntilPlayed(kEngine, 10);
    EXPECT_NEAR(engineSound, 667.0f / 95, 0.05f);
    const size_t afterEngine = playMark();
    ASSERT_TRUE(waitForEndControls());
    // The balloons are gone and the won state is cleared by the time the controls show, so isWon()
    // is true just for the celebration.
    EXPECT_EQ(h.find("layerBallEnd"), nullptr);
    EXPECT_FALSE(scene->isWon());
    h.run(10);
    EXPECT_TRUE(playedSince(afterEngine).empty()) << "no timer fires twice";
    EXPECT_EQ(h.get("nextBtn").getTag(), 5);
    EXPECT_EQ(h.get("playAgain").getTag(), 6);
    EXPECT_NEAR(h.get("nextBtn").getPositionX(), 7 * 1334.0f / 8, 1);
}

TEST_F(HardEnd, TheControlsAppearAbout8Point9SecondsAfterTheWin)
{
    winRound();
    int frames = 0;
    // Counts frames itself because waitForEndControls tells whether the controls came, not when.
    // The limit of 1000 frames ends the loop if they never do.
    while (!h.find("nextBtn") && frames < 1000) {
        h.step();
        ++frames;
    }
    // winRound has already spent kSettle after the drop, so it is added back: 667 / 75 is about
    // 8.89 s.
    EXPECT_NEAR(frames * Harness::kFrame + kSettle, 667.0f / 75, 0.05f);
}

TEST_F(HardEnd, TheLabelEntersByCategory)
{
    struct Case {
        int index;
        const char* animation;
        float duration;
    };
    // One vehicle from each category, in the order air, water, road, construction.
    const Case cases[] = {
        {4, "flyInFromTop", 1}, {16, "jump", 1}, {kAmbulance, "swell", 1}, {57, "flyInFromLeft", 0.7f}};
    for (const Case& c : cases) {
        winRound(c.index);
        // The voice path differs per vehicle, so it is asked of the running scene. Stopping at the
        // moment the voice plays means the label's last animation is still its entrance.
        ASSERT_GE(secondsUntilPlayed(hardScene()->getVoicePath(), 10), 0) << c.index;
        auto* label = dynamic_cast<NameLabel*>(h.find("lblNameAnimal"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLastAnimation().name, c.animation) << c.index;
        EXPECT_FLOAT_EQ(label->getLastAnimation().duration, c.duration) << c.index;
    }
}

TEST_F(HardEnd, PlayAgainReplaysTheVehicleAndUsesUpAnOrderPosition)
{
    winRound();
    ASSERT_TRUE(waitForEndControls());
    // Read before the tap. The replay shows the same vehicle but still moves the position on by
    // one, so the order's entry at this position is passed over.
    const int skipped = AudioManager::current_hard_index;
    const size_t mark = playMark();
    tapNode("playAgain");
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Music/click.mp3", "Music/click.mp3"}));
    EXPECT_EQ(counter(), 1);
    h.run(0.5f);
    ASSERT_NE(hardScene(), nullptr);
    EXPECT_EQ(hardScene()->getVehicleIndex(), kAmbulance);
    EXPECT_EQ(AudioManager::current_hard_index, skipped + 1);
}

TEST_F(HardEnd, OnceALeaveStepHasStartedFurtherTapsAndPicksAreIgnored)
{
    AdsScript::setMode(AdsScript::Mode::MANUAL);
    // Starting from 1, the single leave step brings the counter to 2. Another accepted exit would
    // raise it further and fail the check at the end.
    GameManager::getInstance()->setNumberOfInterstitialShow(1);
    HardMode* scene = winRound();
    ASSERT_TRUE(waitForEndControls());
    tapNode("nextBtn");
    EXPECT_TRUE(scene->isLeaving());
    const size_t mark = playMark();
    // Short enough that the old scene is still running, so the calls below reach a live object.
    h.run(0.42f);
    // The touch pause after the last fit has long ended; the controls are still on screen.
    scene->imageNextButton();
    scene->imagePlayAgain();
    scene->onChangedRadioButtonSelect(scene->getListButtons().at(40), 0);
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(counter(), 2);
    // A pick that had been accepted would leave this false, the state that makes the next scene
    // take the chosen vehicle.
    EXPECT_TRUE(AudioManager::checkChooseCar);
}

TEST_F(HardEnd, AfterTheEndTheLabelReplaysTheNameAndTheShadowTheEngineSound)
{
    winRound();
    ASSERT_TRUE(waitForEndControls());
    auto* label = &h.get<NameLabel>("lblNameAnimal");
    size_t mark = playMark();
    h.tap(Harness::worldCentre(label));
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{kVoice});
    EXPECT_EQ(label->getLastAnimation().name, "swell");
    // The replay is shorter than the entrance: the same "swell" takes 0.7 s here and 1 s when the
    // name first appears.
    EXPECT_FLOAT_EQ(label->getLastAnimation().duration, 0.7f);
    mark = playMark();
    // The shadow was at opacity 0 when the name was spoken, yet its place still has to answer a
    // tap.
    h.tap(Harness::worldCentre(&h.get("nodeMain/spriteBase")) + Vec2(0, -100));
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{kEngine});
}

// Chinese, Japanese and Korean names pulse in scale instead of animating their letters.
class HardJapanese : public HardModeFixture {};

TEST_F(HardJapanese, TheNamePulsesInScaleInsteadOfEntering)
{
    // This fixture has no SetUp of its own, because the language has to be in the options before
    // the services boot.
    harness::BootOptions options;
    options.language = "ja";
    bootHard(options);
    HardMode* scene = openAndWait(kAmbulance);
    placeAllParts();
    // The name is due about 5.56 s after the win, so 8 s is enough. Being 0.05 above the resting
    // scale shows that the pulse is under way.
    ASSERT_TRUE(h.runUntil([&] { return h.get("lblNameAnimal").getScale() > scene->getLabelScale() + 0.05f; }, 8));
    h.run(0.7f);
    auto* label = &h.get<NameLabel>("lblNameAnimal");
    // An empty name means that no letter animation was started on this label.
    EXPECT_TRUE(label->getLastAnimation().name.empty());
    EXPECT_FLOAT_EQ(label->getScale(), scene->getLabelScale());
}
