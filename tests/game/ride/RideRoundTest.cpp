// The shared ride round played on the boat ride: the draw, the slots and opening jumps, pick,
// drag, the over-panel block, wrong carriers, matches, the second round and the table checks.

#include "RideFixture.h"

#include "app/AudioManager.h"
#include "app/SceneSwitcher.h"
#include "ride/DynamicPuzzlesScene.h"
#include "ride/Ship.h"

#include "engine/AnimatedLabel.h"
#include "engine/Color.h"
#include "engine/MenuItemImage.h"
#include "engine/ParticleSystem.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/RandomScript.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vec2;

namespace {

constexpr float kW = 1334;
constexpr float kH = 750;
const std::vector<int> kFirstEight = {0, 1, 2, 3, 4, 5, 6, 7};

// A ride of its own table, to build rounds of 7 vehicles and broken tables.
class TestRide : public DynamicPuzzlesScene {
public:
    // The scene factory makes a TestRide without arguments, so the table is handed over here. It
    // has to be set before the scene is created.
    static RideSceneData nextTable;
    TestRide() : DynamicPuzzlesScene(nextTable) {}

protected:
    // Sets the carriers in a row off screen, 400 apart: number 0 at x = -2000, number 1 at -2400.
    // They get no movement here, so the tests alone decide where they are.
    void decorateCarrier(engine::Sprite* carrier, int index, size_t) override
    {
        carrier->setPosition(-2000 - 400 * static_cast<float>(index), 410);
    }
};

RideSceneData TestRide::nextTable;

// A copy of the boat table that passes the table check, changed only in name and round size. The
// broken tables start from it too, so each fails for the one thing it spoils.
RideSceneData sevenBoats()
{
    RideSceneData data = Ship::sceneTable();
    data.sceneName = "TestRide";
    data.vehiclesPerRound = 7;
    return data;
}

// Every test begins on a boat ride with the known draw 0 to 7 whose opening jumps have only
// started. Tests that need the pieces at rest first run for kJumpsLanded.
class RideRound : public RideFixture {
protected:
    void SetUp() override
    {
        bootRide();
        ASSERT_NE(openRide("Ship", kFirstEight), nullptr);
    }

