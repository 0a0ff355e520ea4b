// The lane rides (road, train, construction, mixed): their lanes by screen shape, the timeline of
// a procession and its restart in scaled time, and each scene's own rules.

#include "RideFixture.h"

#include "ride/AllVehicle.h"
#include "ride/CTT.h"
#include "ride/Car.h"
#include "ride/DynamicPuzzlesScene.h"
#include "ride/LaneRideScene.h"
#include "ride/LaneRun.h"
#include "ride/Train.h"

#include "engine/AnimatedLabel.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using engine::Vec2;

namespace {

// Lane ends in the tables below follow from this width, such as 1.1 w = 1467.4, 1.2 w = 1600.8 and
// w / 3 = 444.6667. Another width would need new tables.
constexpr float kW = 1334;

// Returns a copy of the lanes. A null scene or one that is not a lane ride gives an empty list,
// which the size check in the shape test then reports.
std::vector<LaneRun::Lane> lanesOf(const DynamicPuzzlesScene* scene)
{
    if (auto* lanes = dynamic_cast<const LaneRideScene*>(scene)) return lanes->getLanes();
    return {};
}

class LaneRides : public RideFixture {
protected:
    // The speed has to be in the settings before the boot, and an empty string leaves "SPEED"
    // unset, which the timeline cases expect to run at scale 1. The order of the rows sets the
    // carrier indices and with them the order of departure.
    void open(const std::string& scene, const std::vector<int>& rows, float height = 750, const char* speed = "")
    {
        harness::BootOptions options;
        options.frameSize = engine::Size(kW, height);
        if (*speed) options.settings["SPEED"] = engine::Value(speed);
        bootRide(options);
        ASSERT_NE(openRide(scene, rows), nullptr);
    }

