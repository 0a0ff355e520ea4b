// The aircraft ride's own content: the rainbow's slow crossing, rotors and overlays by row, the
// endless drift with its walls and bodies, and start heights on any screen.

#include "RideFixture.h"

#include "ride/AirPlane.h"
#include "ride/DynamicPuzzlesScene.h"

#include "engine/Node.h"
#include "engine/PhysicsBody.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using engine::Vec2;

namespace {

// Horizontal expectations here are multiples of this width: 1.3 w is 1734.2, the wrap point 1.5 w
// is 2001, and re-entry lies w / 2 = 667 left of an aircraft's start.
constexpr float kW = 1334;
constexpr float kH = 750;
// GliderPlane_c_A8, Helicopter_c_A9, Airplane_c_A1, Helicopter_c2_A10, SeaPlane_c_A14,
// FighterJet_A7, LightAircraft_c_A12.
const std::vector<int> kRows = {6, 7, 0, 8, 12, 5, 10};

class AirPlaneScene : public RideFixture {
protected:
    // Boots anew on every call, so a test may open several screens in turn. The rows go in as
    // kRows, which makes a carrier's index its place in that list: carrier(1) is the helicopter
    // Helicopter_c_A9.
    void open(float height = kH)
    {
        harness::BootOptions options;
        options.frameSize = engine::Size(kW, height);
        bootRide(options);
        ASSERT_NE(openRide("AirPlane", kRows), nullptr);
    }

    // The cast yields null unless an AirPlane ride is running, so call it after open().
    const AirPlane* airPlane() const { return dynamic_cast<const AirPlane*>(ride()); }
    engine::Sprite* carrier(size_t i) const { return ride()->getCarriers()[i]; }
};

// The crossing covers 1734.2 + 667 = 2401.2 points in 50 s, about 48 points a second or just under
// one per 0.02 s frame. A tolerance of 3 points is thus about three frames.
TEST_F(AirPlaneScene, TheRainbowCrossesTheSkyInFiftySecondsAndStartsOver)
{
    open();
    engine::Node* rainbow = h.find("rainbow");
    ASSERT_NE(rainbow, nullptr);
    EXPECT_EQ(rainbow->getLocalZOrder(), 1);
    EXPECT_NEAR(rainbow->getPositionX(), 1.3f * kW, 2);
    EXPECT_FLOAT_EQ(rainbow->getPositionY(), kH / 2);
    h.run(25);
    EXPECT_NEAR(rainbow->getPositionX(), (1.3f * kW - kW / 2) / 2, 3) << "half way after 25 s";
    h.run(25);
    EXPECT_NEAR(rainbow->getPositionX(), -kW / 2, 3);
    // Long enough for the 0.1 s gap plus one frame; by then the new crossing has moved the rainbow
    // by no more than a point or so.
    h.run(0.12f);
    EXPECT_NEAR(rainbow->getPositionX(), 1.3f * kW, 3) << "back at the right 0.1 s later";
}

TEST_F(AirPlaneScene, RotorsAndOverlaysFollowTheRowsKind)
{
    open();
    struct Expected {
        const char* key;
        // The loop compares this only as zero or not zero. The number of frames itself is checked
        // further down, for the helicopter and the glider.
        int rotorFrames;
        bool overlay;
    };
    const Expected expected[] = {{"GliderPlane_c_A8", 3, true},   {"Helicopter_c_A9", 2, false},
                                 {"Airplane_c_A1", 0, false},     {"Helicopter_c2_A10", 3, false},
                                 {"SeaPlane_c_A14", 3, true},     {"FighterJet_A7", 0, false},
                                 {"LightAircraft_c_A12", 3, true}};
    for (size_t i = 0; i < 7; ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.key);
        ASSERT_EQ(carrier(i)->getName(), e.key);
        auto* rotor = carrier(i)->getChildByTag<engine::Sprite*>(1);
        auto* overlay = carrier(i)->getChildByTag<engine::Sprite*>(2);
        EXPECT_EQ(rotor != nullptr, e.rotorFrames > 0);
        EXPECT_EQ(overlay != nullptr, e.overlay);
        if (rotor) {
            EXPECT_EQ(rotor->getLocalZOrder(), 2);
            EXPECT_EQ(rotor->getPosition(), Vec2(50, 70));
            // No frame has been stepped since open(), so the rotor must still show its first
            // picture.
            EXPECT_EQ(rotor->getTextureKey(), std::string("SpecialMode/AP/") + e.key + "_w1.png");
        }
        if (overlay) {
            EXPECT_EQ(overlay->getLocalZOrder(), 3) << "above the propeller";
            EXPECT_EQ(overlay->getTextureKey(), std::string("SpecialMode/AP/") + e.key + "_w.png");
        }
    }
    // The helicopter's two frames alternate every 0.05 s; the glider's three go round.
    auto framesOf = [&](size_t i) {
        // Takes 15 samples 0.02 s apart and drops repeats, so the list holds changes of picture.
        // The samples span 0 to 0.28 s, in which changes every 0.05 s give six entries. Each call
        // moves the clock on for all aircraft.
        std::vector<std::string> frames;
        for (int k = 0; k < 15; ++k) {
            const std::string frame = carrier(i)->getChildByTag<engine::Sprite*>(1)->getTextureKey();
            if (frames.empty() || frames.back() != frame) frames.push_back(frame);
            h.step();
        }
        EXPECT_GE(frames.size(), 6u) << "a new frame every 0.05 s";
        // Four entries show two full turns of a two-frame rotor, or one turn of a three-frame
        // rotor and its return to the start.
        frames.resize(4);
        return frames;
    };
    const std::string heli = "SpecialMode/AP/Helicopter_c_A9_w";
    EXPECT_EQ(framesOf(1), (std::vector<std::string>{heli + "1.png", heli + "2.png", heli + "1.png", heli + "2.png"}));
    const std::string wing = "SpecialMode/AP/GliderPlane_c_A8_w";
    const std::vector<std::string> glider = framesOf(0);
    // Sampling the helicopter has already run the clock, so the glider may start on any of its
    // frames. The set ignores where the turn begins, and the check of the fourth entry proves that
    // it closes.
    EXPECT_EQ(std::set<std::string>(glider.begin(), glider.begin() + 3),
              (std::set<std::string>{wing + "1.png", wing + "2.png", wing + "3.png"}));
    EXPECT_EQ(glider[3], glider[0]);
}

