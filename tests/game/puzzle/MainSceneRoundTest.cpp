// Normal mode played through the harness: drags, drops, the win, the end controls and the exits.

#include "NormalModeFixture.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "puzzle/BallEndGame.h"
#include "puzzle/MainScene.h"
#include "puzzle/NameLabel.h"

#include "engine/AudioEngine.h"
#include "engine/Color.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/RandomScript.h"
#include "sdk/testing/AdsScript.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

using engine::Vec2;
using engine::testing::AudioLog;
using sdk::testing::AdsScript;

namespace {

constexpr const char* kAmbulance = "Ambulance_c_C1";
constexpr const char* kAirliner = "Airplane_c2_A2";
constexpr const char* kBulldozer = "Bulldozer_c_CT2";
// Places on the screen are written as fractions of this width, so it has to agree with the screen
// the harness boots by default.
constexpr float kWidth = 1334;

// Gives null both when there is no such node and when the node is of another type. The layer is
// looked up afresh at each call, because it disappears once the end controls arrive and a stored
// pointer would go stale.
BallEndGame* reward(const harness::Harness& h) { return dynamic_cast<BallEndGame*>(h.find("layerBallEnd")); }

} // namespace

class NormalRound : public NormalModeFixture {
protected:
    void SetUp() override
    {
        bootNormal();
        scene = openMainScene();
        // A fatal failure in SetUp keeps the test body from running, so the tests below can use
        // the scene without checking it again.
        ASSERT_NE(scene, nullptr);
    }

    // Vehicles still in play, as x positions in list order.
    std::vector<float> trayXs() const
    {
        std::vector<float> xs;
        for (engine::Sprite* sprite : scene->getSprites()) xs.push_back(sprite->getPositionX());
        return xs;
    }

    // Set again in SetUp for each test and not owned here; it must not be used after an action
    // that leaves the scene.
    MainScene* scene = nullptr;
};

TEST_F(NormalRound, ThreeCorrectDropsWinTheRoundWithSoundsNamesAndBalloons)
{
    // The volume is set before the first drag, so that all the plays counted from the mark on
    // should carry it.
    AudioManager::volume = 0.5f;
    const size_t mark = playMark();
    dragVehicleOntoItsShadow(kAmbulance);
    dragVehicleOntoItsShadow(kAirliner);
    // The last vehicle is dropped with a plain drag instead of the helper, so that the checks look
    // at the moment of the win itself.
    h.drag(harness::Harness::worldCentre(vehicle(kBulldozer)), harness::Harness::worldCentre(shadow(kBulldozer)));

    // One drop gives three sounds in a fixed order: the name when the vehicle is picked up, then
    // the chime and the engine sound when it fits. The third drop adds the cheer at the end, which
    // makes ten.
    const std::vector<std::string> expected = {"Music/Speaker/english/ambulance.mp3",
                                               "Music/magic1.mp3",
                                               "Music/CarSound/Ambulance_c_C1.mp3",
                                               "Music/Speaker/english/aeroplane2.mp3",
                                               "Music/magic1.mp3",
                                               "Music/CarSound/Airplane_c2_A2.mp3",
                                               "Music/Speaker/english/bulldozer.mp3",
                                               "Music/magic1.mp3",
                                               "Music/CarSound/Bulldozer_c_CT2.mp3",
                                               "Music/Yay.mp3"};
    EXPECT_EQ(playedSince(mark), expected);
    const std::vector<engine::testing::AudioCall> plays = AudioLog::plays();
    // The mark is the number of plays logged before the drags, so it is also the index of the
    // first new one.
    for (size_t i = mark; i < plays.size(); ++i) {
        EXPECT_FLOAT_EQ(plays[i].volume, 0.5f) << plays[i].path;
        EXPECT_FALSE(plays[i].loop) << plays[i].path;
    }
    EXPECT_TRUE(scene->isWon());
    EXPECT_EQ(scene->getWinCount(), 3);
    // Placing is checked in world space, since a vehicle and its shadow need not share a parent.
    for (const std::string key : {kAmbulance, kAirliner, kBulldozer}) {
        EXPECT_EQ(harness::Harness::worldCentre(vehicle(key)), harness::Harness::worldCentre(shadow(key))) << key;
    }
    const std::vector<std::string> texts = {"Ambulance", "Aeroplane", "Bulldozer"};
    for (size_t i = 0; i < scene->getLabels().size(); ++i) {
        // Winning shows all the labels, and each flies in from the bottom for one second. The end
        // controls later start another animation, so this has to be read before they come.
        NameLabel* label = scene->getLabels()[i];
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getLastAnimation().name, "flyInFromBottom");
        EXPECT_FLOAT_EQ(label->getLastAnimation().duration, 1.0f);
    }
    ASSERT_NE(reward(h), nullptr);
    EXPECT_EQ(reward(h)->getLocalZOrder(), 101);
    EXPECT_GE(reward(h)->getBalloonCount(), 12);
    EXPECT_LE(reward(h)->getBalloonCount(), 14);
}