    engine::Sprite* carrier(size_t i) const { return ride()->getCarriers()[i]; }
    engine::Sprite* piece(size_t i) const { return ride()->getPieces()[i]; }
};

// --- lanes by screen shape ------------------------------------------------------------------------

struct ShapeCase {
    const char* name;
    const char* scene;
    float height;
    // The scene's lanes in its own order (road: down-left, down-right; train and construction:
    // horizontal, diagonal; mixed: rail, sky, left road, right road).
    std::vector<LaneRun::Lane> lanes;
    // The line the scene logs for the shape, or "".
    const char* log;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

// Combines the lane helpers with a parameter, so that one test body covers all the scenes and
// screen heights in the table.
class LaneShape : public LaneRides, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(LaneShape, TheScreenShapeSetsTheLanes)
{
    const ShapeCase& c = GetParam();
    open(c.scene, {0, 1, 2, 3, 4, 5, 6}, c.height);
    const std::vector<LaneRun::Lane> lanes = lanesOf(ride());
    // Fatal, because the loop indexes the expected lanes by the actual count.
    ASSERT_EQ(lanes.size(), c.lanes.size());
    for (size_t i = 0; i < lanes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(lanes[i].start.x, c.lanes[i].start.x, 0.01f);
        EXPECT_NEAR(lanes[i].start.y, c.lanes[i].start.y, 0.01f);
        EXPECT_NEAR(lanes[i].end.x, c.lanes[i].end.x, 0.01f);
        EXPECT_NEAR(lanes[i].end.y, c.lanes[i].end.y, 0.01f);
    }
    // Cases with an empty string make no claim about the log.
    if (*c.log) {
        EXPECT_TRUE(h.logged(c.log));
    }
}

// The landscape pictures of the pack: the upper train layer and the hill are 1334 x 750, the
// panel 170 wide; the mixed landscape's base layer stands 200 above the layout's bottom.
INSTANTIATE_TEST_SUITE_P(
    Screens, LaneShape,
    ::testing::Values(
        ShapeCase{"CarWide", "Car", 750, {{{1467.4f, 825}, {-200, -50}}, {{-50, 900}, {1600.8f, -50}}}, ""},
        ShapeCase{
            "CarThreeByTwo", "Car", 889, {{{1600.8f, 933.45f}, {-400, -40}}, {{-150, 977.9f}, {1867.6f, -50}}}, ""},
        ShapeCase{"CarFourByThree",
                  "Car",
                  1000.5f,
                  {{{1600.8f, 1050.525f}, {-400, -40}}, {{-150, 1100.55f}, {1867.6f, -50}}},
                  ""},
        ShapeCase{"TrainWide",
                  "Train",
                  750,
                  {{{-200, 247.5f}, {1534, 247.5f}}, {{-150, 267.5f}, {1334, -100}}},
                  "________________________________IP6"},
        ShapeCase{"TrainThreeByTwo",
                  "Train",
                  889,
                  {{{-200, 322.5f}, {1534, 322.5f}}, {{-150, 342.5f}, {1334, -25}}},
                  "________________________________IP4"},
        ShapeCase{"TrainFourByThree",
                  "Train",
                  1000.5f,
                  {{{-200, 372.5f}, {1534, 372.5f}}, {{-150, 392.5f}, {1334, 25}}},
                  "________________________________IPAD"},
        ShapeCase{"CttWide", "CTT", 750, {{{-200, 112.5f}, {1534, 97.5f}}, {{400.2f, 285}, {1200.6f, -50}}}, ""},
        ShapeCase{"CttThreeByTwo", "CTT", 889, {{{-200, 165}, {1534, 165}}, {{440.22f, 330}, {1200.6f, -50}}}, ""},
        ShapeCase{"CttFourByThree", "CTT", 1000.5f, {{{-200, 165}, {1534, 165}}, {{440.22f, 345}, {1200.6f, -50}}}, ""},
        ShapeCase{"MixedWide",
                  "AllVehicle",
                  750,
                  {{{-100, 202}, {1534, 202}},
                   {{-150, 600}, {1484, 600}},
                   {{-150, 550}, {1334, 180}},
                   {{1444, 550}, {444.6667f, 120}}},
                  "________________________________IP6"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// The x is 0.7 of the 170 wide panel, 119 at both heights, while y is 100 on the 750 screen and
// 230 on the 889 one.
TEST_F(LaneRides, TheConstructionDecorationStandsBesideThePanelByShape)
{
    for (const auto& [height, y] : {std::pair<float, float>{750, 100}, {889, 230}}) {
        open("CTT", {0, 1, 2, 3, 4, 5, 6}, height);
        auto* bonus = dynamic_cast<engine::Sprite*>(h.find("bonus1"));
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->getTextureKey(), "SpecialMode/BG/con_item1.png");
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist("SpecialMode/BG/Item/con_item1.png"))
            << "no second copy under Item/";
        EXPECT_EQ(bonus->getLocalZOrder(), 4);
        EXPECT_NEAR(bonus->getPositionX(), 0.7f * 170, 0.01f);
        EXPECT_FLOAT_EQ(bonus->getPositionY(), y);
    }
}

// --- the procession -------------------------------------------------------------------------------

struct TimelineCase {
    const char* name;
    const char* scene;
    std::vector<int> rows;
    const char* speed;
    float scale;
    // Scaled seconds from the build until the last carrier parks and raises the restart.
    float lastPark;
};

void PrintTo(const TimelineCase& c, std::ostream* out) { *out << c.name; }

// Both timeline tests run for every case, so a new row in the table must suit the restart check as
// well as the comparison of the two runs.
class LaneTimeline : public LaneRides, public ::testing::WithParamInterface<TimelineCase> {};

// Times in the table are scaled, whereas h.run() takes unscaled seconds, hence the divisions by
// the scale: 5 scaled seconds at 0.6 are 8.33 s of running. The test looks at three moments: 5 s,
// 0.2 s before the last parking and 0.2 s after it.
TEST_P(LaneTimeline, TheProcessionStartsOverOnceTheLastCarrierHasParked)
{
    const TimelineCase& c = GetParam();
    open(c.scene, c.rows, 750, c.speed);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), c.scale);
    const size_t last = c.rows.size() - 1;
    // Must be read before the first step, since it is the reference for the restart.
    const Vec2 firstStart = carrier(0)->getPosition();
    // Carrier 0 crosses after its 1 s delay and has long been parked before the last one parks.
    h.run(5 / c.scale);
    EXPECT_NE(carrier(0)->getPosition(), firstStart) << "on its way";
    // Subtracts the 5 s already run, so the clock stands at lastPark - 0.2, which is 20.81 for the
    // Car case.
    h.run((c.lastPark - 0.2f) / c.scale - 5 / c.scale);
    EXPECT_EQ(carrier(0)->getPosition(), Vec2(-kW, 0)) << "parked, and no restart yet";
    EXPECT_NE(carrier(last)->getPosition(), Vec2(-kW, 0)) << "the last one is still on its way";
    // Crosses the last parking and ends 0.2 s after it. Carrier 0 is then still within its 1 s
    // delay, so its position can be compared exactly with the start.
    h.run(0.4f / c.scale);
    EXPECT_EQ(carrier(0)->getPosition(), firstStart) << "every carrier starts its run again";
}

// Records all carriers at three moments of the first run and expects the same places at the same
// moments after the restart. A carrier that came back on another lane or with another delay would
// be far off.
TEST_P(LaneTimeline, AfterTheRestartEveryCarrierDrivesItsOwnLaneAgain)
{
    const TimelineCase& c = GetParam();
    open(c.scene, c.rows, 750, c.speed);
    // Scaled seconds of one frame, and a clock of whole frames since the build.
    const float frame = harness::Harness::kFrame * c.scale;
    // Counts frames since the build. Each target is worked out from this origin instead of adding
    // up runs, so rounding does not pile up: at 1.3 a frame is 0.026 scaled seconds and moment 6
    // becomes frame 231. Moments must be passed in rising order, as the clock cannot step back.
    int frames = 0;
    const auto runTo = [&](float scaledSeconds) {
        const int target = static_cast<int>(std::lround(scaledSeconds / frame));
        h.step(target - frames);
        frames = target;
    };
    // Between these moments every carrier is somewhere on its way (boundaries fall near odd
    // seconds).
    const float moments[] = {6, 10, 14};
    // Filled moment by moment and, within a moment, carrier by carrier. The second pass advances k
    // in the same order, so the two loops must stay alike.
    std::vector<Vec2> first;
    for (float at : moments) {
        runTo(at);
        for (size_t i = 0; i < c.rows.size(); ++i) first.push_back(carrier(i)->getPosition());
    }
    size_t k = 0;
    for (float at : moments) {
        runTo(c.lastPark + at);
        for (size_t i = 0; i < c.rows.size(); ++i, ++k) {
            SCOPED_TRACE(carrier(i)->getName() + " at " + std::to_string(at));
            // A rising kind waits where it stands: before its first rise off screen at (-w / 2, 0),
            // before later ones where it parked.
            const Vec2 expected = first[k] == Vec2(-kW / 2, 0) ? Vec2(-kW, 0) : first[k];
            // In the Car case the down-left lane is 1667.4 points wide and is crossed in 8 s,
            // about 208 points a second, so 20 points allow for roughly 0.1 s of difference
            // between the runs.
            EXPECT_NEAR(carrier(i)->getPositionX(), expected.x, 20);
            EXPECT_NEAR(carrier(i)->getPositionY(), expected.y, 20);
        }
    }
}

// The parking times fit a delay of 1 + 2i seconds for carrier i and a drive of 8 s. With seven
// carriers the last one leaves at 13 s and parks at 21 s; with four it leaves at 7 s and parks at
// 15 s. A last carrier that rises first takes 2 s more, hence 23.01. Changing the last row of a
// case can therefore change its lastPark.
INSTANTIATE_TEST_SUITE_P(
    Speeds, LaneTimeline,
    ::testing::Values(TimelineCase{"Car", "Car", {0, 1, 2, 3, 4, 5, 6}, "", 1.0f, 21.01f},
                      TimelineCase{"TrainSlow", "Train", {0, 1, 2, 3}, "SLOW", 0.6f, 15.01f},
                      TimelineCase{"TrainFast", "Train", {0, 1, 2, 3}, "FAST", 1.3f, 15.01f},
                      TimelineCase{"CttLastStraight", "CTT", {0, 1, 2, 3, 4, 5, 7}, "", 1.0f, 21.01f},
                      TimelineCase{"CttLastRisingFast", "CTT", {0, 2, 3, 4, 7, 8, 14}, "FAST", 1.3f, 23.01f},
                      TimelineCase{"MixedSlow", "AllVehicle", {0, 2, 13, 21, 9, 11, 3}, "SLOW", 0.6f, 21.01f}),
    [](const ::testing::TestParamInfo<TimelineCase>& info) { return std::string(info.param.name); });

// --- each scene's own rules -----------------------------------------------------------------------

TEST_F(LaneRides, RoadVehiclesTakeTheirLaneMirrorAndTurnByKeyAndTheirWheelsTurn)
{
    // Bus_c_C2, Bus_c2_C3, PoliceCar_c_C18, pickuptruck, LandfillCompactor_c_C13,
    // Motocross_c_C15, Tank_c2_C20.
    open("Car", {0, 1, 12, 16, 14, 20, 23});
    // Two separate flags are needed because of the police car, which drives down-left without
    // being mirrored. For the other six vehicles, mirrored is the opposite of downRight.
    struct Expected {
        bool mirrored;
        bool downRight;
    };
    const Expected expected[] = {{false, true}, {true, false}, {false, false}, {true, false},
                                 {false, true}, {false, true}, {true, false}};
    for (size_t i = 0; i < 7; ++i) {
        const std::string& key = piece(i)->getName();
        SCOPED_TRACE(key);
        EXPECT_EQ(piece(i)->isFlippedX(), expected[i].mirrored);
        EXPECT_EQ(piece(i)->getChildByName<engine::Sprite*>("dark")->isFlippedX(), expected[i].mirrored);
        EXPECT_EQ(h.logged("FLIP: " + key), !expected[i].downRight) << "the police car is logged unmirrored";
        const float turn = expected[i].downRight ? 5 : 0;
        EXPECT_FLOAT_EQ(carrier(i)->getRotation(), turn);
        EXPECT_FLOAT_EQ(piece(i)->getRotation(), turn);
        EXPECT_EQ(carrier(i)->getLocalZOrder(), expected[i].downRight ? 2 : 1) << "down-right is drawn over";
        auto* wheels = carrier(i)->getChildByTag<engine::Sprite*>(1);
        ASSERT_NE(wheels, nullptr);
        EXPECT_EQ(wheels->getLocalZOrder(), -2);
        EXPECT_EQ(wheels->getTextureKey(), "SpecialMode/CAR/" + key + "_w1.png");
    }
    const Car* car = static_cast<const Car*>(ride());
    // Both vehicles are still within their delays after one frame, so each stands exactly at the
    // start of its lane.
    h.step();
    EXPECT_EQ(carrier(1)->getPosition(), car->getLanes()[Car::DOWN_LEFT].start);
    EXPECT_EQ(carrier(0)->getPosition(), car->getLanes()[Car::DOWN_RIGHT].start);
    // With the frame before it this makes 0.12 s, past the first wheel change at 0.1 s and before
    // the second at 0.2 s.
    h.run(0.1f);
    EXPECT_EQ(carrier(0)->getChildByTag<engine::Sprite*>(1)->getTextureKey(), "SpecialMode/CAR/Bus_c_C2_w2.png");
}

TEST_F(LaneRides, EveryTrainShowsOneLabelTextSpeaksTrainAndTheDiagonalOnesAreTurned)
{
    open("Train", {0, 2, 3, 4});
    const std::string text = ride()->getLabels()[0]->getString();
    // Comparing the labels with one another shows that they agree, not what they say, so the next
    // check rules out "KO CO" as the shared text.
    for (engine::AnimatedLabel* label : ride()->getLabels()) EXPECT_EQ(label->getString(), text);
    EXPECT_NE(text, "KO CO");
    const bool diagonal[] = {true, false, true, false};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(carrier(i)->getName());
        EXPECT_FLOAT_EQ(carrier(i)->getRotation(), diagonal[i] ? 10 : 0);
        EXPECT_TRUE(h.logged((diagonal[i] ? "di cheo : " : "di ngang : ") + carrier(i)->getName()));
        auto* light = carrier(i)->getChildByTag<engine::Sprite*>(1);
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->getTextureKey(), "SpecialMode/TRAIN/" + carrier(i)->getName() + "_w.png");
        EXPECT_EQ(piece(i)->getTextureKey(), "SpecialMode/TRAIN/" + carrier(i)->getName() + ".png")
            << "the piece is the ride picture";
    }
    // The pieces must have finished their opening jumps, so that the touch below meets one at
    // rest.
    h.run(kJumpsLanded);
    // The mark leaves out sounds played while the ride opened; the list below then holds just what
    // the touch set off.
    const size_t mark = playMark();
    h.touchDown(harness::Harness::worldCentre(piece(2)));
    h.run(0.2f);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Music/Speaker/english/train.mp3"}));
    // All four labels carry the same text, so opacity is what tells that the touched piece's own
    // label is the one shown.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ride()->getLabels()[i]->getOpacity(), i == 2 ? 255 : 0) << i;
}

