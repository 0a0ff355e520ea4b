// An hour of the aircraft and boat rides left alone, as a child leaves them: on every screen
// shape and speed, every carrier keeps coming back into view and never rides above or below
// the screen. Out of sight means the carrier's box and what its pictures draw both lie wholly
// outside the visible rectangle; times are unscaled seconds of play.

#include "RideFixture.h"

#include "app/SceneSwitcher.h"
#include "ride/DynamicPuzzlesScene.h"

#include "engine/AffineTransform.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr float kW = 1334;
// One hour of 0.02 s frames.
constexpr int kHourFrames = 3600 * 50;
// Longest time a carrier may stay out of sight, seconds; a normal lap at the slow speed keeps
// the last boat out of sight about 27 s.
constexpr float kLongestAway = 35;

struct Shape {
    const char* name;
    float height;
};

struct Speed {
    const char* name;
    // The stored "SPEED"; empty for none.
    const char* stored;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
void PrintTo(const Speed& speed, std::ostream* out) { *out << speed.name; }

using SoakCase = std::tuple<const char*, Shape, Speed, uint32_t>;

// What one carrier did over the hour.
struct Watch {
    // The box of its pictures' drawn pixels, in its own space.
    engine::Rect drawnLocal;
    int awayFrames = 0;
    int longestAway = 0;
    int aboveOrBelowFrames = 0;
};

engine::Rect unite(const engine::Rect& a, const engine::Rect& b)
{
    const float left = std::min(a.getMinX(), b.getMinX());
    const float bottom = std::min(a.getMinY(), b.getMinY());
    return engine::Rect(left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left,
                        std::max(a.getMaxY(), b.getMaxY()) - bottom);
}

class DriftSoak : public RideFixture, public ::testing::WithParamInterface<SoakCase> {};

TEST_P(DriftSoak, EveryCarrierComesBackIntoViewAndNeverRidesAboveOrBelowTheScreen)
{
    const auto& [scene, shape, speed, seed] = GetParam();
    harness::BootOptions options;
    options.frameSize = engine::Size(kW, shape.height);
    options.sharedSeed = seed;
    options.clockStart += seed;
    if (*speed.stored) options.settings["SPEED"] = engine::Value(speed.stored);
    bootRide(options);
    engine::Scene* built = SceneSwitcher::createScene(scene);
    ASSERT_NE(built, nullptr);
    h.runScene(built);
    const std::vector<engine::Sprite*>& carriers = ride()->getCarriers();
    ASSERT_FALSE(carriers.empty());
    std::vector<Watch> watches(carriers.size());
    for (size_t i = 0; i < carriers.size(); ++i) watches[i].drawnLocal = drawnBoxInCarrier(carriers[i]);

    const engine::Rect visible(0, 0, kW, shape.height);
    for (int frame = 0; frame < kHourFrames; ++frame) {
        h.step();
        for (size_t i = 0; i < carriers.size(); ++i) {
            Watch& watch = watches[i];
            const engine::AffineTransform toWorld = carriers[i]->getNodeToWorldTransform();
            const engine::Rect seen =
                unite(harness::Harness::worldBox(carriers[i]), toWorld.applyToRect(watch.drawnLocal));
            if (seen.intersectsRect(visible)) {
                watch.awayFrames = 0;
            } else {
                watch.longestAway = std::max(watch.longestAway, ++watch.awayFrames);
            }
            const bool withinWidth = seen.getMaxX() > 0 && seen.getMinX() < kW;
            if (withinWidth && (seen.getMinY() >= shape.height || seen.getMaxY() <= 0)) ++watch.aboveOrBelowFrames;
        }
    }

    int longest = 0;
    int aboveOrBelow = 0;
    for (size_t i = 0; i < watches.size(); ++i) {
        SCOPED_TRACE(carriers[i]->getName());
        const float away = static_cast<float>(watches[i].longestAway) * harness::Harness::kFrame;
        EXPECT_LE(away, kLongestAway) << "out of sight at a stretch, seconds";
        EXPECT_EQ(watches[i].aboveOrBelowFrames, 0) << "frames wholly above or below the screen within its width";
        longest = std::max(longest, watches[i].longestAway);
        aboveOrBelow += watches[i].aboveOrBelowFrames;
    }
    RecordProperty("longestAwaySeconds", std::to_string(static_cast<float>(longest) * harness::Harness::kFrame));
    RecordProperty("aboveOrBelowSeconds", std::to_string(static_cast<float>(aboveOrBelow) * harness::Harness::kFrame));
}

struct WrapCase {
    const char* name;
    const char* scene;
    // Where the carrier is held, relative to 1.5 w.
    float beyondWrap;
    bool wraps;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class DriftWrap : public RideFixture, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(DriftWrap, ACarrierPastOneAndAHalfScreensReEntersHalfAScreenLeftOfItsStart)
{
    const WrapCase& c = GetParam();
    harness::BootOptions options;
    options.frameSize = engine::Size(kW, 750);
    bootRide(options);
    h.runScene(SceneSwitcher::createScene(c.scene));
    ASSERT_NE(ride(), nullptr);
    const size_t last = ride()->getCarriers().size() - 1;
    engine::Sprite* carrier = ride()->getCarriers()[last];
    const engine::Vec2 held(1.5f * kW + c.beyondWrap, carrier->getPositionY());
    // A frame apart from the others first, so that no contact of the crowded start acts on it.
    presentCarrier(last, engine::Vec2(kStageX, held.y));
    h.step();
    presentCarrier(last, held);
    h.step();
    const engine::Vec2 start(-350.0f * static_cast<float>(last), held.y);
    EXPECT_EQ(carrier->getPosition(), c.wraps ? engine::Vec2(start.x - kW / 2, start.y) : held);
}

INSTANTIATE_TEST_SUITE_P(Boundary, DriftWrap,
                         ::testing::Values(WrapCase{"AircraftJustBelow", "AirPlane", -0.5f, false},
                                           WrapCase{"AircraftJustAbove", "AirPlane", 0.5f, true},
                                           WrapCase{"BoatJustBelow", "Ship", -0.5f, false},
                                           WrapCase{"BoatJustAbove", "Ship", 0.5f, true}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

std::string caseName(const ::testing::TestParamInfo<SoakCase>& info)
{
    const auto& [scene, shape, speed, seed] = info.param;
    return std::string(scene) + "_" + shape.name + "_" + speed.name + "_Seed" + std::to_string(seed);
}

INSTANTIATE_TEST_SUITE_P(Hour, DriftSoak,
                         ::testing::Combine(::testing::Values("AirPlane", "Ship"),
                                            ::testing::Values(Shape{"FourByThree", 1000.5f},
                                                              Shape{"SixteenByNine", 750}, Shape{"TwoByOne", 667}),
                                            ::testing::Values(Speed{"Unset", ""}, Speed{"Slow", "SLOW"},
                                                              Speed{"Fast", "FAST"}),
                                            ::testing::Values(1u, 2u, 3u)),
                         caseName);

} // namespace
