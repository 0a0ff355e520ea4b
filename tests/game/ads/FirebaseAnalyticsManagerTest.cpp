/*
 * Checks that the analytics manager hands its calls on to the service, by comparing the complete
 * list of recorded service calls with the expected one.
 */
#include "GameFixture.h"

#include "ads/FirebaseAnalyticsManager.h"

namespace {

using sdk::testing::CallRecord;

class FirebaseAnalyticsManagerTest : public GameFixture {
protected:
    void SetUp() override { bootServices(); }

    static FirebaseAnalyticsManager* analytics() { return FirebaseAnalyticsManager::getInstance(); }
};

TEST_F(FirebaseAnalyticsManagerTest, OnlyTheFirstInitReachesTheService)
{
    analytics()->init();
    // A second pass would add two more records and fail the comparison.
    analytics()->init();
    EXPECT_EQ(analyticsCalls(), (std::vector<CallRecord>{{"setAnalyticsCollectionEnabled", {"true"}, ""},
                                                         {"setMinimumSessionDuration", {"1000"}, ""}}));
}

TEST_F(FirebaseAnalyticsManagerTest, ScreensAndEventsPassUnchanged)
{
    analytics()->setCurrentScreen("HomeScreen", "");
    analytics()->setLogEvent("MGClick_Car", "moregame", "");
    // A two-byte UTF-8 letter and markup characters, which would show any escaping or re-encoding
    // on the way. The empty arguments above must arrive as well and not be dropped.
    analytics()->setLogEvent("Level", "name", "h\xC3\xA9 ;<x>");
    EXPECT_EQ(analyticsCalls(), (std::vector<CallRecord>{{"setCurrentScreen", {"HomeScreen", ""}, ""},
                                                         {"logEvent", {"MGClick_Car", "moregame", ""}, ""},
                                                         {"logEvent", {"Level", "name", "h\xC3\xA9 ;<x>"}, ""}}));
}

} // namespace