    engine::Sprite* piece(size_t i) const { return ride()->getPieces()[i]; }
    engine::Sprite* carrier(size_t i) const { return ride()->getCarriers()[i]; }
    // Searches by key, so that the tests do not depend on the order of the labels; nullptr when no
    // label has that name.
    engine::AnimatedLabel* label(const std::string& key) const
    {
        for (engine::AnimatedLabel* label : ride()->getLabels())
            if (label->getName() == key) return label;
        return nullptr;
    }
};

// One round has to give a carrier, a piece and a label for each drawn row, all three found by the
// row's key and the first two by the same index.
TEST_F(RideRound, DrawsDifferentBoatsEachACarrierAPieceAndAHiddenLabel)
{
    // Repeated draws are drawn again until the row is new.
    engine::testing::RandomScript::clear();
    // Twelve draws for eight vehicles: the second 4, the third 4, the second 0 and the second 2
    // are thrown away, which leaves 4, 0, 12, 1, 2, 3, 5, 6. The queue is cleared first so that
    // nothing left from SetUp comes before them.
    ASSERT_NE(openRide("Ship", {4, 4, 0, 4, 0, 12, 1, 2, 3, 5, 2, 6}), nullptr);
    EXPECT_EQ(ride()->getUsedRows(), (std::vector<int>{4, 0, 12, 1, 2, 3, 5, 6}));
    const std::vector<RideVehicle>& boats = Ship::sceneTable().vehicles;
    ASSERT_EQ(ride()->getCarriers().size(), 8u);
    ASSERT_EQ(ride()->getPieces().size(), 8u);
    ASSERT_EQ(ride()->getLabels().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const std::string& key = boats[static_cast<size_t>(ride()->getUsedRows()[i])].key;
        SCOPED_TRACE(key);
        EXPECT_EQ(carrier(i)->getName(), key);
        EXPECT_EQ(carrier(i)->getTag(), static_cast<int>(i));
        EXPECT_EQ(carrier(i)->getColor(), engine::Color3B::BLACK) << "a silhouette";
        auto* picture = carrier(i)->getChildByTag<engine::Sprite*>(0);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTextureKey(), "SpecialMode/SHIP/" + key + ".png");
        EXPECT_EQ(piece(i)->getName(), key);
        EXPECT_FLOAT_EQ(piece(i)->getScale(), 0.6f);
        EXPECT_EQ(piece(i)->getLocalZOrder(), 3);
        EXPECT_EQ(label(key)->getOpacity(), 0);
        // The boats start in a line to the left, 350 apart, so number 2 is at x = -700. Their
        // heights only have to lie between 250 and 600.
        const Vec2 start = static_cast<const Ship*>(ride())->getDrift().startPoints()[i];
        EXPECT_FLOAT_EQ(start.x, -350.0f * static_cast<float>(i));
        EXPECT_GE(start.y, 250);
        EXPECT_LE(start.y, kH - 150);
    }
    // Only pieces 0 to 3 take part in the opening; the others stay one screen width to the left
    // until the fourth match.
    EXPECT_EQ(piece(6)->getPosition(), Vec2(-kW, 0)) << "round-two pieces wait off screen";
    EXPECT_TRUE(h.logged("_spVehicle_Off 8"));
    ASSERT_NE(ride()->getPhysicsWorld(), nullptr);
    EXPECT_EQ(ride()->getPhysicsWorld(), h.runningScene()->getPhysicsWorld());
    // Without gravity the bodies do not fall, so a carrier's height is set by its movement alone.
    EXPECT_EQ(ride()->getPhysicsWorld()->getGravity(), Vec2::ZERO);
}

// Letting go puts the first four pieces back, and during the opening this means starting their
// jumps over, not snapping them to the slots.
TEST_F(RideRound, OpeningJumpsLandOnTheSlotsAndAnEarlyReleaseStartsThemAgain)
{
    h.run(0.3f);
    EXPECT_FALSE(ride()->isFirstPlacementDone());
    const Vec2 early = harness::Harness::worldCentre(piece(0));
    h.touchDown(early);
    h.touchUp(early);
    EXPECT_EQ(piece(3)->getPosition(), Vec2(-kW / 2, kH / 2)) << "all four jump again from the left edge";
    // Checked on both sides of the 1.1 s landing: not done 1.0 s after the release, done at 1.2 s.
    h.run(1.0f);
    EXPECT_FALSE(ride()->isFirstPlacementDone()) << "the last restarted jump lands 1.1 s after the release";
    h.run(0.2f);
    EXPECT_TRUE(ride()->isFirstPlacementDone());
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(piece(k)->getPosition(), ride()->getSlots()[k]) << k;
}