TEST_F(NormalRound, EndControlsComeAboutWidthOver145SecondsAfterTheWin)
{
    dragVehicleOntoItsShadow(kAmbulance);
    dragVehicleOntoItsShadow(kAirliner);
    h.drag(harness::Harness::worldCentre(vehicle(kBulldozer)), harness::Harness::worldCentre(shadow(kBulldozer)));

    int frames = 0;
    // The limit of 1000 frames ends the loop if the button never comes; the time check after it
    // then fails instead of the test hanging.
    while (!h.find("nextBtn") && frames < 1000) {
        EXPECT_NE(reward(h), nullptr);
        h.step();
        ++frames;
    }
    // The expected wait is 1334 / 145 = 9.2 s, and the tolerance of 0.05 s allows a frame or two
    // either way.
    EXPECT_NEAR(frames * harness::Harness::kFrame, kWidth / 145, 0.05f);
    // The balloons and the won state end together with the arrival of the controls, so isWon() is
    // true only between the last drop and this moment.
    EXPECT_EQ(reward(h), nullptr);
    EXPECT_FALSE(scene->isWon());
    ASSERT_NE(h.find("bg_sd"), nullptr);
    EXPECT_EQ(h.get("nextBtn").getTag(), 5);
    EXPECT_EQ(h.get("playAgain").getTag(), 6);
    // The dim overlay covers the screen between the round and the controls.
    engine::Node* overlay = &h.get("bg_sd");
    EXPECT_EQ(overlay->getLocalZOrder(), 22);
    EXPECT_EQ(overlay->getOpacity(), 80);
    EXPECT_EQ(harness::Harness::worldBox(overlay), engine::Rect(0, 0, kWidth, 750));
    engine::SpriteFrameCache* sheet = engine::SpriteFrameCache::getInstance();
    auto* next = &h.get<engine::Sprite>("nextBtn");
    auto* again = &h.get<engine::Sprite>("playAgain");
    EXPECT_EQ(next->getSpriteFrame(), sheet->getSpriteFrameByName("next.png"));
    EXPECT_EQ(again->getSpriteFrame(), sheet->getSpriteFrameByName("playAgain2.png"));
    for (engine::Sprite* control : {next, again}) {
        EXPECT_EQ(control->getLocalZOrder(), 23);
        // Both buttons start at x -667, half a screen width beyond the left edge, and wait there
        // for their jump.
        EXPECT_FLOAT_EQ(control->getPositionX(), -kWidth / 2);
    }

    // Next pulses between 0.75 and 0.85 and waits 3.5 s before it jumps; play-again turns 180
    // degrees every 3 s.
    float smallest = 1;
    float largest = 0;
    // These 150 frames span 3 s. That is less than the 3.5 s Next waits, so it must still be off
    // the screen, and it is exactly the time of one half turn of play-again.
    for (int frame = 0; frame < 150; ++frame) {
        h.step();
        smallest = std::min(smallest, next->getScale());
        largest = std::max(largest, next->getScale());
    }
    EXPECT_NEAR(smallest, 0.75f, 0.01f);
    EXPECT_NEAR(largest, 0.85f, 0.01f);
    EXPECT_FLOAT_EQ(next->getPositionX(), -kWidth / 2);
    // At 180 degrees in 150 frames the button turns 1.2 degrees a frame, so the tolerance of 1.5
    // forgives a single frame of difference.
    EXPECT_NEAR(again->getRotation(), 180, 1.5f);
    h.run(4.0f);
    // By now 7 s have passed and both jumps have ended: Next rests at two thirds of the width
    // (889.3), play-again at one third (444.7), halfway up the screen.
    EXPECT_NEAR(h.get("nextBtn").getPositionX(), 2 * kWidth / 3, 0.5f);
    EXPECT_NEAR(h.get("playAgain").getPositionX(), kWidth / 3, 0.5f);
    EXPECT_NEAR(h.get("playAgain").getPositionY(), 375, 0.5f);
}

