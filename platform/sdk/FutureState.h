#pragma once

#include "sdk/Future.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

// The shared state behind a Future: pending until complete() runs once, then fixed. Completion
// callbacks run outside the lock, on the completing thread. Safe from any thread.
class FutureState : public std::enable_shared_from_this<FutureState> {
public:
    bool isComplete() const;
    int error() const;
    std::string message() const;
    // Runs `callback` now when complete, else keeps it for complete().
    void addCallback(Future<void>::CompletionCallback callback);
    // Fixes the outcome (error 0 = success) and runs the callbacks; false when already complete.
    bool complete(int error, const std::string& message);

private:
    mutable std::mutex mutex_;
    bool complete_ = false;
    int error_ = 0;
    std::string message_;
    std::vector<Future<void>::CompletionCallback> callbacks_;
};

} // namespace sdk
