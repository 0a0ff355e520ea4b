/*
 * Counts requests around an inner transport, so that a caller can block until the count is back to
 * zero or a time limit runs out.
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
        std::lock_guard<std::mutex> lock(mutex_);
        ++inFlight_;
    }
    // Called without the lock, since a completion run inside start would lock the mutex again. The
    // count drops after done returns, so a settled wait means the responses were handled.
    inner_->start(request, [this, done = std::move(done)](Result result) {
        done(std::move(result));
        std::lock_guard<std::mutex> lock(mutex_);
        --inFlight_;
        settled_.notify_all();
    });
}

void SettlingTransport::waitUntilSettled(double seconds)
{
    std::unique_lock<std::mutex> lock(mutex_);
    settled_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return inFlight_ == 0; });
}
