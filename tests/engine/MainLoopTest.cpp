/*
 * Checks the queue that carries functions from any thread to the one calling runPending().
 * Functions wait in posting order until a run, and what is posted during a run waits for the next.
 * The queue is static, so the fixture empties it before and after each test.
 */
#include "engine/MainLoop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using engine::MainLoop;

namespace {

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override { MainLoop::clear(); }
    void TearDown() override { MainLoop::clear(); }
};

TEST_F(MainLoopTest, FunctionsFromAnotherThreadRunInPostingOrder)
{
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) {
            MainLoop::post([&ran, i] { ran.push_back(i); });
        }
    });
    // Joining first makes the count below exact.
    worker.join();
    EXPECT_EQ(MainLoop::pendingCount(), 1000u);
    MainLoop::runPending();
    ASSERT_EQ(ran.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(ran[i], i);
    }
    EXPECT_EQ(MainLoop::pendingCount(), 0u);
}

TEST_F(MainLoopTest, FunctionsPostedWhileRunningWaitForTheNextRun)
{
    std::vector<std::string> ran;
    MainLoop::post([&] {
        ran.push_back("first");
        // Running this at once would let a function that reposts itself keep a run from ending.
        MainLoop::post([&] { ran.push_back("next frame"); });
    });
    MainLoop::post([&] { ran.push_back("second"); });
    MainLoop::runPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(MainLoop::pendingCount(), 1u);
    MainLoop::runPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "next frame"}));
}

TEST_F(MainLoopTest, ClearDropsWithoutRunningAndEmptyFunctionsAreIgnored)
{
    bool ran = false;
    MainLoop::post([&] { ran = true; });
    // An empty function is not queued, so the count stays at 1.
    MainLoop::post(nullptr);
    EXPECT_EQ(MainLoop::pendingCount(), 1u);
    MainLoop::clear();
    MainLoop::runPending();
    EXPECT_FALSE(ran);
}

TEST_F(MainLoopTest, PostingWhileTheMainThreadRunsLosesNothing)
{
    const int posts = 2000;
    int ran = 0;
    std::thread worker([&ran] {
        for (int i = 0; i < posts; ++i) {
            MainLoop::post([&ran] { ++ran; });
        }
    });
    // ran changes only inside runPending(), on this thread, so a plain int is enough. The run
    // after the join collects what was posted since the loop ended.
    while (ran < posts / 2) {
        MainLoop::runPending();
        std::this_thread::yield();
    }
    worker.join();
    MainLoop::runPending();
    EXPECT_EQ(ran, posts);
    EXPECT_EQ(MainLoop::pendingCount(), 0u);
}

} // namespace
