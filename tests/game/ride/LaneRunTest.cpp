// The lane runs the road, train, construction and mixed rides share: the timeline of one run
// in scaled time and the restart flag of the last one.

#include "GameFixture.h"

#include "ride/LaneRun.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {

// Each test starts with an empty carrier node in a running layer, so a run's actions are stepped
// by the real scheduler.
class LaneRunTest : public GameFixture {
protected:
    void SetUp() override
    {
        bootServices();
        layer = engine::Node::create();
        runLayer(layer);
        carrier = engine::Node::create();
        layer->addChild(carrier);
    }

    engine::Node* layer = nullptr;
    engine::Node* carrier = nullptr;
    // From 150 left of the 1334 wide screen to 150 right of it, 1634 points in all.
    const LaneRun::Lane lane{Vec2(-150, 400), Vec2(1484, 400)};
};

// With a delay of 3 the run waits 3 s and drives for 8 s. Four seconds into the drive the carrier
// is near x = -150 + 817 = 667, and just after 11 s it is parked at minus the width given to the
// constructor.
TEST_F(LaneRunTest, ARunWaitsDrivesAndParksAndOnlyTheLastRaisesTheRestart)
{
    LaneRun runs(1334, "xe: %f");
    runs.start(carrier, 3, lane);
    h.step();
    EXPECT_EQ(carrier->getPosition(), lane.start);
    h.run(3.0f);
    EXPECT_TRUE(h.logged("xe: 3.000000"));
    h.run(4.0f);
    EXPECT_NEAR(carrier->getPositionX(), -150 + (1484 + 150) / 2.0f, 10) << "half way after 4 s of 8";
    h.run(4.1f);
    EXPECT_EQ(carrier->getPosition(), Vec2(-1334, 0)) << "parked off screen";
    EXPECT_FALSE(runs.takeRestart());

    runs.start(carrier, LaneRun::kLastDelay, lane);
    h.run(21.1f);
    EXPECT_TRUE(runs.takeRestart());
    EXPECT_FALSE(runs.takeRestart()) << "taken once";
}

TEST_F(LaneRunTest, TheSlowSpeedStretchesTheRun)
{
    engine::Director::getInstance()->getScheduler()->setTimeScale(0.6f);
    LaneRun runs(1334, "xe: %f");
    runs.start(carrier, LaneRun::kLastDelay, lane);
    // The last run takes about 21 s of scaled time, which is 21.01 / 0.6 = 35.02 s of harness
    // time. The checks lie at 34.92 s and 35.12 s, on both sides of that end.
    h.run(21.01f / 0.6f - 0.1f);
    EXPECT_FALSE(runs.takeRestart());
    h.run(0.2f);
    EXPECT_TRUE(runs.takeRestart());
}

} // namespace