// The rising vehicle's row is put first to give it the shortest delay, 1 s. Its run is then
// followed through waiting, a 2 s rise, an 8 s drive and parking, with the drawing order checked
// at each stage.
TEST_F(LaneRides, RisingConstructionVehiclesWaitBehindTheHillAndDriveInFrontOfIt)
{
    // Bulldozer_c_CT2 rises; AugerExcavators_c_CT1 drives straight.
    open("CTT", {1, 0, 2, 3, 4, 5, 7});
    const CTT* ctt = static_cast<const CTT*>(ride());
    engine::Sprite* rising = carrier(0);
    EXPECT_TRUE(h.logged("di cheo : Bulldozer_c_CT2"));
    EXPECT_TRUE(h.logged("di ngang : AugerExcavators_c_CT1"));
    EXPECT_EQ(carrier(1)->getLocalZOrder(), 2);
    EXPECT_EQ(carrier(1)->getChildByTag<engine::Sprite*>(1)->getTextureKey(),
              "SpecialMode/CTT/AugerExcavators_c_CT1_w.png");
    // Half of the 1 s delay has passed, so the rise has not begun and the carrier has not yet been
    // moved to its lane.
    h.run(0.5f);
    EXPECT_EQ(rising->getLocalZOrder(), 0);
    EXPECT_EQ(rising->getPosition(), Vec2(-kW / 2, 0)) << "it waits where it stands";
    h.run(1.5f);
    EXPECT_EQ(rising->getLocalZOrder(), 0) << "behind the hill while it rises";
    // At 2 s the vehicle is one second into its rise and 30 points above the start of the lane, at
    // y = 285 + 30 = 315 on this screen. Its x stays at 400.2, as the rise is straight up.
    EXPECT_NEAR(rising->getPositionY(), ctt->getLanes()[CTT::DIAGONAL].start.y + 30, 1.5f);
    EXPECT_FLOAT_EQ(rising->getPositionX(), ctt->getLanes()[CTT::DIAGONAL].start.x);
    // Brings the clock to 3.1 s, just after the rise ends at 1 + 2 = 3 s.
    h.run(1.1f);
    EXPECT_EQ(rising->getLocalZOrder(), 2) << "in front of the hill from the end of its rise";
    EXPECT_TRUE(h.logged("xe: 1.000000"));
    // Brings the clock to 11.1 s, just after parking at 1 + 2 + 8 = 11 s. The last carrier is
    // still on its way then, so no restart has moved this one again.
    h.run(8.0f);
    EXPECT_EQ(rising->getPosition(), Vec2(-kW, 0));
    EXPECT_EQ(rising->getLocalZOrder(), 0) << "parked behind the hill again";
}