TEST_F(NormalRound, EndControlsAnimateLabelsWithTheDrawOfTheSecond)
{
    // Nothing is queued in the random script here, so the animation names come from the game's own
    // seeding.
    winRound();
    // Reseeded with the same second before each draw, the three labels draw alike.
    waitForEndControls();
    const std::string first = scene->getLabels()[0]->getLastAnimation().name;
    for (NameLabel* label : scene->getLabels()) EXPECT_EQ(label->getLastAnimation().name, first);
}

TEST_F(NormalRound, EndControlsAnimateLabelsByTheirDraw)
{
    winRound();
    // Queued after the win and before the end controls, so the three numbers are there when the
    // labels draw, in list order: 2 gives the flight from the left, 1 the typewriter and 0 the
    // jump.
    engine::testing::RandomScript::queue({2, 1, 0});
    waitForEndControls();
    const std::vector<NameLabel*>& labels = scene->getLabels();
    EXPECT_EQ(labels[0]->getLastAnimation().name, "flyInFromLeft");
    EXPECT_EQ(labels[1]->getLastAnimation().name, "typewriter");
    EXPECT_EQ(labels[2]->getLastAnimation().name, "jump");
    EXPECT_FLOAT_EQ(labels[2]->getLastAnimation().height, 15.0f);
}

TEST_F(NormalRound, WrongDropPlaysFailAndSlidesEveryVehicleBackElastically)
{
    const size_t mark = playMark();
    // The ambulance is first of three in the tray, so its place is at 0.75 of the width: 1334 *
    // 0.75 = 1000.5.
    const Vec2 target(kWidth * 0.75f, scene->trayRowY());
    h.drag(harness::Harness::worldCentre(vehicle(kAmbulance)), harness::Harness::worldCentre(shadow(kAirliner)));

    EXPECT_TRUE(h.logged("Not collision"));
    EXPECT_TRUE(h.logged("Not Touch in Shape_Off"));
    const std::vector<std::string> played = playedSince(mark);
    // One wrong drop gives one fail sound, however many vehicles slide back.
    EXPECT_EQ(played, (std::vector<std::string>{"Music/Speaker/english/ambulance.mp3", "Music/fail.mp3"}));

    // The elastic ease carries the vehicle past its place before it settles.
    float furthest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        h.step();
        furthest = std::max(furthest, vehicle(kAmbulance)->getPositionX());
    }
    EXPECT_GT(furthest, target.x + 10);
    EXPECT_NEAR(vehicle(kAmbulance)->getPositionX(), target.x, 0.01f);
    EXPECT_NEAR(vehicle(kAmbulance)->getPositionY(), target.y, 0.01f);
    EXPECT_EQ(scene->getWinCount(), 0);
}

TEST_F(NormalRound, AHeldVehicleRidesAboveWithoutItsGroundShadowUntilItIsDroppedBack)
{
    engine::Sprite* ambulance = vehicle(kAmbulance);
    // Ground shadows are taken here by index, and the ambulance's is the first in the list.
    engine::Sprite* ground = scene->getGroundShadows()[0];
    h.touchDown(harness::Harness::worldCentre(ambulance));
    EXPECT_EQ(ambulance->getLocalZOrder(), 22);
    // Picking the vehicle up raises it but leaves its ground shadow showing; the shadow is hidden
    // once the vehicle is moved.
    EXPECT_TRUE(ground->isVisible());
    h.touchMove(harness::Harness::worldCentre(shadow(kAirliner)));
    h.step();
    EXPECT_FALSE(ground->isVisible());
    EXPECT_FLOAT_EQ(ground->getPositionX(), ambulance->getPositionX());
    // While hidden, the ground shadow still follows: same x, and two thirds of the vehicle's
    // height, so a vehicle at y 300 has it at y 200.
    EXPECT_FLOAT_EQ(ground->getPositionY(), ambulance->getPositionY() / 1.5f);
    // Over another vehicle's shadow: a miss, and the ground shadow comes back.
    h.touchUp(harness::Harness::worldCentre(shadow(kAirliner)));
    EXPECT_TRUE(h.logged("Not collision"));
    EXPECT_TRUE(ground->isVisible());
}

