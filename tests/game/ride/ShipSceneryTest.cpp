// The boat ride's own content: the sea and its moving items, the boats' endless drift and wrap,
// and what the screen's shape decides (walls, slots, speed buttons, start heights).

#include "RideFixture.h"

#include "ride/DynamicPuzzlesScene.h"
#include "ride/Ship.h"

#include "engine/Actions.h"
#include "engine/MenuItemImage.h"
#include "engine/Node.h"
#include "engine/PhysicsBody.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vec2;

namespace {

// The tests here keep this width and change only the height, so expressions in the width have one
// value: kW / 3 + 100 is about 544.67.
constexpr float kW = 1334;
const std::vector<int> kFirstEight = {0, 1, 2, 3, 4, 5, 6, 7};

class ShipScenery : public RideFixture {
protected:
    // Called by the tests themselves and not from SetUp, because the height must be known before
    // the boot.
    void open(float height = 750)
    {
        harness::BootOptions options;
        options.frameSize = engine::Size(kW, height);
        bootRide(options);
        ASSERT_NE(openRide("Ship", kFirstEight), nullptr);
    }

    // The cast gives null for a ride of another class or for none, so call this only after open().
    const Ship* ship() const { return dynamic_cast<const Ship*>(ride()); }
    engine::Node* seaItem(const std::string& name) const { return h.find("node/" + name); }
};

TEST_F(ShipScenery, CloudsAndFishDriftLeftAndComeBackFromTheRight)
{
    open();
    const float height = 750;
    // One frame has run since the build: the cloud moved by 0.5 and the fish by 1.5.
    EXPECT_NEAR(seaItem("cloud1")->getPositionX(), kW / 3 + 100 - 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(seaItem("cloud1")->getPositionY(), height - 80);
    EXPECT_NEAR(seaItem("fish2")->getPositionX(), kW / 3 + 100 - 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(seaItem("fish2")->getPositionY(), height / 3);
    EXPECT_FLOAT_EQ(seaItem("fish2")->getScale(), 0.8f);
    EXPECT_EQ(h.find("wave2")->getOpacity(), 100);
    // Both positions are taken before the run so that only the shift counts. In 2 s the cloud
    // loses 70, or 35 a second, while the wave gains 500 * 2 / 11, about 90.9, the other way.
    const Vec2 cloud = seaItem("cloud2")->getPosition();
    const Vec2 layoutWave = seaItem("boat_wave1_1")->getPosition();
    h.run(2.0f);
    EXPECT_NEAR(seaItem("cloud2")->getPositionX(), cloud.x - 70, 1.5f);
    EXPECT_NEAR(seaItem("boat_wave1_1")->getPositionX(), layoutWave.x + 500 * 2 / 11.0f, 1.5f);

    // The values sit one unit on either side of the limits: -51 is past the cloud's -50, while
    // -199 is not yet past the fish's -200. Coming back means x = 1534, and the tolerance of 2
    // leaves room for one frame of drift.
    seaItem("cloud1")->setPositionX(-51);
    seaItem("fish1")->setPositionX(-199);
    h.step();
    EXPECT_NEAR(seaItem("cloud1")->getPositionX(), kW + 200, 2) << "a cloud below -50 comes back";
    EXPECT_LT(seaItem("fish1")->getPositionX(), -199) << "a fish only below -200";
    seaItem("fish1")->setPositionX(-201);
    h.step();
    EXPECT_NEAR(seaItem("fish1")->getPositionX(), kW + 200, 2);
}

TEST_F(ShipScenery, BoatsSailOnAndReEnterHalfAScreenFurtherLeft)
{
    open();
    engine::Sprite* boat = ride()->getCarriers()[2];
    const Vec2 start = ship()->getDrift().startPoints()[2];
    EXPECT_EQ(start.x, -700);
    auto* wake = boat->getChildByTag<engine::Sprite*>(1);
    ASSERT_NE(wake, nullptr);
    EXPECT_EQ(wake->getTextureKey(), "SpecialMode/SHIP/wave1.png");
    EXPECT_EQ(wake->getPosition(), Vec2(-10, 0));
    EXPECT_EQ(wake->getLocalZOrder(), 2);
    EXPECT_NE(boat->getPhysicsBody(), nullptr);
    // A dynamic body can be pushed by the walls and other boats; with rotation off, such a contact
    // cannot tilt the boat.
    EXPECT_TRUE(boat->getPhysicsBody()->isDynamic());
    EXPECT_FALSE(boat->getPhysicsBody()->isRotationEnabled());

    // 1.3 w every 8 s: away from the walls and the other boats it crosses at that pace.
    presentCarrier(2, Vec2(1000, 410));
    // The pace is 1.3 * 1334 / 8, about 216.8 a second, so one second takes the boat from 1000 to
    // about 1216.8.
    boat->runAction(engine::Actions::repeatForever(engine::Actions::moveBy(8, Vec2(1.3f * kW, 0))));
    h.run(1.0f);
    EXPECT_NEAR(boat->getPositionX(), 1000 + 1.3f * kW / 8, 2);
    // The boat only moves right, so an x below 0 can come only from the wrap. The expected point
    // is -700 - 667 = -1367; the tolerance covers the travel of a frame, about 3.6 at 60 frames a
    // second.
    h.runUntil([&] { return boat->getPositionX() < 0; }, 6);
    EXPECT_NEAR(boat->getPositionX(), start.x - kW / 2, 6) << "boat 2 re-enters at -700 - w / 2";
}

// With the width fixed, the height alone makes the shape: 1334 / 889 is about 3:2 and 1334 /
// 1000.5 is 4:3.
struct ShapeCase {
    const char* name;
    float height;
    // Equal to the height on the wide screen but 50 below it on the two taller ones: 889 gives
    // 839.
    float upperWallY;
    float speedY;
    // Slot rows: top offset from h and the step in piece heights.
    float slotTop;
    float slotStep;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class ShipShape : public ShipScenery, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShipShape, TheScreenShapePlacesWallsSlotsAndSpeedButtons)
{
    const ShapeCase& c = GetParam();
    open(c.height);
    const float height = c.height;
    std::vector<Vec2> walls;
    // Boats have physics bodies too, but dynamic ones, so the static bodies among the children are
    // the walls. The size check after the loop also guards the reads of walls[0] and walls[1].
    for (engine::Node* child : ride()->getChildren())
        if (child->getPhysicsBody() && !child->getPhysicsBody()->isDynamic()) walls.push_back(child->getPosition());
    ASSERT_EQ(walls.size(), 16u) << "two walls for every boat";
    EXPECT_EQ(walls[0], Vec2(kW / 2, c.upperWallY));
    EXPECT_EQ(walls[1], Vec2(kW / 2, 120));

    std::vector<Vec2> expected;
    // Row k depends on the size of piece k. On the wide screen, pieces 100 high would give 690,
    // 630, 570 and 510.
    for (size_t k = 0; k < 4; ++k) {
        const engine::Size size = ride()->getPieces()[k]->getContentSize();
        expected.emplace_back(0.3f * size.width,
                              (height - c.slotTop) - c.slotStep * size.height * static_cast<float>(k));
    }
    // This is a copy, so sorting leaves the ride's own order alone. Sorting by y is enough because
    // the rows lie at different heights.
    std::vector<Vec2> slots = ride()->getSlots();
    auto byY = [](const Vec2& a, const Vec2& b) { return a.y < b.y; };
    std::sort(slots.begin(), slots.end(), byY);
    std::sort(expected.begin(), expected.end(), byY);
    EXPECT_EQ(slots, expected) << "the four slots, in some order";

    EXPECT_FLOAT_EQ(h.find("slow")->getPositionY(), c.speedY);
    // The pair is centred on (1334 + 205) / 2 = 769.5, which puts slow at 689.5 and fast at 849.5.
    EXPECT_FLOAT_EQ(h.find("slow")->getPositionX(), (kW + 205) / 2 - 80);
    EXPECT_FLOAT_EQ(h.find("fast")->getPositionX(), (kW + 205) / 2 + 80);
    // The upper limit uses the height cut to a whole number: 1000.5 becomes 1000 and allows 850,
    // while 750 allows 600.
    for (const Vec2& start : ship()->getDrift().startPoints()) {
        EXPECT_GE(start.y, 250);
        EXPECT_LE(start.y, static_cast<int>(height) - 150);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShipShape,
                         ::testing::Values(ShapeCase{"Wide", 750, 750, 160, 60, 0.6f},
                                           ShapeCase{"ThreeByTwo", 889, 839, 180, 60, 0.6f},
                                           ShapeCase{"FourByThree", 1000.5f, 950.5f, 160, 90, 0.8f}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// At height 380 the upper limit would be 380 - 150 = 230, below the lower limit of 250. The range
// is then empty and the lower limit must win.
TEST_F(ShipScenery, OnAVeryFlatScreenEveryBoatStartsAtTheLowestHeight)
{
    open(380);
    for (const Vec2& start : ship()->getDrift().startPoints()) EXPECT_EQ(start.y, 250);
}

} // namespace
