// What the six ride scenes share, played on each: the round built from the scene's table (names,
// pictures, drawing orders, the panel), one piece held at a time with a cancel as a release, a
// match that shows the coloured vehicle, and the win that brings the end screen.

#include "RideFixture.h"

#include "ride/AirPlane.h"
#include "ride/AllVehicle.h"
#include "ride/CTT.h"
#include "ride/Car.h"
#include "ride/DynamicPuzzlesScene.h"
#include "ride/Ship.h"
#include "ride/Train.h"

#include "engine/AnimatedLabel.h"
#include "engine/Color.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {

// The table is kept as a function pointer and called inside the test, so listing the cases below
// builds no scene table while gtest is still registering tests.
struct SceneCase {
    const char* name;
    const RideSceneData& (*table)();
    // Rows the round draws, in carrier order.
    std::vector<int> rows;
    // Folder of the ride pictures under "SpecialMode/" ("" when the stems carry it).
    const char* pictureFolder;
    // In the six cases this is one above panelZ (3 over 2, 6 over 5, 11 over 10), so a resting
    // piece is drawn in front of the panel.
    int pieceZ;
    int panelZ;
    float panelScaleX;
};

// gtest finds this by argument-dependent lookup and prints the scene name in failure messages;
// without it the struct would be dumped as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }

class RideScenes : public RideFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests use ride() without
    // checking it for null.
    void SetUp() override
    {
        bootRide();
        ASSERT_NE(openRide(GetParam().name, GetParam().rows), nullptr);
    }

    // The index is a place in the round, not a row of the scene's table, and it is not
    // range-checked: keep it below rows.size().
    engine::Sprite* piece(size_t i) const { return ride()->getPieces()[i]; }
};

TEST_P(RideScenes, TheRoundIsBuiltFromTheScenesTable)
{
    const SceneCase& c = GetParam();
    const RideSceneData& table = c.table();
    EXPECT_EQ(ride()->getUsedRows(), c.rows);
    // The loop below indexes carriers, pieces and labels with one counter, so a wrong size has to
    // end the test before the first access.
    ASSERT_EQ(ride()->getCarriers().size(), c.rows.size());
    ASSERT_EQ(ride()->getPieces().size(), c.rows.size());
    ASSERT_EQ(ride()->getLabels().size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
        // Place and row differ: for AirPlane, place 0 holds row 13, so carrier 0 must bear the key
        // of vehicles[13] but the tag 0.
        const size_t row = static_cast<size_t>(c.rows[i]);
        const std::string& key = table.vehicles[row].key;
        SCOPED_TRACE(key);
        engine::Sprite* carrier = ride()->getCarriers()[i];
        EXPECT_EQ(carrier->getName(), key);
        EXPECT_EQ(carrier->getTag(), static_cast<int>(i));
        // Black is the colour of an unmatched carrier; a match turns it white, as the last test
        // checks.
        EXPECT_EQ(carrier->getColor(), engine::Color3B::BLACK);
        auto* picture = carrier->getChildByTag<engine::Sprite*>(0);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTextureKey(),
                  std::string("SpecialMode/") + c.pictureFolder + table.vehicles[row].pictureStem() + ".png");
        EXPECT_EQ(piece(i)->getName(), key);
        EXPECT_EQ(piece(i)->getTag(), static_cast<int>(i));
        EXPECT_EQ(piece(i)->getLocalZOrder(), c.pieceZ);
        EXPECT_FLOAT_EQ(piece(i)->getScale(), 0.6f);
        EXPECT_EQ(ride()->getLabels()[i]->getName(), key);
        EXPECT_EQ(ride()->getLabels()[i]->getOpacity(), 0);
    }
    engine::Node* panel = h.find("choose_bg");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), c.panelZ);
    EXPECT_FLOAT_EQ(panel->getScaleX(), c.panelScaleX);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 3);
}

TEST_P(RideScenes, OnePieceIsHeldAtATimeAndACancelSendsItBack)
{
    // The touches below aim at fixed points, so the centres are read only after this run; a piece
    // that moved afterwards would no longer lie under the finger.
    h.run(kJumpsLanded);
    const Vec2 first = harness::Harness::worldCentre(piece(0));
    const Vec2 second = harness::Harness::worldCentre(piece(1));
    h.touchDown(first, 0);
    // The first finger is still down here. A scale of 1.0 marks the held piece and 0.6 a resting
    // one, which is how the two are told apart.
    h.touchDown(second, 1);
    EXPECT_FLOAT_EQ(piece(0)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(piece(1)->getScale(), 0.6f) << "a second finger picks nothing";
    h.touchUp(second, 1);
    h.touchMove(first + Vec2(200, -100), 0);
    // The cancel comes 200 to the right of and 100 below the pick-up point, so finding the piece
    // exactly on its slot shows that it was put back and not merely let go.
    h.touchCancel(first + Vec2(200, -100), 0);
    EXPECT_EQ(piece(0)->getPosition(), ride()->getSlots()[0]);
    EXPECT_EQ(piece(0)->getLocalZOrder(), GetParam().pieceZ);
    EXPECT_TRUE(ride()->getHomeButton()->isEnabled());
}

TEST_P(RideScenes, EveryMatchShowsTheColouredVehicleAndTheLastBringsTheEndScreen)
{
    h.run(kJumpsLanded);
    presentCarrier(0);
    dragPieceToStage(0);
    ASSERT_EQ(ride()->getMatchedCount(), 1);
    EXPECT_FALSE(piece(0)->isVisible());
    EXPECT_EQ(ride()->getCarriers()[0]->getColor(), engine::Color3B::WHITE);
    ASSERT_NE(ride()->getSparkle(), nullptr);
    EXPECT_EQ(ride()->getSparkle()->getParent(), ride()->getCarriers()[0]);
    h.run(0.8f);
    // Piece 0 was matched above, so the loop starts at 1 and the final count equals the number of
    // rows, for example 4 for Train.
    for (size_t i = 1; i < GetParam().rows.size(); ++i) {
        presentCarrier(i);
        dragPieceToStage(i);
        h.run(0.8f);
    }
    EXPECT_EQ(ride()->getMatchedCount(), static_cast<int>(GetParam().rows.size()));
    EXPECT_TRUE(h.logged("WIN!"));
    // Any result from 0 up passes, so the exact moment at which the button turns up within the 3.1
    // seconds does not matter.
    EXPECT_GE(secondsUntil("nextBtn", 3.1f), 0);
}

// The rounds differ in length (Ship 8, Train 4, the others 7), so a test must take its count from
// rows. The names become part of the test names and must stay unique and free of spaces and
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Scenes, RideScenes,
    ::testing::Values(SceneCase{"AirPlane", &AirPlane::sceneTable, {13, 0, 6, 7, 12, 3, 9}, "AP/", 3, 2, 1.2f},
                      SceneCase{"Ship", &Ship::sceneTable, {0, 1, 2, 3, 4, 5, 6, 7}, "SHIP/", 3, 2, 1},
                      SceneCase{"AllVehicle", &AllVehicle::sceneTable, {1, 0, 21, 13, 2, 9, 11}, "", 11, 10, 1},
                      SceneCase{"Train", &Train::sceneTable, {4, 0, 2, 3}, "TRAIN/", 6, 5, 1},
                      SceneCase{"CTT", &CTT::sceneTable, {1, 0, 14, 3, 5, 7, 12}, "CTT/", 6, 5, 1},
                      SceneCase{"Car", &Car::sceneTable, {0, 1, 12, 16, 14, 20, 23}, "CAR/", 6, 5, 1}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

} // namespace
