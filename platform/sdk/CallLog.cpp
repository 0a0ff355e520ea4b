/*
 * Keeps two process-wide logs, each created on first use. The methods of a log take its mutex, and
 * add() calls a copy of the observer after releasing it, so an observer may itself use the log
 * without deadlock.
 */
#include "CallLog.h"

namespace sdk {

CallLog& CallLog::analytics()
{
    // Never destroyed: calls during static destruction still find it.
    static CallLog* log = new CallLog();
    return *log;
}

CallLog& CallLog::bridge()
{
    static CallLog* log = new CallLog();
    return *log;
}

void CallLog::add(const testing::CallRecord& record)
{
    Observer observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back(record);
        // An observer replaced right after this copy can still hear this one call.
        observer = observer_;
    }
    if (observer) observer(record);
}

std::vector<testing::CallRecord> CallLog::records() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

void CallLog::setObserver(Observer observer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

void CallLog::reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
    observer_ = nullptr;
}

} // namespace sdk