TEST_F(NormalRound, ACorrectDropSettlesTheVehicleOnItsShadowUnderAYellowBurst)
{
    auto* burst = dynamic_cast<engine::ParticleSystem*>(h.find("_emitter"));
    ASSERT_NE(burst, nullptr);
    // The emitter exists before the first drop, so a burst is detected by its reset count rising
    // by one and not by the node turning up.
    const unsigned resets = burst->getResetCount();
    engine::Sprite* ambulance = vehicle(kAmbulance);
    engine::Sprite* ground = scene->getGroundShadows()[0];
    dragVehicleOntoItsShadow(kAmbulance);

    // A held vehicle is at 22 and a placed one at 20, so placed vehicles stay beneath the one
    // being dragged.
    EXPECT_EQ(ambulance->getLocalZOrder(), 20);
    EXPECT_EQ(ambulance->getPosition(), shadow(kAmbulance)->getPosition());
    EXPECT_FALSE(ground->isVisible());
    EXPECT_EQ(burst->getResetCount(), resets + 1);
    EXPECT_EQ(burst->getPosition(), ambulance->getPosition());
    EXPECT_EQ(burst->getStartColor(), engine::Color4F(1, 1, 0, 1));
    // A placed vehicle no longer answers a drag.
    const Vec2 placed = ambulance->getPosition();
    // The drag starts on the placed vehicle, so only its having left play can keep it where it is.
    h.drag(harness::Harness::worldCentre(ambulance), Vec2(100, 100));
    EXPECT_EQ(ambulance->getPosition(), placed);
}

namespace {

struct TrayCase {
    const char* name;
    // Vehicles placed before the check; a wrong drop when none.
    std::vector<std::string> placed;
    // Expected x of the vehicles still in play, in list order, as fractions of the width.
    std::vector<float> fractions;
};

// Test names show the case name.
void PrintTo(const TrayCase& c, std::ostream* out) { *out << c.name; }

} // namespace

// The parameter interface is added on its own because NormalRound already brings the test base
// class, and with it the SetUp that opens the scene.
class NormalTray : public NormalRound, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(NormalTray, VehiclesInPlaySlideToTheirTrayPlaces)
{
    const size_t mark = playMark();
    if (GetParam().placed.empty()) {
        // With no vehicle to place, the bulldozer is dropped on the ambulance's shadow, so that
        // the slide back is set off by a miss.
        dragVehicleTo(kBulldozer, shadow(kAmbulance));
    }
    for (const std::string& key : GetParam().placed) dragVehicleOntoItsShadow(key);

    const std::vector<float> xs = trayXs();
    // Fatal on purpose: the loop below reads the fractions and the sprites at the same indexes.
    ASSERT_EQ(xs.size(), GetParam().fractions.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        // With n vehicles left, number i (from 0) stands at (n - i) / (n + 1) of the width, so the
        // row fills from the right. Three stand at 3/4, 2/4 and 1/4; after one is placed the other
        // two move to 2/3 and 1/3, which is 889.3 and 444.7; the last one waits in the middle at
        // 667.
        EXPECT_NEAR(xs[i], kWidth * GetParam().fractions[i], 0.01f) << i;
        EXPECT_FLOAT_EQ(scene->getSprites()[i]->getPositionY(), scene->trayRowY());
    }
    const std::vector<std::string> played = playedSince(mark);
    const bool failed = std::find(played.begin(), played.end(), "Music/fail.mp3") != played.end();
    // The fail sound must be heard in the case without placed vehicles and must be absent in the
    // other two, so the slide is shown to follow correct drops as well as wrong ones.
    EXPECT_EQ(failed, GetParam().placed.empty());
}

// Which vehicles are placed matters for the list order: in the last case the airliner, second of
// the three, is the one left.
INSTANTIATE_TEST_SUITE_P(NormalMode, NormalTray,
                         ::testing::Values(TrayCase{"Three", {}, {0.75f, 0.5f, 0.25f}},
                                           TrayCase{"Two", {kAmbulance}, {2.0f / 3, 1.0f / 3}},
                                           TrayCase{"One", {kAmbulance, kBulldozer}, {0.5f}}),
                         [](const ::testing::TestParamInfo<TrayCase>& info) { return info.param.name; });