// Follows one pick from touch to release. Everything it changes, the scale, the draw order, the
// label and the home button, has to be as before once the piece is back.
TEST_F(RideRound, PickingSpeaksShowsTheNameAndTheReleaseSendsThePieceBack)
{
    h.run(kJumpsLanded);
    const size_t mark = playMark();
    const Vec2 slot = ride()->getSlots()[0];
    h.touchDown(harness::Harness::worldCentre(piece(0)));
    // Enough for the piece to grow to full size and the label to fade in.
    h.run(0.2f);
    EXPECT_FLOAT_EQ(piece(0)->getScale(), 1.0f);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Music/Speaker/english/boat.mp3"}));
    // Goes through the whole audio log, because a stop with no sound of this ride behind it could
    // cut off a sound of another scene.
    for (const engine::testing::AudioCall& call : engine::testing::AudioLog::calls())
        EXPECT_NE(call.op, "stop") << "the first pick stops nothing another scene started";
    EXPECT_EQ(label("Boat_c_B1")->getOpacity(), 255);
    EXPECT_EQ(label("CargoShip_c_B2")->getOpacity(), 0);
    EXPECT_FALSE(ride()->getHomeButton()->isEnabled());

    // A short move that stays over the panel, where the match check is blocked. It also raises the
    // piece to order 100, above the others.
    h.touchMove(harness::Harness::worldCentre(piece(0)) + Vec2(30, -20));
    EXPECT_TRUE(h.logged("DE`BG")) << "over the panel nothing matches";
    EXPECT_EQ(piece(0)->getLocalZOrder(), 100);
    h.touchUp(Vec2(100, 600));
    h.run(0.3f);
    EXPECT_FLOAT_EQ(piece(0)->getScale(), 0.6f);
    EXPECT_EQ(piece(0)->getLocalZOrder(), 3);
    EXPECT_EQ(piece(0)->getPosition(), slot);
    EXPECT_EQ(label("Boat_c_B1")->getOpacity(), 0);
    EXPECT_TRUE(ride()->getHomeButton()->isEnabled());
}

// The same drag is made twice with a different carrier on the stage, so the carrier alone decides
// between a refusal and a match.
TEST_F(RideRound, AWrongCarrierLogsAndChangesNothingAMatchShowsTheColouredBoat)
{
    h.run(kJumpsLanded);
    presentCarrier(1);
    dragPieceToStage(0);
    EXPECT_TRUE(h.logged("Not collision"));
    EXPECT_EQ(ride()->getMatchedCount(), 0);
    // The refused piece needs a moment to get back to its slot, and it has to be there before the
    // next drag picks it up at its centre.
    h.run(0.3f);
    EXPECT_EQ(piece(0)->getPosition(), ride()->getSlots()[0]) << "back on its slot";

    presentCarrier(0);
    const size_t mark = playMark();
    dragPieceToStage(0);
    EXPECT_EQ(ride()->getMatchedCount(), 1);
    EXPECT_FALSE(piece(0)->isVisible());
    EXPECT_EQ(piece(0)->getTag(), DynamicPuzzlesScene::kMatchedTag);
    EXPECT_EQ(carrier(0)->getColor(), engine::Color3B::WHITE);
    ASSERT_NE(ride()->getSparkle(), nullptr);
    EXPECT_EQ(ride()->getSparkle()->getParent(), carrier(0));
    EXPECT_EQ(ride()->getSparkle()->getPosition(), Vec2(150, 150));
    // The order is part of the check: the name is spoken at the pick, then the match plays the
    // engine sound and the two magic sounds.
    const std::vector<std::string> played = playedSince(mark);
    const std::vector<std::string> expected = {"Music/Speaker/english/boat.mp3", "Music/CarSound/Boat_c_B1.mp3",
                                               "Music/magic1.mp3", "Music/magic6.mp3"};
    EXPECT_EQ(played, expected);
    EXPECT_TRUE(h.logged("win : 1"));
    EXPECT_TRUE(ride()->getHomeButton()->isEnabled());

    // The matched piece answers no more; a second match moves the sparkle.
    h.tap(harness::Harness::worldCentre(piece(0)));
    // There is one sparkle for the ride, and it moves to the newest match. Two children left on
    // carrier 0 show that it was taken off there.
    presentCarrier(1);
    dragPieceToStage(1);
    EXPECT_EQ(ride()->getSparkle()->getParent(), carrier(1));
    EXPECT_EQ(carrier(0)->getChildrenCount(), 2u) << "picture and wake; the old sparkle is gone";
}

// A match depends on the finger's point, not on the piece's box. The finger stops at x = 590, 210
// left of the carrier's centre at 800, while the wide piece already overlaps the carrier.
TEST_F(RideRound, AFingerOutsideTheCarrierDoesNotMatchEvenWhenThePiecesOverlap)
{
    h.run(kJumpsLanded);
    presentCarrier(0);
    const Vec2 from = harness::Harness::worldCentre(piece(0));
    h.touchDown(from);
    // The piece's right edge reaches into the carrier box; the finger stays left of it.
    h.touchMove(Vec2(590, kStageY));
    EXPECT_EQ(ride()->getMatchedCount(), 0);
    EXPECT_TRUE(h.logged("Not Touch in Shape_Off"));
    h.touchUp(Vec2(590, kStageY));
}

