/*
 * Exposes the analytics CallLog to tests: a copy of its records, its single observer slot, and a
 * reset that clears both.
 */
#include "sdk/testing/AnalyticsRecord.h"

#include "CallLog.h"

namespace sdk::testing {

std::vector<CallRecord> AnalyticsRecord::calls() { return CallLog::analytics().records(); }

void AnalyticsRecord::setObserver(std::function<void(const CallRecord&)> observer)
{
    CallLog::analytics().setObserver(std::move(observer));
}

void AnalyticsRecord::reset() { CallLog::analytics().reset(); }

} // namespace sdk::testing
