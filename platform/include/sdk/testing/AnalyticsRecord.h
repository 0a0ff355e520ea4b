#pragma once

#include "sdk/testing/CallRecord.h"

#include <functional>
#include <vector>

namespace sdk::testing {

// Test and host access to what the analytics service was told. Calls are named after the
// service's functions ("initialize", "setAnalyticsCollectionEnabled",
// "setMinimumSessionDuration", "setCurrentScreen", "logEvent").
class AnalyticsRecord {
public:
    // Oldest first.
    static std::vector<CallRecord> calls();
    // Hears each call as it is recorded, on the calling thread (host trace); empty removes it.
    static void setObserver(std::function<void(const CallRecord&)> observer);
    // Drops the record and the observer.
    static void reset();
};

} // namespace sdk::testing
