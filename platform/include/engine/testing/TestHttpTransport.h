#pragma once

#include "engine/HttpTransport.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

// Test hook: an HTTP transport without a network. Started requests wait for the test, which
// answers them (status, body), fails them or leaves them held; an optional responder replies
// to requests as they start. Replies reach the callbacks at the next frame, like real ones.
// Main thread only.
class TestHttpTransport : public HttpTransport {
public:
    // A request as the transport saw it.
    struct Sent {
        unsigned long id;
        std::string method;
        std::string url;
    };
    // Returns the reply to give a request as it starts, or nothing to hold it for the test.
    using Responder = std::function<std::optional<Result>(const Request&)>;

    // Makes a new test transport the client's and returns it. The client owns it: it stays
    // valid until the transport is replaced or the client destroyed.
    static TestHttpTransport* install();

    // A complete response and a failure, as replies.
    static Result response(long status, const std::string& body);
    static Result failure(const std::string& error);

    void setResponder(Responder responder) { responder_ = std::move(responder); }
    // Every request started so far, oldest first.
    const std::vector<Sent>& sent() const { return sent_; }
    // Requests still waiting for a reply, oldest first.
    std::vector<Sent> pending() const;
    // Replies to the oldest waiting request for `url`; false (and a log line) when none waits.
    bool answer(const std::string& url, long status, const std::string& body);
    bool fail(const std::string& url, const std::string& error);
    bool reply(const std::string& url, Result result);

    void start(const Request& request, Completion done) override;

private:
    struct Waiting {
        Sent sent;
        Completion done;
    };

    Responder responder_;
    std::vector<Sent> sent_;
    std::vector<Waiting> waiting_;
};

} // namespace engine::testing