// The fixed row list keeps the indices the same for its tests: 0 and 1 are trains, 2 and 3 road
// vehicles, 4 to 6 aircraft. This open() hides the one in LaneRides, so a call with a scene and
// rows must name the base class.
class MixedRide : public LaneRides {
protected:
    // Train_6, Train_c3_T3, Convertible_c_C7 (right road), Bus_c_C2 (left road), Airplane_c_A1,
    // Airplane_c3_A3 (three-frame rotor), Helicopter_c_A9 (two-frame rotor).
    void open(float height = 750) { LaneRides::open("AllVehicle", {1, 0, 21, 13, 2, 9, 11}, height); }
};

// Carriers 0 and 1 share a name and a label text but not a picture, so the picture has to be
// checked by its texture key; the name cannot tell the two apart.
TEST_F(MixedRide, RowOneIsATrainWithItsOwnPicturesNamedAndHeardAsTheOther)
{
    open();
    EXPECT_EQ(carrier(0)->getName(), "Train_c3_T3");
    EXPECT_EQ(carrier(0)->getChildByTag<engine::Sprite*>(0)->getTextureKey(), "SpecialMode/TRAIN/Train_6.png");
    EXPECT_EQ(piece(0)->getTextureKey(), "SpecialMode/TRAIN/Train_6.png");
    EXPECT_EQ(piece(1)->getTextureKey(), "SpecialMode/TRAIN/Train_c3_T3.png");
    EXPECT_EQ(ride()->getLabels()[0]->getString(), ride()->getLabels()[1]->getString());
    h.run(kJumpsLanded);
    const size_t mark = playMark();
    h.touchDown(harness::Harness::worldCentre(piece(0)));
    h.run(0.2f);
    EXPECT_EQ(playedSince(mark),
              (std::vector<std::string>{"Music/Speaker/english/train.mp3", "Music/Speaker/english/train.mp3"}))
        << "spoken once per row of its name; the second stops the first";
}