namespace {

struct DropCase {
    const char* name;
    // Where the vehicle's centre is dropped, relative to its shadow's centre.
    Vec2 offset;
    bool placed;
};

// Test names show the case name.
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

} // namespace

class NormalDrop : public NormalRound, public ::testing::WithParamInterface<DropCase> {};

// The target reaches right and up from the shadow's centre, sized from the shadow's right and top
// edges in the layer (an eighth of each), so the left panel's vehicle is placed well right of its
// shadow but barely left or below of it.
TEST_P(NormalDrop, TheTargetReachesRightAndUpFromTheShadowCentre)
{
    // The vehicle is grabbed by its centre, so the point where the finger lifts is also where the
    // vehicle's centre ends up.
    const Vec2 drop = harness::Harness::worldCentre(shadow(kAmbulance)) + GetParam().offset;
    h.drag(harness::Harness::worldCentre(vehicle(kAmbulance)), drop);
    EXPECT_EQ(scene->getWinCount(), GetParam().placed ? 1 : 0);
    // The log line and the win count have to agree, so a hit that is reported but not counted
    // would fail here.
    EXPECT_EQ(h.logged("COLLISION!"), GetParam().placed);
}

// The cases close in on the limits from both sides: on the left between 110 and 130 points, on the
// right between 160 and 170. Vertically the reach is lopsided: 80 below is already a miss, while
// 125 above still fits. A change to the size of the target will move these numbers.
INSTANTIATE_TEST_SUITE_P(
    NormalMode, NormalDrop,
    ::testing::Values(DropCase{"OnTheCentre", {0, 0}, true}, DropCase{"BarelyLeft", {-110, 0}, true},
                      DropCase{"TooFarLeft", {-130, 0}, false}, DropCase{"FarRight", {160, 0}, true},
                      DropCase{"TooFarRight", {170, 0}, false}, DropCase{"SlightlyBelow", {0, -80}, false},
                      DropCase{"FarAbove", {0, 125}, true}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST_F(NormalRound, TouchingAVehicleWhileANameIsSpokenStopsNameAndEngineSoundFirst)
{
    h.drag(harness::Harness::worldCentre(vehicle(kAmbulance)), harness::Harness::worldCentre(shadow(kAmbulance)));
    const std::vector<engine::testing::AudioCall> before = AudioLog::plays();
    // The drop ends with name, chime and engine sound, so the name is the third play from the end
    // and the engine sound the last.
    const int voice = before[before.size() - 3].id;
    const int engineSound = before.back().id;
    // Checked first because the test is about interrupting a voice; had it already ended, the
    // stops below would prove nothing.
    ASSERT_EQ(engine::AudioEngine::getState(voice), engine::AudioEngine::AudioState::PLAYING);
    const size_t calls = AudioLog::calls().size();

    h.touchDown(harness::Harness::worldCentre(vehicle(kAirliner)));

    const std::vector<engine::testing::AudioCall>& log = AudioLog::calls();
    // The touch must add exactly three entries: the name stops, the engine sound stops, then the
    // new name plays. Starting the new voice before the stops would break the order checked here.
    ASSERT_EQ(log.size(), calls + 3);
    EXPECT_EQ(log[calls].op, "stop");
    EXPECT_EQ(log[calls].id, voice);
    EXPECT_EQ(log[calls + 1].op, "stop");
    EXPECT_EQ(log[calls + 1].id, engineSound);
    EXPECT_EQ(log[calls + 2].op, "play");
    EXPECT_EQ(log[calls + 2].path, "Music/Speaker/english/aeroplane2.mp3");
    EXPECT_EQ(AudioLog::finalState(voice), "stopped");
    EXPECT_EQ(AudioLog::finalState(engineSound), "stopped");
}

TEST_F(NormalRound, AfterTheWinALabelSpeaksAndBouncesAndAShadowReplaysItsEngineSound)
{
    winRound();
    // Once the end controls are in, the balloons are gone and nothing covers the label or shadow.
    waitForEndControls();
    NameLabel* label = scene->getLabels()[0];
    // The label's own scale is kept, since a long name may be shown smaller than 1 and the bounce
    // has to come back to that value.
    const float scale = scene->getLabelScales()[0];
    size_t mark = playMark();
    h.tap(harness::Harness::worldCentre(label));
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Music/Speaker/english/ambulance.mp3"});
    // For a label at scale 1 the value halfway is 1.1 * 0.9 = 0.99, not 0.9.
    h.run(0.4f);
    // The middle step scales by the factor, not to it.
    EXPECT_NEAR(label->getScale(), (scale + 0.1f) * (scale - 0.1f), 1e-3f);
    h.run(0.3f);
    EXPECT_FLOAT_EQ(label->getScale(), scale);

    // A shadow stops the engine sound first, then the name, before its engine sound starts.
    const int voice = AudioLog::plays().back().id;
    const int engineSound = AudioLog::plays()[AudioLog::plays().size() - 3].id;
    const size_t calls = AudioLog::calls().size();
    mark = playMark();
    h.tap(harness::Harness::worldCentre(shadow(kBulldozer)));
    EXPECT_TRUE(h.logged("++++++++++++++++++SOUNDSOUND"));
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Music/CarSound/Bulldozer_c_CT2.mp3"});
    const std::vector<engine::testing::AudioCall>& log = AudioLog::calls();
    ASSERT_EQ(log.size(), calls + 3);
    EXPECT_EQ(log[calls].op, "stop");
    // The order is the reverse of the one when a vehicle is touched, where the name is stopped
    // first.
    EXPECT_EQ(log[calls].id, engineSound);
    EXPECT_EQ(log[calls + 1].op, "stop");
    EXPECT_EQ(log[calls + 1].id, voice);
}

TEST_F(NormalRound, PlayAgainRebuildsTheRoundAndKeepsTheWinCount)
{
    winRound();
    waitForEndControls();
    const size_t mark = playMark();
    tapNode("playAgain");

    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Music/click.mp3"});
    // The buttons and the overlay must be gone right after the tap, before the half second that
    // lets the new round settle.
    EXPECT_EQ(h.find("playAgain"), nullptr);
    EXPECT_EQ(h.find("nextBtn"), nullptr);
    EXPECT_EQ(h.find("bg_sd"), nullptr);
    h.run(0.5f);
    // All three vehicles are back in play, in the original order and at the places for three.
    EXPECT_EQ(trayXs(), (std::vector<float>{kWidth * 0.75f, kWidth * 0.5f, kWidth * 0.25f}));
    for (NameLabel* label : scene->getLabels()) EXPECT_FALSE(label->isVisible());
    for (engine::Sprite* ground : scene->getGroundShadows()) EXPECT_TRUE(ground->isVisible());
    // The count runs on across replays, three for each round won, which is why it reads 6 after
    // the second win further down.
    EXPECT_EQ(scene->getWinCount(), 3);
    EXPECT_EQ(analyticsCalls("logEvent").back().args,
              (std::vector<std::string>{"CLICK_REPLAY_MEDIUM", "ReplayMedium", "2"}));
    // While the round is replayed the emptied shadows are silent.
    size_t silent = playMark();
    // The round is on again and its shadows are empty, so tapping them must not replay the engine
    // sounds that a finished round offers.
    for (const std::string key : {kAmbulance, kAirliner, kBulldozer}) h.tap(harness::Harness::worldCentre(shadow(key)));
    EXPECT_TRUE(playedSince(silent).empty());

    winRound();
    EXPECT_TRUE(scene->isWon());
    EXPECT_EQ(scene->getWinCount(), 6);
    EXPECT_NE(reward(h), nullptr);
    // The replayed win answers each touch once, like the first (once the balloons are gone).
    waitForEndControls();
    silent = playMark();
    // If the replay had added its touch handling on top of the old one, a tap would sound twice;
    // the exact list of two plays rules that out.
    h.tap(harness::Harness::worldCentre(scene->getLabels()[0]));
    h.tap(harness::Harness::worldCentre(shadow(kBulldozer)));
    EXPECT_EQ(playedSince(silent),
              (std::vector<std::string>{"Music/Speaker/english/ambulance.mp3", "Music/CarSound/Bulldozer_c_CT2.mp3"}));
}

TEST_F(NormalRound, PlayAgainIsIgnoredOnceNextHasBeenPressed)
{
    // The counter starts at 2 and must end at 3, so the two taps on Next together count once.
    GameManager::getInstance()->setNumberOfInterstitialShow(2);
    // The scene has to outlive the first tap on Next, since the later taps and the checks at the
    // end still use it.
    AdsScript::setMode(AdsScript::Mode::MANUAL);
    winRound();
    waitForEndControls();
    const size_t mark = playMark();
    tapNode("nextBtn");
    // Next has already been pressed, so this tap must do nothing: no second click, the button
    // still there, and no vehicles put back in the tray.
    tapNode("playAgain");
    tapNode("nextBtn");

    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Music/click.mp3"});
    EXPECT_NE(h.find("playAgain"), nullptr);
    EXPECT_EQ(GameManager::getInstance()->getNumberOfInterstitialShow(), 3);
    EXPECT_TRUE(scene->getSprites().empty());
}

// Chinese, Japanese and Korean names swell (0.8, 0.6, 0.7, 0.2 s each) instead of moving their
// letters, at the win and again with the end controls.
class NormalCjkLabels : public NormalModeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void expectSwell(MainScene* scene)
    {
        for (const float scale : {0.8f, 0.6f, 0.7f}) {
            // Ten frames make up the 0.2 s of one step, so the scale is read as each step ends:
            // 0.8, 0.6, 0.7. The count starts with the call, so it must come right when the swell
            // begins, without any run in between.
            h.step(10);
            for (NameLabel* label : scene->getLabels()) EXPECT_NEAR(label->getScale(), scale, 0.02f);
        }
        // An empty name means that no letter animation was started on the label since it was made.
        for (NameLabel* label : scene->getLabels()) EXPECT_TRUE(label->getLastAnimation().name.empty());
    }
};

TEST_P(NormalCjkLabels, NamesSwellInsteadOfAnimatingTheirLetters)
{
    harness::BootOptions options;
    // The language is chosen before booting, which is why this fixture opens the scene in the test
    // body and does not build on NormalRound.
    options.language = GetParam();
    bootNormal(options);
    MainScene* scene = openMainScene();
    ASSERT_NE(scene, nullptr);
    dragVehicleOntoItsShadow(kAmbulance);
    dragVehicleOntoItsShadow(kAirliner);
    // A plain drag again, so that the swell is followed from its first frame.
    h.drag(harness::Harness::worldCentre(vehicle(kBulldozer)), harness::Harness::worldCentre(shadow(kBulldozer)));
    ASSERT_TRUE(scene->isWon());
    expectSwell(scene);

    // The end controls come after about 9.2 s, and the limit of 12 leaves some room. The run ends
    // as soon as Next exists, which lines the second swell up with the check after it.
    ASSERT_TRUE(h.runUntil([this] { return h.find("nextBtn") != nullptr; }, 12));
    expectSwell(scene);
}

INSTANTIATE_TEST_SUITE_P(NormalMode, NormalCjkLabels, ::testing::Values("zh", "ja", "ko"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// --- screen shapes ----------------------------------------------------------------------------

namespace {

struct ShapeCase {
    const char* name;
    engine::Size frame;
    int fewestBalloons;
};

// Test names show the case name.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

} // namespace

class NormalShape : public NormalModeFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(NormalShape, AWonRoundRaisesTheBalloonsOfTheScreenShape)
{
    harness::BootOptions options;
    // The frame size has to be set before booting, because the scene is laid out for the screen it
    // opens on.
    options.frameSize = GetParam().frame;
    bootNormal(options);
    ASSERT_NE(openMainScene(), nullptr);
    winRound();
    ASSERT_NE(reward(h), nullptr);
    // The number of balloons varies by up to two above the least for the shape: 12 to 14 on the
    // wide screen and 16 to 18 on the 4:3 one.
    EXPECT_GE(reward(h)->getBalloonCount(), GetParam().fewestBalloons);
    EXPECT_LE(reward(h)->getBalloonCount(), GetParam().fewestBalloons + 2);
    // The count reported must also match the balloons held in the list, so a balloon that was
    // counted but not created would be noticed.
    EXPECT_EQ(reward(h)->getBalloons().size(), static_cast<size_t>(reward(h)->getBalloonCount()));
}

INSTANTIATE_TEST_SUITE_P(NormalMode, NormalShape,
                         ::testing::Values(ShapeCase{"Wide", {1334, 750}, 12},
                                           ShapeCase{"FourByThree", {1024, 768}, 16}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });
