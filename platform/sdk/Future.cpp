/*
 * Forwards each query on a Future to its shared FutureState. A handle without a state reports
 * NONE, error 0 and an empty message, and drops callbacks without running them.
 */
#include "sdk/Future.h"

#include "FutureState.h"

namespace sdk {

FutureStatus Future<void>::status() const
{
    if (!state_) return FutureStatus::NONE;
    return state_->isComplete() ? FutureStatus::COMPLETE : FutureStatus::PENDING;
}

int Future<void>::error() const { return state_ ? state_->error() : 0; }

std::string Future<void>::errorMessage() const { return state_ ? state_->message() : std::string(); }

void Future<void>::onCompletion(CompletionCallback callback) const
{
    if (state_) state_->addCallback(std::move(callback));
}

} // namespace sdk