TEST_F(MixedRide, EachKindWearsItsOverlayAndRidesAtItsDrawingOrder)
{
    open();
    struct Expected {
        int carrierZ;
        // Overlay file suffix after the picture path, or "" for none; its z and frame change.
        const char* overlay;
        // Wheels sit at -1 and train and rotor overlays at 1. The 0 for carrier 4 is never
        // compared, because that aircraft has no overlay.
        int overlayZ;
    };
    const Expected expected[] = {{6, "_w.png", 1}, {6, "_w.png", 1},  {1, "_w1.png", -1}, {2, "_w1.png", -1},
                                 {1, "", 0},       {1, "_w1.png", 1}, {1, "_w1.png", 1}};
    const RideSceneData& table = AllVehicle::sceneTable();
    for (size_t i = 0; i < 7; ++i) {
        // The expected picture path comes from the table row the ride reports as used, so the
        // check holds the scene to its own data.
        const std::string& path = table.vehicles[static_cast<size_t>(ride()->getUsedRows()[i])].pictureStem();
        SCOPED_TRACE(path);
        EXPECT_EQ(carrier(i)->getLocalZOrder(), expected[i].carrierZ);
        auto* overlay = carrier(i)->getChildByTag<engine::Sprite*>(1);
        // A kind without an overlay must have no child with tag 1 at all; the loop then moves on
        // before the pointer is used.
        if (!*expected[i].overlay) {
            EXPECT_EQ(overlay, nullptr);
            continue;
        }
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getTextureKey(), "SpecialMode/" + path + expected[i].overlay);
        EXPECT_EQ(overlay->getLocalZOrder(), expected[i].overlayZ);
    }
    EXPECT_EQ(piece(2)->isFlippedX(), true) << "the convertible on the right road";
    EXPECT_TRUE(h.logged("FLIP: Convertible_c_C7"));
    EXPECT_FALSE(piece(3)->isFlippedX());
    // Trains, at 6, come between the layer at 5 and the one at 9, while road vehicles and
    // aircraft, at 1 or 2, come below both.
    EXPECT_EQ(h.find("all_bg2_7")->getLocalZOrder(), 5);
    EXPECT_EQ(h.find("all_bg1_6")->getLocalZOrder(), 9);
    // Local drawing orders rank siblings only, so a layer left inside the loaded layout could not
    // be ordered against the scene's own children.
    EXPECT_EQ(h.find("all_bg_5")->getParent(), ride()) << "the layers are moved into the scene";
    // 0.06 s lies past the rotor's first change at 0.05 s and before the wheels' first at 0.1 s,
    // so one moment tells the two rates apart.
    h.run(0.06f);
    EXPECT_EQ(carrier(5)->getChildByTag<engine::Sprite*>(1)->getTextureKey(), "SpecialMode/AP/Airplane_c3_A3_w2.png")
        << "rotor frames every 0.05 s";
    EXPECT_EQ(carrier(3)->getChildByTag<engine::Sprite*>(1)->getTextureKey(), "SpecialMode/CAR/Bus_c_C2_w1.png")
        << "wheel frames every 0.1 s";
}

