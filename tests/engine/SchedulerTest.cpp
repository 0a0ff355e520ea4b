/*
 * Steps the engine frame by frame and counts callbacks to pin down when scheduled work runs.
 * h.step(n) advances n frames of 0.02 s unless a length is given, and due entries run during those
 * frames, not inside the schedule call. An entry is identified by its target and key; a node's
 * entries wait while the node is not running, and entries without a target need no node.
 */
#include "EngineFixture.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

using engine::Node;

namespace {

class SchedulerTest : public harness::SceneFixture {
protected:
    engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
};

TEST_F(SchedulerTest, IntervalTimerKeepsTheRemainderAndFiresAtMostOncePerFrame)
{
    std::vector<float> calls;
    // Frame 2 reaches 0.04, passes that sum to the callback and keeps 0.007; frame 4 then reaches
    // 0.047. Without the remainder the timer would fire on every second frame, 5 times in 10
    // instead of 6.
    node->schedule([&](float sum) { calls.push_back(sum); }, 0.033f, "tick");
    h.step(10);
    // 0.02 per frame: sums reach 0.033 at frames 2, 4, 5, 7, 9, 10 (remainder carried).
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_NEAR(calls[0], 0.04f, 1e-5);
    EXPECT_NEAR(calls[1], 0.047f, 1e-5);
    // A huge frame does not burst: one call, the rest kept.
    calls.clear();
    h.step(1, 0.5f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SchedulerTest, WholeSecondsAreReachedDespiteFloatFrames)
{
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 1.0f, "once");
    // 49 frames give 0.98 s. Adding 0.02 as a float fifty times need not give exactly 1.0, yet the
    // call must not slip to frame 51.
    h.step(49);
    EXPECT_EQ(fired, 0);
    h.step();
    EXPECT_EQ(fired, 1) << "50 frames of 0.02 s reach 1.0 s";
    h.step(100);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, RepeatCountAndDelay)
{
    int fired = 0;
    // Interval 0.1, repeat 2, delay 0.5: one run after the delay and two more make 3, and then the
    // entry is gone.
    node->schedule([&](float) { ++fired; }, 0.1f, 2, 0.5f, "rep");
    h.run(0.48f);
    EXPECT_EQ(fired, 0);
    h.run(0.04f);
    EXPECT_EQ(fired, 1) << "first run after the delay";
    h.run(1.0f);
    EXPECT_EQ(fired, 3) << "then `repeat` more runs";
    EXPECT_FALSE(node->isScheduled("rep"));
}

TEST_F(SchedulerTest, ZeroDelayOneShotRunsNextFrameNeverInsideTheCall)
{
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0, "now");
    EXPECT_EQ(fired, 0);
    h.step();
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, EntriesAddedDuringAPassWaitAndRemovedOnesNeverRun)
{
    std::vector<std::string> calls;
    Node* other = Node::create();
    scene->addChild(other);
    node->schedule(
        [&](float) {
            calls.push_back("a");
            // The guard keeps later passes from scheduling the key again, which would replace the
            // entry. Entry a was scheduled before b, so it can remove b before b's turn in the
            // same pass.
            if (!node->isScheduled("added")) node->schedule([&](float) { calls.push_back("added"); }, "added");
            other->unschedule("b");
        },
        "a");
    other->schedule([&](float) { calls.push_back("b"); }, "b");
    h.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    h.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "added"}));
}

TEST_F(SchedulerTest, UnschedulingInsideOwnCallbackIsSafe)
{
    int fired = 0;
    node->schedule(
        [&](float) {
            ++fired;
            // The entry is removed while its own callback is running, and the two remaining frames
            // must not call it again.
            node->unscheduleAllCallbacks();
        },
        "self");
    h.step(3);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, SameKeyReplacesAndResetsTime)
{
    std::vector<int> calls;
    node->schedule([&](float) { calls.push_back(1); }, 0.1f, "k");
    h.step(4);
    // 0.08 s have passed when the key is reused. Had that time been kept, one more frame would
    // fire; instead it takes five frames from here.
    node->schedule([&](float) { calls.push_back(2); }, 0.1f, "k");
    h.step(4);
    EXPECT_TRUE(calls.empty()) << "time restarted at the replacement";
    h.step();
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(SchedulerTest, TimeScaleStretchesScheduledTime)
{
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.6f, "once");
    // Each 0.02 s frame now counts as 0.012, so 49 frames give 0.588 and the 50th reaches 0.6.
    scheduler()->setTimeScale(0.6f);
    h.run(0.98f);
    EXPECT_EQ(fired, 0);
    h.step();
    EXPECT_EQ(fired, 1) << "0.6 s of scaled time take 1.0 s at scale 0.6";
}

TEST_F(SchedulerTest, EntriesOfNodesThatDoNotRunWaitAndPausedNodesStandStill)
{
    int updates = 0;
    struct Counter : Node {
        int* count;
        void update(float) override { ++*count; }
    };
    auto* counter = new Counter();
    counter->count = &updates;
    engine::RefPtr<Counter> held(counter);
    // held has its own reference, so giving up the one from new leaves it as the owner until the
    // scene takes the node.
    counter->release();
    counter->scheduleUpdate();
    counter->scheduleUpdate();
    h.step(2);
    EXPECT_EQ(updates, 0) << "waits until the node runs";
    scene->addChild(counter);
    h.step(2);
    EXPECT_EQ(updates, 2) << "a repeated request is a no-op";
    counter->pause();
    h.step(2);
    EXPECT_EQ(updates, 2);
    counter->resume();
    h.step();
    EXPECT_EQ(updates, 3);
}

TEST_F(SchedulerTest, TargetlessEntriesAlwaysRun)
{
    int fired = 0;
    scheduler()->schedule([&](float) { ++fired; }, nullptr, 0, engine::Scheduler::REPEAT_FOREVER, 0, "global");
    h.step(3);
    EXPECT_EQ(fired, 3);
    // Removal needs the same key and the same null target that the entry was scheduled with.
    scheduler()->unschedule("global", nullptr);
    h.step();
    EXPECT_EQ(fired, 3);
}

} // namespace
