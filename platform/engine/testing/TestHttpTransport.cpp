/*
 * Takes the place of the network behind HttpClient, so that a test decides when and how each
 * request ends. A started request is recorded, then either completed at once by the responder or
 * parked in waiting_ until a reply names its URL.
 */
#include "engine/testing/TestHttpTransport.h"

#include "engine/HttpClient.h"
#include "engine/Log.h"

#include <algorithm>
#include <memory>

namespace engine::testing {

TestHttpTransport* TestHttpTransport::install()
{
    // The raw pointer is taken before the move, because ownership goes to the client and the
    // caller only borrows.
    auto transport = std::make_unique<TestHttpTransport>();
    TestHttpTransport* installed = transport.get();
    HttpClient::getInstance()->setTransport(std::move(transport));
    return installed;
}

HttpTransport::Result TestHttpTransport::response(long status, const std::string& body)
{
    Result result;
    result.complete = true;
    result.status = status;
    result.body.assign(body.begin(), body.end());
    return result;
}

HttpTransport::Result TestHttpTransport::failure(const std::string& error)
{
    Result result;
    result.error = error;
    return result;
}

std::vector<TestHttpTransport::Sent> TestHttpTransport::pending() const
{
    std::vector<Sent> list;
    for (const Waiting& waiting : waiting_) list.push_back(waiting.sent);
    return list;
}

bool TestHttpTransport::answer(const std::string& url, long status, const std::string& body)
{
    return reply(url, response(status, body));
}

bool TestHttpTransport::fail(const std::string& url, const std::string& error) { return reply(url, failure(error)); }

bool TestHttpTransport::reply(const std::string& url, Result result)
{
    // The first match is taken, so two parked requests for one URL need two replies, oldest first.
    auto found =
        std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& waiting) { return waiting.sent.url == url; });
    if (found == waiting_.end()) {
        log("test http: no request waits for %s", url.c_str());
        return false;
    }
    // Moved out and erased before the call: the completion may start another request, which
    // changes waiting_ and would invalidate the iterator.
    Completion done = std::move(found->done);
    waiting_.erase(found);
    done(std::move(result));
    return true;
}

void TestHttpTransport::start(const Request& request, Completion done)
{
    Sent sent{request.id, request.method, request.url};
    sent_.push_back(sent);
    std::optional<Result> immediate = responder_ ? responder_(request) : std::nullopt;
    if (immediate) {
        done(std::move(*immediate));
        return;
    }
    waiting_.push_back(Waiting{sent, std::move(done)});
}

} // namespace engine::testing