TEST_F(MixedRide, ARightRoadVehicleStopsAtAThirdOfTheScreenThenParks)
{
    open();
    engine::Sprite* convertible = carrier(2);
    // Its 5 s delay, then 8 s to the end, inside the screen.
    h.run(12.98f);
    // One frame before the end at 13 s the vehicle is still short of it. It covers about 125
    // points a second across and 54 down, or 2.5 and 1.1 a frame, so the tolerances of 5 and 2 are
    // about two frames.
    EXPECT_NEAR(convertible->getPositionX(), kW / 3, 5);
    EXPECT_NEAR(convertible->getPositionY(), 120, 2);
    // Passes 13 s, when the vehicle leaves its lane's end for the parking place off screen.
    h.run(0.1f);
    EXPECT_EQ(convertible->getPosition(), Vec2(-kW, 0));
    EXPECT_TRUE(h.logged("TIME: 5.000000"));
}

TEST_F(MixedRide, APieceNearThePanelCountsAsOverItFarBelowItsOwnBox)
{
    open();
    h.run(kJumpsLanded);
    // Its own carrier stands just right of the panel, low on the screen.
    presentCarrier(0, Vec2(300, 250));
    h.touchDown(harness::Harness::worldCentre(piece(0)));
    // The panel is 170 wide, so a piece centred at 160 still counts as over it and must not match,
    // even with its carrier 140 points away.
    h.touchMove(Vec2(160, 250));
    EXPECT_EQ(ride()->getMatchedCount(), 0) << "its centre is left of the panel's edge";
    EXPECT_TRUE(h.logged("DE`BG"));
    h.touchMove(Vec2(300, 250));
    // The match counts during the move, before the finger is lifted.
    EXPECT_EQ(ride()->getMatchedCount(), 1);
    h.touchUp(Vec2(300, 250));
}

