/*
 * Counts requests passed to the inner transport and parks their completions under a mutex until
 * waitUntilSettled swaps them out and runs them.
 */
#include "SettlingTransport.h"

#include <chrono>

SettlingTransport::SettlingTransport(std::unique_ptr<engine::HttpTransport> inner) : inner_(std::move(inner)) {}

SettlingTransport::~SettlingTransport()
{
    // The inner transport cancels its requests and returns only once no completion can run.
    inner_.reset();
}

void SettlingTransport::start(const Request& request, Completion done)
{
    {
        // Counted before the inner start, as a completion may come at once; the lock is already
        // released by then, so that completion can take it.
        std::lock_guard<std::mutex> lock(mutex_);
        ++inFlight_;
    }
    const unsigned long id = request.id;
    inner_->start(request, [this, id, done = std::move(done)](Result result) {
        std::lock_guard<std::mutex> lock(mutex_);
        arrived_[id] = [done, result = std::move(result)]() mutable { done(std::move(result)); };
        --inFlight_;
        settled_.notify_all();
    });
}

void SettlingTransport::waitUntilSettled(double seconds)
{
    std::map<unsigned long, std::function<void()>> ready;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        settled_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return inFlight_ == 0; });
        ready.swap(arrived_);
    }
    // Runs unlocked, so a completion may call start again without deadlock.
    for (auto& entry : ready) entry.second();
}