// The fourth match brings in the next four pieces: piece 4 + j goes to slot j, so piece 5 lies in
// slot 1.
TEST_F(RideRound, TheFourthMatchPulsesTheSecondRoundIntoTheSlots)
{
    h.run(kJumpsLanded);
    for (size_t i = 0; i < 4; ++i) {
        presentCarrier(i);
        dragPieceToStage(i);
    }
    // Checked without a wait after the last drag, since the second round is put straight onto the
    // slots and does not jump in.
    for (size_t j = 0; j < 4; ++j) EXPECT_EQ(piece(4 + j)->getPosition(), ride()->getSlots()[j]) << j;
    h.run(0.3f);
    EXPECT_NEAR(piece(4)->getScale(), 0.64f, 0.02f) << "mid-pulse";
    // At 0.8 s the pulse is over and the pieces are back at their resting scale of 0.6.
    h.run(0.5f);
    EXPECT_FLOAT_EQ(piece(4)->getScale(), 0.6f);

    // Later releases put the pieces back without a pulse.
    const Vec2 at = harness::Harness::worldCentre(piece(5));
    h.touchDown(at);
    h.touchUp(at + Vec2(40, -200));
    EXPECT_EQ(piece(5)->getPosition(), ride()->getSlots()[1]);
    // One frame is enough here: a new pulse would already have moved the scale away from 0.6.
    h.step();
    EXPECT_FLOAT_EQ(piece(5)->getScale(), 0.6f);
}

// With 7 vehicles the second round has only pieces 4, 5 and 6, so filling the slots must stop at
// slot 2 and not read a piece 7.
TEST_F(RideRound, WithSevenVehiclesTheSecondRoundLeavesOneSlotEmpty)
{
    TestRide::nextTable = sevenBoats();
    // The name is registered with its own factory, so openRide can make this scene in the same way
    // as the real ones.
    SceneSwitcher::registerScene("TestRide", [] { return DynamicPuzzlesScene::createRideScene<TestRide>(); });
    ASSERT_NE(openRide("TestRide", kFirstEight), nullptr);
    h.run(kJumpsLanded);
    ASSERT_EQ(ride()->getPieces().size(), 7u);
    for (size_t i = 0; i < 4; ++i) {
        presentCarrier(i);
        dragPieceToStage(i);
    }
    for (size_t j = 0; j < 3; ++j) EXPECT_EQ(piece(4 + j)->getPosition(), ride()->getSlots()[j]);
    // The matched pieces of the first round stay hidden, so the old piece 3 does not show up in
    // the free slot.
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(piece(i)->isVisible()) << "slot 3 shows nothing";
}

// With 4 vehicles there is no second round, so the fourth match has to win and must not try to
// fill the slots again.
TEST_F(RideRound, WithFourVehiclesTheFourthMatchWinsAndKeysSpeakByTheirStem)
{
    TestRide::nextTable = sevenBoats();
    // The keys cover the forms a spoken name is made from: one without any underscore is used
    // whole, and Airplane_c2_A2 is spoken as aeroplane2.
    TestRide::nextTable.vehicles = {{"pickuptruck"}, {"Airplane_c2_A2"}, {"Boat_c_B1"}, {"Bus_c_C2"}};
    TestRide::nextTable.vehiclesPerRound = 4;
    SceneSwitcher::registerScene("TestRide", [] { return DynamicPuzzlesScene::createRideScene<TestRide>(); });
    // SetUp has already listed the sounds of the boat ride. Without clearing, indexes 0 and 2
    // would still be boats.
    AudioManager::_ListSound.clear();
    ASSERT_NE(openRide("TestRide", {0, 1, 2, 3}), nullptr);
    // Each vehicle lists its spoken name and then its engine sound, so 0 and 2 are the names of
    // the first two vehicles.
    const std::vector<std::string> spoken = {AudioManager::_ListSound[0], AudioManager::_ListSound[2]};
    EXPECT_EQ(spoken, (std::vector<std::string>{"Music/Speaker/english/pickuptruck.mp3",
                                                "Music/Speaker/english/aeroplane2.mp3"}));
    h.run(kJumpsLanded);
    for (size_t i = 0; i < 4; ++i) {
        presentCarrier(i);
        dragPieceToStage(i);
    }
    EXPECT_TRUE(h.logged("WIN!"));
    EXPECT_GE(secondsUntil("nextBtn", 3.1f), 0);
}

