#pragma once

#include "engine/HttpTransport.h"

#include <condition_variable>
#include <memory>
#include <mutex>

// An HTTP transport that wraps another and can wait until none of its requests is still on the
// wire. Script mode waits after every frame, so a response always arrives at the frame after
// the request whatever the real network takes: two runs of one script stay identical.
class SettlingTransport : public engine::HttpTransport {
public:
    explicit SettlingTransport(std::unique_ptr<engine::HttpTransport> inner);
    ~SettlingTransport() override;

    void start(const Request& request, Completion done) override;
    // Blocks until no request is in flight or `seconds` of real time have passed.
    void waitUntilSettled(double seconds);

private:
    std::mutex mutex_;
    std::condition_variable settled_;
    int inFlight_ = 0;
    std::unique_ptr<engine::HttpTransport> inner_;
};
