// What a child sees is what counts: on every vehicle of every ride, a piece dropped anywhere on
// the drawn silhouette (its centre and the corners of what it draws, 5 points in) lands inside
// the carrier's hit box and matches.

#include "RideFixture.h"

#include "ride/AirPlane.h"
#include "ride/AllVehicle.h"
#include "ride/CTT.h"
#include "ride/Car.h"
#include "ride/DynamicPuzzlesScene.h"
#include "ride/Ship.h"
#include "ride/Train.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {

struct RideCase {
    const char* name;
    const RideSceneData& (*table)();
};

void PrintTo(const RideCase& c, std::ostream* out) { *out << c.name; }

// Inset of the corner drops from the drawn box's edges, points.
constexpr float kInset = 5;

struct DropPoint {
    const char* name;
    // Where in the drawn box: 0 left or bottom, 0.5 middle, 1 right or top.
    float fx;
    float fy;
};

const DropPoint kDropPoints[] = {
    {"centre", 0.5f, 0.5f}, {"lower left", 0, 0}, {"upper left", 0, 1}, {"lower right", 1, 0}, {"upper right", 1, 1}};

Vec2 pointIn(const engine::Rect& box, const DropPoint& p)
{
    auto along = [](float from, float length, float f) {
        if (f == 0.5f) return from + length / 2;
        return f == 0 ? from + kInset : from + length - kInset;
    };
    return Vec2(along(box.getMinX(), box.size.width, p.fx), along(box.getMinY(), box.size.height, p.fy));
}

class CarrierSilhouette : public RideFixture, public ::testing::WithParamInterface<RideCase> {};

TEST_P(CarrierSilhouette, ADropAtTheCentreOrAnyInsetCornerOfWhatAVehicleDrawsMatches)
{
    const RideSceneData& table = GetParam().table();
    const int keys = static_cast<int>(table.vehicles.size());
    const int perRound = table.vehiclesPerRound;
    bootRide();
    for (const DropPoint& point : kDropPoints) {
        // Rounds of consecutive rows until every row has ridden once.
        for (int first = 0; first < keys; first += perRound) {
            std::vector<int> rows;
            rows.reserve(static_cast<size_t>(perRound));
            for (int k = 0; k < perRound; ++k) rows.push_back((first + k) % keys);
            ASSERT_NE(openRide(GetParam().name, rows), nullptr);
            h.run(kJumpsLanded);
            for (size_t i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE(table.vehicles[static_cast<size_t>(rows[i])].key + " at the " + point.name);
                presentCarrier(i);
                engine::Sprite* carrier = ride()->getCarriers()[i];
                const engine::Rect drawn = drawnBox(carrier);
                ASSERT_GT(drawn.size.width, 4 * kInset);
                ASSERT_GT(drawn.size.height, 4 * kInset);
                const Vec2 at = pointIn(drawn, point);
                const int before = ride()->getMatchedCount();
                h.touchDown(harness::Harness::worldCentre(ride()->getPieces()[i]));
                h.touchMove(at);
                h.touchUp(at);
                EXPECT_EQ(ride()->getMatchedCount(), before + 1)
                    << "drawn box " << drawn.origin.x << "," << drawn.origin.y << " " << drawn.size.width << "x"
                    << drawn.size.height;
                h.run(0.8f);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rides, CarrierSilhouette,
                         ::testing::Values(RideCase{"AirPlane", &AirPlane::sceneTable},
                                           RideCase{"Ship", &Ship::sceneTable},
                                           RideCase{"AllVehicle", &AllVehicle::sceneTable},
                                           RideCase{"Train", &Train::sceneTable}, RideCase{"CTT", &CTT::sceneTable},
                                           RideCase{"Car", &Car::sceneTable}),
                         [](const ::testing::TestParamInfo<RideCase>& info) { return std::string(info.param.name); });

} // namespace