// The two fingers have the ids 0 and 1. While 0 holds a piece, the down, move and up of 1 have to
// leave both the pieces and the hold alone.
TEST_F(RideRound, OnlyOnePieceIsHeldAndACancelledTouchLetsItGo)
{
    h.run(kJumpsLanded);
    const Vec2 first = harness::Harness::worldCentre(piece(0));
    const Vec2 second = harness::Harness::worldCentre(piece(1));
    h.touchDown(first, 0);
    h.touchDown(second, 1);
    EXPECT_FLOAT_EQ(piece(1)->getScale(), 0.6f) << "a second finger picks nothing";
    h.touchMove(second + Vec2(300, -100), 1);
    EXPECT_EQ(piece(1)->getPosition(), ride()->getSlots()[1]);
    h.touchUp(second, 1);

    // A cancel has to undo the pick as a release does. Otherwise the home button would stay
    // disabled and the later touch could pick nothing.
    h.touchCancel(first, 0);
    EXPECT_FLOAT_EQ(piece(0)->getScale(), 0.6f);
    EXPECT_TRUE(ride()->getHomeButton()->isEnabled()) << "the home button never stays disabled";
    h.touchDown(second, 1);
    EXPECT_FLOAT_EQ(piece(1)->getScale(), 1.0f) << "after the cancel another piece can be picked";
}

// Picks piece 0 after 0.5 s, while the opening, which takes up to 1.2 s, is still going on.
TEST_F(RideRound, APickStopsThePlacementSoThePieceStaysUnderTheFinger)
{
    h.run(0.5f);
    const Vec2 at = harness::Harness::worldCentre(piece(0));
    h.touchDown(at);
    h.touchMove(at + Vec2(5, 0));
    // Read after the move, so the later comparison covers only what happens while the finger
    // rests. The 1 s that follows outlasts the rest of the opening.
    const Vec2 held = piece(0)->getPosition();
    h.run(1.0f);
    EXPECT_EQ(piece(0)->getPosition(), held) << "no jump carries the held piece away";
    h.touchUp(at);
}

// Carriers answer a tap before they are matched: they pulse and play their engine sound, and a
// second tap must not leave two of these sounds running.
TEST_F(RideRound, TappingASilhouettePulsesItAndEachEngineSoundStopsTheLast)
{
    presentCarrier(2);
    const size_t mark = playMark();
    h.tap(Vec2(kStageX, kStageY));
    h.run(0.3f);
    EXPECT_NEAR(carrier(2)->getScale(), 1.02f, 0.04f);
    h.tap(Vec2(kStageX, kStageY));
    EXPECT_EQ(playedSince(mark),
              (std::vector<std::string>{"Music/CarSound/CargoShip_c2_B3.mp3", "Music/CarSound/CargoShip_c2_B3.mp3"}));
    const std::vector<engine::testing::AudioCall> plays = engine::testing::AudioLog::plays();
    // The id of the first engine sound ties the stop to it; a stop of some other sound would prove
    // nothing.
    const int firstId = plays[mark].id;
    bool stopped = false;
    for (const engine::testing::AudioCall& call : engine::testing::AudioLog::calls())
        stopped = stopped || (call.op == "stop" && call.id == firstId);
    EXPECT_TRUE(stopped);
    // After the second tap the scale has to come back to exactly 1, so pulses that overlap must
    // not add up.
    h.run(1.0f);
    EXPECT_FLOAT_EQ(carrier(2)->getScale(), 1.0f);
}

