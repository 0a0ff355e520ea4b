#pragma once

#include "sdk/testing/CallRecord.h"

#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

// An ordered, thread-safe record of calls into one stand-in, with an optional observer that
// hears each call as it is recorded (on the calling thread, outside the lock).
class CallLog {
public:
    using Observer = std::function<void(const testing::CallRecord&)>;

    // The analytics service's record and the app bridges' record.
    static CallLog& analytics();
    static CallLog& bridge();

    void add(const testing::CallRecord& record);
    std::vector<testing::CallRecord> records() const;
    // An empty function removes it.
    void setObserver(Observer observer);
    // Drops the records and the observer.
    void reset();

private:
    mutable std::mutex mutex_;
    std::vector<testing::CallRecord> records_;
    Observer observer_;
};

} // namespace sdk