// A bare layout stands in for the landscape, so none of the three layers is found. The ride must
// log each one and still build its lanes and carriers.
TEST_F(MixedRide, AMissingLandscapeLayerIsLoggedAndTheLanesStartFromTheBottom)
{
    harness::TempDir assets;
    assets.write("SpecialMode/BG/AllVehicle.csb",
                 R"({"format": "eng-layout", "version": 1,
                     "root": {"kind": "Node", "name": "bare", "size": [1334, 750]}})");
    harness::BootOptions options;
    // Boots by hand because open() would boot and build the ride in one go, leaving no point at
    // which to add the search path. It has to be added after the boot and before openRide(), which
    // loads the layout.
    bootRide(options);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(assets.path(), true);
    ASSERT_NE(openRide("AllVehicle", {1, 0, 21, 13, 2, 9, 11}), nullptr);
    for (const char* layer : {"all_bg_5", "all_bg2_7", "all_bg1_6"})
        EXPECT_TRUE(h.logged(std::string("AllVehicle: the landscape has no ") + layer)) << layer;
    const std::vector<LaneRun::Lane>& lanes = static_cast<const AllVehicle*>(ride())->getLanes();
    // Without the base layer the heights drop: on the usual 750 screen the rail starts at 202, the
    // sky lane at 600 and the right road ends at 120, against 0, 400 and 0 here. The x values do
    // not change.
    EXPECT_EQ(lanes[AllVehicle::RAIL].start, Vec2(-100, 0));
    EXPECT_EQ(lanes[AllVehicle::SKY].start, Vec2(-150, 400));
    EXPECT_EQ(lanes[AllVehicle::RIGHT_ROAD].end, Vec2(kW / 3, 0));
    // Two seconds take the first carrier past its 1 s delay, so the lanes are driven on and not
    // merely built.
    h.run(2.0f);
    EXPECT_EQ(ride()->getCarriers().size(), 7u) << "the ride plays on";
}

} // namespace