// Eight boats with two sounds each make 16 entries. Boat i has its spoken name at 2i and its
// engine sound at 2i + 1, so entry 15 is the engine sound of boat 7.
TEST_F(RideRound, TheSoundsOfEveryBoatArePreloadedAndListed)
{
    const std::vector<std::string>& list = AudioManager::_ListSound;
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list[0], "Music/Speaker/english/boat.mp3");
    EXPECT_EQ(list[1], "Music/CarSound/Boat_c_B1.mp3");
    EXPECT_EQ(list[15], "Music/CarSound/MotorBoat_c_B8.mp3");
    EXPECT_TRUE(h.logged("LOADING: Music/CarSound/MotorBoat_c_B8.mp3"));
}

// One way to break a table. `log` is the end of the expected message, which follows the scene's
// name and a fixed prefix.
struct BadTable {
    const char* name;
    int vehicles;
    // Spoils the table further, or nullptr.
    void (*spoil)(RideSceneData& table);
    const char* log;
};

void PrintTo(const BadTable& c, std::ostream* out) { *out << c.name; }

class RideTableCheck : public RideFixture, public ::testing::WithParamInterface<BadTable> {};

// A bad table must end in a null scene and a logged reason. No ride is opened first, so the
// message can only come from this table.
TEST_P(RideTableCheck, ABrokenTableBuildsNoSceneAndSaysWhy)
{
    const BadTable& c = GetParam();
    bootRide();
    TestRide::nextTable = sevenBoats();
    TestRide::nextTable.vehiclesPerRound = c.vehicles;
    // Runs last, on a table that is otherwise complete, so it can change single rows as well as
    // the settings of the whole scene.
    if (c.spoil) c.spoil(TestRide::nextTable);
    EXPECT_EQ(DynamicPuzzlesScene::createRideScene<TestRide>(), nullptr);
    EXPECT_TRUE(h.logged(std::string("TestRide: bad scene table: ") + c.log));
}

// Covers both ends of the round size: 3 is just below the minimum of 4, and 14 is more than the
// boat table has keys. The other cases spoil one field each and expect the message to name the row
// or key at fault where there is one.
INSTANTIATE_TEST_SUITE_P(
    Tables, RideTableCheck,
    ::testing::Values(BadTable{"FewerThanFour", 3, nullptr, "fewer than 4 vehicles per round"},
                      BadTable{"MoreThanTheList", 14, nullptr, "more vehicles per round than keys"},
                      BadTable{"NoPictureStem", 7, [](RideSceneData& table) { table.pictureFormat = "SHIP/.png"; },
                               "the picture format has no %s"},
                      BadTable{"RowWithoutKey", 7, [](RideSceneData& table) { table.vehicles[5].key.clear(); },
                               "row 5 has no key"},
                      BadTable{"LaneInADriftingScene", 7, [](RideSceneData& table) { table.vehicles[2].lane = 0; },
                               "the lane of CargoShip_c2_B3 is not one of the scene's lanes"},
                      BadTable{"LaneBeyondTheScenesLanes", 7,
                               [](RideSceneData& table) {
                                   // Two lanes are numbered 0 and 1. All rows get the valid lane 1
                                   // first, so the last row with lane 2 is the only one that can
                                   // be reported, which also shows that the check reaches the end
                                   // of the list.
                                   table.laneCount = 2;
                                   for (RideVehicle& vehicle : table.vehicles) vehicle.lane = 1;
                                   table.vehicles.back().lane = 2;
                               },
                               "the lane of Yacht_c_B15 is not one of the scene's lanes"}),
    [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

} // namespace
