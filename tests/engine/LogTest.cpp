/*
 * Checks engine::log together with LogCapture, which collects the logged lines, and the log
 * observer, which is called with each line. Both are shared by the whole process, so the fixture
 * clears and starts the capture before a test and takes the observer away after it. The tests log
 * text and then compare the captured lines exactly, including order, except where several threads
 * write at once.
 */
#include "engine/Log.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using engine::testing::LogCapture;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogCapture::clear();
        LogCapture::start();
    }
    void TearDown() override
    {
        // Observers here may hold references to locals of the test body, which are gone by now, so
        // the observer has to be removed before anything logs again.
        engine::setLogObserver(nullptr);
        LogCapture::stop();
        LogCapture::clear();
    }
};

TEST_F(LogTest, FormatsPrintfStyleAndStripsOneTrailingNewline)
{
    engine::log("width:%f, height:%f", 1334.0, 750.0);
    engine::log("load game false:%ld\n", 404L);
    // Only the last newline goes, so one of the two is left; an empty message still counts as a
    // line of its own.
    engine::log("two\n\n");
    engine::log("multi\nline");
    engine::log("%s", "");
    EXPECT_EQ(LogCapture::lines(), (std::vector<std::string>{"width:1334.000000, height:750.000000",
                                                             "load game false:404", "two\n", "multi\nline", ""}));
}

TEST_F(LogTest, LongLinesAreKeptWhole)
{
    std::string longText(100000, 'x');
    // A different last character shows that the real end of the text arrived, not just enough
    // filler.
    longText.back() = 'y';
    engine::log("[%s]", longText.c_str());
    ASSERT_EQ(LogCapture::lines().size(), 1u);
    EXPECT_EQ(LogCapture::lines()[0], "[" + longText + "]");
}

TEST_F(LogTest, StopKeepsEarlierLinesAndDropsLaterOnesButTheObserverSeesAll)
{
    std::vector<std::string> observed;
    engine::setLogObserver([&](const std::string& line) { observed.push_back(line); });
    engine::log("kept");
    LogCapture::stop();
    EXPECT_FALSE(LogCapture::isCapturing());
    engine::log("not kept");
    EXPECT_EQ(LogCapture::lines(), std::vector<std::string>{"kept"});
    // The search matches part of a line: "ep" is found inside "kept".
    EXPECT_TRUE(LogCapture::contains("ep"));
    EXPECT_FALSE(LogCapture::contains("not"));
    EXPECT_EQ(observed, (std::vector<std::string>{"kept", "not kept"}));
}

TEST_F(LogTest, AnObserverMayLogWithoutDeadlock)
{
    engine::setLogObserver([](const std::string& line) {
        // The nested log call reaches the observer again with "inner"; this test ends the
        // recursion there.
        if (line == "outer") {
            engine::log("inner");
        }
    });
    engine::log("outer");
    EXPECT_EQ(LogCapture::lines(), (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(LogTest, LinesFromManyThreadsStayWhole)
{
    const int threadCount = 4;
    const int linesPerThread = 500;
    std::vector<std::thread> threads;
    threads.reserve(threadCount);
    for (int t = 0; t < threadCount; ++t) {
        // The loop variable is captured by value because it changes while the threads are running.
        threads.emplace_back([t] {
            for (int i = 0; i < linesPerThread; ++i) {
                engine::log("thread %d line %d", t, i);
            }
        });
    }
    // The lines may be read only after all the writers have finished.
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::vector<std::string> lines = LogCapture::lines();
    ASSERT_EQ(lines.size(), size_t(threadCount * linesPerThread));
    std::vector<std::string> expected;
    for (int t = 0; t < threadCount; ++t) {
        for (int i = 0; i < linesPerThread; ++i) {
            expected.push_back("thread " + std::to_string(t) + " line " + std::to_string(i));
        }
    }
    // The order between threads is open, so both lists are sorted as text and compared. A torn,
    // lost or doubled line among the 4 * 500 would still make them differ.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

} // namespace