TEST_F(AirPlaneScene, AircraftDriftOnTheirBodiesBetweenTwoThinWallsAndReEnterHalfAScreenFurtherLeft)
{
    open();
    // Walls are picked out as the children with a static body. Their order matters below: aircraft
    // i owns entries 2i and 2i + 1, the upper wall first.
    std::vector<engine::Node*> walls;
    for (engine::Node* child : ride()->getChildren())
        if (child->getPhysicsBody() && !child->getPhysicsBody()->isDynamic()) walls.push_back(child);
    ASSERT_EQ(walls.size(), 14u) << "two walls for every aircraft";
    for (size_t i = 0; i < 7; ++i) {
        // Aircraft i's walls reach from two body radii left of where it re-enters to two radii
        // past the wrap point.
        const float left = -350.0f * static_cast<float>(i) - kW / 2 - 400;
        // For aircraft 3 the wall runs from -1050 - 667 - 400 = -2117 to 2001 + 400 = 2401, so its
        // centre is at 142 and its width is 4518.
        const float right = 1.5f * kW + 400;
        for (size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(::testing::Message() << "aircraft " << i << ", wall " << k);
            const engine::Node* wall = walls[2 * i + k];
            EXPECT_FLOAT_EQ(wall->getPositionX(), (left + right) / 2);
            EXPECT_FLOAT_EQ(wall->getPositionY(), k == 0 ? kH : 120);
            EXPECT_NEAR(wall->getPhysicsBody()->getMass(), right - left, 1) << "1 high, density 1: mass = width";
        }
    }
    engine::PhysicsBody* body = carrier(3)->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_FALSE(body->isRotationEnabled());
    EXPECT_NEAR(body->getMass(), 0.5f * static_cast<float>(M_PI) * 200 * 200, 1) << "a circle of radius 200";

    const Vec2 start = airPlane()->getDrift().startPoints()[3];
    EXPECT_EQ(start.x, -1050);
    // A frame apart from the others first, so that no contact of the crowded start acts on it.
    presentCarrier(3);
    h.step();
    presentCarrier(3, Vec2(2010, 410));
    h.step();
    // Held at 2010, just past 2001, the aircraft is put back at -1050 - 667 = -1717. The 5 points
    // leave room for the drift within the frame.
    EXPECT_NEAR(carrier(3)->getPositionX(), start.x - kW / 2, 5) << "past 1.5 w it re-enters";
    EXPECT_NEAR(carrier(3)->getPositionY(), start.y, 1);
}

// At 750 the heights may range from 250 to 600. At 380 the upper bound of 230 would fall below the
// lower one, so the maximum makes 250 the one height allowed.
TEST_F(AirPlaneScene, OnAnyScreenTheStartHeightsStayWithinTheSky)
{
    for (float height : {kH, 380.0f}) {
        open(height);
        for (const Vec2& start : airPlane()->getDrift().startPoints()) {
            EXPECT_GE(start.y, 250);
            EXPECT_LE(start.y, std::max(250.0f, height - 150));
        }
    }
}

} // namespace
