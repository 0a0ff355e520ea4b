#pragma once

#include "engine/HttpTransport.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

// The default HTTP transport: one worker thread carries requests out one at a time, in the
// order they started, each with its own libcurl easy handle. Only http and https are spoken
// (redirects too, at most 3, and only to https from https), TLS peers are verified and no
// cookies are kept. A request's sink gets the body as it arrives. Destruction aborts the
// transfer in progress, drops the queued ones and joins the worker.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void start(const Request& request, Completion done) override;

    // The protocols a redirect of a request for `url` may go to, in libcurl's list form.
    static const char* redirectProtocols(const std::string& url);
    // PEM certificates trusted instead of the system's from the next transfer on; empty: the
    // system's (engine/testing/HttpTrust.h). Safe from any thread.
    static void setTrustedCertificates(const std::string& pem);

private:
    struct Job {
        Request request;
        Completion done;
    };

    // The worker's loop: takes jobs until stopping.
    void run();
    // One blocking transfer; gives up early once stopping.
    Result perform(const Request& request) const;

    std::mutex mutex_;
    std::condition_variable wake_;
    // Jobs not yet taken by the worker; guarded by mutex_.
    std::deque<Job> jobs_;
    // Set once, by the destructor; the worker and the running transfer poll it.
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

} // namespace engine
