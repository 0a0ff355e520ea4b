// A ride scene whose assets are all missing still builds, plays and leaves for home: empty
// pictures, no sounds, a "missing asset" line for each, and no crash.

#include "RideFixture.h"

#include "TempDir.h"

#include "ride/DynamicPuzzlesScene.h"

#include <gtest/gtest.h>

namespace {

class RideWithoutAssets : public RideFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(RideWithoutAssets, BuildsPlaysAndGoesHome)
{
    harness::TempDir empty;
    harness::BootOptions options;
    options.assetDir = empty.path();
    bootRide(options);
    DynamicPuzzlesScene* scene = openRide(GetParam(), {0, 1, 2, 3});
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(h.logged("missing asset: Home/white2.png"));
    h.run(20);
    h.drag(engine::Vec2(100, 600), engine::Vec2(700, 400));
    h.run(2);
    scene->imageHomeButton(nullptr);
    h.run(2);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RideWithoutAssets,
                         ::testing::Values("AirPlane", "Ship", "AllVehicle", "Train", "CTT", "Car"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
