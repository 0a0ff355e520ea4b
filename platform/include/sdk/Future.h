#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sdk {

class FutureState;

// Where an asynchronous call stands: NONE for a future that was never handed out by a call.
enum class FutureStatus { NONE, PENDING, COMPLETE };

template <class Result> class Future;

// A handle to the outcome of an asynchronous SDK call that produces no value. Copies share one
// state, which the SDK completes once, later than the call that made it and possibly on another
// thread. Invariants: the status only moves NONE -> nothing or PENDING -> COMPLETE; error and
// message are fixed once complete. Safe from any thread.
template <> class Future<void> {
public:
    using CompletionCallback = std::function<void(const Future<void>& result)>;

    // A future with status NONE (the last result of a call that was never made).
    Future() = default;
    // Made by the SDK only.
    explicit Future(std::shared_ptr<FutureState> state) : state_(std::move(state)) {}

    FutureStatus status() const;
    // 0 when the call succeeded (or has not completed).
    int error() const;
    // Empty on success.
    std::string errorMessage() const;
    // Runs `callback` on the completing thread once the call completes; at once, on this
    // thread, when it already has. Several callbacks run in registration order. A future with
    // status NONE never calls back.
    void onCompletion(CompletionCallback callback) const;

private:
    std::shared_ptr<FutureState> state_;
};

} // namespace sdk
