/*
 * Holds a result that changes from pending to complete once. Callbacks added before that wait for
 * complete(); later ones run at once, so each runs a single time.
 */
#include "FutureState.h"

namespace sdk {

bool FutureState::isComplete() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return complete_;
}

int FutureState::error() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

std::string FutureState::message() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return message_;
}

void FutureState::addCallback(Future<void>::CompletionCallback callback)
{
    if (!callback) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!complete_) {
            callbacks_.push_back(std::move(callback));
            return;
        }
    }
    // Reached only once complete. The lock is already released, so the callback can query this
    // state without deadlock.
    callback(Future<void>(shared_from_this()));
}

bool FutureState::complete(int error, const std::string& message)
{
    std::vector<Future<void>::CompletionCallback> callbacks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (complete_) return false;
        complete_ = true;
        error_ = error;
        message_ = message;
        // Taken in the same locked step that sets complete_, so a callback added concurrently
        // either joins this batch or runs itself.
        callbacks.swap(callbacks_);
    }
    // Keeps the state alive while callbacks run; the state must be owned by a shared_ptr.
    Future<void> handle(shared_from_this());
    for (auto& callback : callbacks) callback(handle);
    return true;
}

} // namespace sdk
