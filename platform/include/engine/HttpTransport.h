#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What carries HTTP requests out for HttpClient (libcurl by default; tests install their own).
// start() is called on the main thread; the completion may run on any thread. Destroying the
// transport cancels its unfinished requests: once the destructor returns, no completion runs.
class HttpTransport {
public:
    // A plain copy of what the transport needs from an HttpRequest.
    struct Request {
        // Client-wide unique, increasing.
        unsigned long id = 0;
        std::string method;
        std::string url;
        // Bytes; a longer body fails with BODY_TOO_LARGE.
        size_t maxBodyBytes = 0;
        // Seconds.
        double connectTimeout = 0;
        double timeout = 0;
        // A transfer that moves fewer than `stallBytes` within `stallSeconds` fails as
        // "stalled"; 0 seconds: no such check.
        size_t stallBytes = 0;
        double stallSeconds = 0;
        // When set, a transport may hand the body to it as it arrives (on any thread) instead
        // of keeping it in Result::body; a false return fails the transfer with "cannot store
        // the body". Bytes it handed on still count against `maxBodyBytes`.
        std::function<bool(const char* data, size_t length)> sink;
    };

    // What came back.
    struct Result {
        // True when a whole response arrived, whatever its status.
        bool complete = false;
        // HTTP status of a complete response; 0 otherwise.
        long status = 0;
        // What was not handed to the request's sink.
        std::vector<char> body;
        // Why no complete response arrived; empty when one did.
        std::string error;
    };

    using Completion = std::function<void(Result)>;

    // The error of a transfer whose body passed `maxBodyBytes`.
    static constexpr const char* BODY_TOO_LARGE = "body too large";

    // The default transport: libcurl on one worker thread.
    static std::unique_ptr<HttpTransport> createDefault();

    virtual ~HttpTransport() = default;
    // Begins `request`; `done` is called once with its result unless the transport is destroyed
    // first.
    virtual void start(const Request& request, Completion done) = 0;
};

} // namespace engine
