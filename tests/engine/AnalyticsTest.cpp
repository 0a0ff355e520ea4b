/*
 * Checks that calls to the analytics functions reach a shared record in order, with their
 * arguments kept as text, and that an observer hears the same records. Another test resets the
 * record and its observer, and a last one covers the options and host handles that an App keeps.
 * The record, the observer and the current App outlive a single test, so the fixture resets them
 * before and after.
 */
#include "sdk/Analytics.h"
#include "sdk/App.h"
#include "sdk/testing/AnalyticsRecord.h"
#include "sdk/testing/SdkReset.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sdk::testing::AnalyticsRecord;
using sdk::testing::CallRecord;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { sdk::testing::SdkReset::reset(); }
    void TearDown() override { sdk::testing::SdkReset::reset(); }
};

TEST_F(AnalyticsTest, EveryCallIsRecordedInOrderWithArgumentsUnchanged)
{
    std::vector<CallRecord> heard;
    // The observer writes to a local, so no analytics call may reach it once the test body has
    // returned.
    AnalyticsRecord::setObserver([&](const CallRecord& record) { heard.push_back(record); });

    sdk::App* app = sdk::App::create(sdk::AppOptions(), nullptr, nullptr);
    sdk::analytics::initialize(*app);
    sdk::analytics::setAnalyticsCollectionEnabled(true);
    sdk::analytics::setMinimumSessionDuration(1000);
    sdk::analytics::setCurrentScreen("HomeScene", "");
    sdk::analytics::logEvent("moreGameAND", "moregame", "");
    sdk::analytics::logEvent("", "", "");
    sdk::analytics::logEvent("Level 1", "name with \"quotes\"", "ünïcødé");
    sdk::analytics::setAnalyticsCollectionEnabled(false);

    const std::vector<CallRecord> expected = {
        {"initialize", {}, ""},
        {"setAnalyticsCollectionEnabled", {"true"}, ""},
        {"setMinimumSessionDuration", {"1000"}, ""},
        {"setCurrentScreen", {"HomeScene", ""}, ""},
        {"logEvent", {"moreGameAND", "moregame", ""}, ""},
        {"logEvent", {"", "", ""}, ""},
        {"logEvent", {"Level 1", "name with \"quotes\"", "ünïcødé"}, ""},
        {"setAnalyticsCollectionEnabled", {"false"}, ""},
    };
    // The record is compared as a whole, so an extra entry fails as well; App::create leaves none.
    EXPECT_EQ(AnalyticsRecord::calls(), expected);
    EXPECT_EQ(heard, expected);
}

TEST_F(AnalyticsTest, ResetDropsTheRecordAndTheObserver)
{
    int heard = 0;
    AnalyticsRecord::setObserver([&](const CallRecord&) { ++heard; });
    sdk::analytics::logEvent("a", "b", "c");
    AnalyticsRecord::reset();
    EXPECT_TRUE(AnalyticsRecord::calls().empty());
    sdk::analytics::logEvent("a", "b", "c");
    // The second event came after the reset: the observer stays at 1, while the record starts
    // again and holds that one event.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(AnalyticsRecord::calls().size(), 1u);
}

TEST_F(AnalyticsTest, AppsKeepTheirOptionsAndHostHandles)
{
    EXPECT_EQ(sdk::App::getInstance(), nullptr);
    // Plain ints serve as host handles because the test compares nothing but their addresses.
    int environment = 0;
    int activity = 0;
    sdk::AppOptions options;
    options.appId = "app-id";
    sdk::App* first = sdk::App::create(sdk::AppOptions(), &environment, &activity);
    sdk::App* second = sdk::App::create(options, nullptr, &activity);
    EXPECT_EQ(first->hostEnvironment(), &environment);
    EXPECT_EQ(first->hostActivity(), &activity);
    EXPECT_EQ(second->hostEnvironment(), nullptr);
    EXPECT_EQ(second->options().appId, "app-id");
    EXPECT_EQ(sdk::App::getInstance(), second);
}

} // namespace
