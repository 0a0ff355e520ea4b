#pragma once

#include "engine/HttpTransport.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

// An HTTP transport that wraps another and can wait until none of its requests is still on the
// wire. Completions are held back until that wait and then handed on in request order, so a
// response always arrives at the frame after the request whatever the real network (or the
// machine's load) takes: two runs of one script stay identical.
class SettlingTransport : public engine::HttpTransport {
public:
    explicit SettlingTransport(std::unique_ptr<engine::HttpTransport> inner);
    ~SettlingTransport() override;

    void start(const Request& request, Completion done) override;
    // Blocks until no request is in flight or `seconds` of real time have passed, then hands
    // on the completions that arrived, oldest request first, on the calling thread.
    void waitUntilSettled(double seconds);

private:
    std::mutex mutex_;
    std::condition_variable settled_;
    int inFlight_ = 0;
    // Completions that arrived and wait for the next waitUntilSettled, by request id.
    std::map<unsigned long, std::function<void()>> arrived_;
    std::unique_ptr<engine::HttpTransport> inner_;
};
