/*
 * Runs the HTTP client both through libcurl against a loopback server and through a scripted test
 * transport. A request is handed over with send, its reply waits in a queue, and the callback runs
 * on the main thread when Director::mainLoop steps a frame, so the tests have to step frames to
 * see results. They cover limits, redirects, certificates, bodies stored in files, and destroying
 * the client while requests are under way. The client is a singleton that the fixture destroys
 * after each test.
 */
#include "EngineFixture.h"
#include "LoopbackServer.h"
#include "TempDir.h"
#include "TestCertificate.h"

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/RefPtr.h"
#include "engine/testing/FileFaults.h"
#include "engine/testing/HttpTrust.h"
#include "engine/testing/TestHttpTransport.h"

#include "CurlTransport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::testing::TestHttpTransport;

// What the callback of one request saw.
struct Outcome {
    // The code starts at -1 so that an untouched outcome differs from a failed request, which
    // reports 0.
    int calls = 0;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::thread::id thread;
};

class HttpClientTest : public harness::EngineFixture {
protected:
    // Runs when the test's local Outcome objects are already gone. Destroying the client drops
    // open requests without calling them back, so the references held by their callbacks are not
    // used any more.
    void TearDown() override { HttpClient::destroyInstance(); }

    // Sends a GET of `url` whose callback fills `outcome`; `adjust` may change the request first.
    engine::RefPtr<HttpRequest> send(const std::string& url, Outcome& outcome,
                                     const std::function<void(HttpRequest*)>& adjust = {})
    {
        engine::RefPtr<HttpRequest> request(HttpRequest::create());
        request->setUrl(url);
        request->setTag("GET test");
        // Applied before sending, so the limits are in place when the request starts.
        if (adjust) adjust(request.get());
        request->setResponseCallback([&outcome](HttpClient*, HttpResponse* response) {
            ++outcome.calls;
            outcome.succeeded = response->isSucceed();
            outcome.code = response->getResponseCode();
            const std::vector<char>* body = response->getResponseData();
            // Copied by range and not as a C string, so NUL bytes inside the body survive.
            outcome.body.assign(body->begin(), body->end());
            outcome.error = response->getErrorBuffer();
            // Recorded to show that the callback runs on the thread that steps the frames and not
            // on the transfer's worker.
            outcome.thread = std::this_thread::get_id();
        });
        HttpClient::getInstance()->send(request.get());
        return request;
    }

    // Steps frames until `done` holds; a bounded wait for the worker thread and the server.
    static bool stepUntil(const std::function<bool()>& done, double seconds = 10)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Replies are delivered from inside this frame step; merely waiting would never run a
            // callback.
            engine::Director::getInstance()->mainLoop(0.02f);
            // The short sleep lets the worker and the server make progress without spinning, and
            // is left out once the condition holds.
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked again after the loop, so a condition met by the last frame counts even if the
        // deadline has passed.
        return done();
    }
};

// --- libcurl against a loopback server ---------------------------------------------------------

struct LoopbackCase {
    const char* name;
    // A path on the server, or a whole URL.
    std::string target;
    // 0 keeps the request's default.
    size_t maxBody;
    double timeout;
    // Seconds of the stall check (with 1 KiB); 0: none.
    double stallSeconds;
    bool succeeded;
    // 0 where the transfer was given up, even after the server had begun a 200 answer as in
    // BodyOverTheLimit. An HTTP error such as 404 keeps its status and its body.
    long code;
    std::string body;
    // Expected inside the error text and the log ("" checks nothing).
    const char* error;
    const char* logLine;
};

void PrintTo(const LoopbackCase& c, std::ostream* out) { *out << c.name; }

// The explicit length of 6 is needed: built from the bare literal, the string would end at the
// first NUL and hold just "a".
const std::string kNulBody("a\0b\0\0c", 6);

// The body limit is inclusive: 2000 bytes pass a limit of 2000 and fail one of 1999. The stall
// check fails a transfer that delivers too slowly even though bytes keep coming, which /trickle
// does and /stream avoids. Three redirects are followed, a fourth is an error.
const LoopbackCase kLoopbackCases[] = {
    {"BodyWithNulBytes", "/nul", 0, 0, 0, true, 200, kNulBody, "", ""},
    {"EmptyBody", "/empty", 0, 0, 0, true, 200, "", "", ""},
    {"NotFound", "/missing", 0, 0, 0, false, 404, "not found", "HTTP status 404", ""},
    {"BodyAtTheLimit", "/big", 2000, 0, 0, true, 200, std::string(2000, 'x'), "", ""},
    {"BodyOverTheLimit", "/big", 1999, 0, 0, false, 0, "", "body too large", "body too large"},
    {"NeverAnswers", "/hang", 0, 0.3, 0, false, 0, "", "timed out", "timed out"},
    {"NeverAnswersAndStalls", "/hang", 0, 0, 0.3, false, 0, "", "stalled: fewer than 1024 bytes in 0.3 s", "stalled"},
    {"TricklesAndStalls", "/trickle", 0, 0, 0.3, false, 0, "", "stalled", "stalled"},
    {"TricklesFastEnough", "/stream", 0, 0, 0.3, true, 200, std::string(3000, 's'), "", ""},
    {"ThreeRedirects", "/r2", 0, 0, 0, true, 200, kNulBody, "", ""},
    {"FourRedirects", "/r1", 0, 0, 0, false, 0, "", "redirects", ""},
    {"RedirectToFtp", "/to-ftp", 0, 0, 0, false, 0, "", "ftp", ""},
    {"FtpUrl", "ftp://127.0.0.1/file", 0, 0, 0, false, 0, "", "unsupported URL scheme", "unsupported URL scheme"},
    // Whether the resolver refuses the name at once or runs out of time, the text is the same.
    {"UnknownHost", "http://no-such-host.invalid/", 0, 3, 0, false, 0, "", "cannot resolve the host",
     "cannot resolve the host"},
};

class HttpClientLoopbackTest : public HttpClientTest, public ::testing::WithParamInterface<LoopbackCase> {
protected:
    // Asks for the real transport, since these cases have to reach a live server.
    harness::BootOptions options() const override
    {
        harness::BootOptions boot;
        boot.realNetwork = true;
        return boot;
    }

    void SetUp() override
    {
        HttpClientTest::SetUp();
        // Port 0 means that the server isn't listening; stopping here spares each case a
        // misleading network error.
        ASSERT_NE(server.port(), 0);
        server.serve("/nul", 200, kNulBody);
        server.serve("/empty", 200, "");
        server.serve("/big", 200, std::string(2000, 'x'));
        server.hang("/hang");
        server.trickle("/trickle", std::string(3000, 't'), 1, 0.05);
        server.trickle("/stream", std::string(3000, 's'), 1000, 0.1);
        // A chain ending at /nul: starting at /r1 takes four hops, starting at /r2 takes three.
        // /missing is not set up, so the server answers it with 404.
        server.redirect("/r1", "/r2");
        server.redirect("/r2", "/r3");
        server.redirect("/r3", "/r4");
        server.redirect("/r4", "/nul");
        server.redirect("/to-ftp", "ftp://127.0.0.1/file");
    }

    // As a member it outlives TearDown, so the client and its transfers are gone before the server
    // closes.
    harness::LoopbackServer server;
};

TEST_P(HttpClientLoopbackTest, DeliversOnTheMainThreadInALaterFrame)
{
    const LoopbackCase& c = GetParam();
    // A leading slash marks a path on the loopback server, whose address is known only at run
    // time; other targets are complete URLs.
    std::string url = c.target.front() == '/' ? server.url(c.target) : c.target;
    Outcome outcome;
    send(url, outcome, [&](HttpRequest* request) {
        if (c.maxBody) request->setMaxBodySize(c.maxBody);
        if (c.timeout > 0) request->setTimeout(c.timeout);
        if (c.stallSeconds > 0) request->setStallLimit(1024, c.stallSeconds);
    });
    // Holds even for a URL refused at once, such as the ftp one: callers can rely on send
    // returning before their callback runs.
    EXPECT_EQ(outcome.calls, 0) << "delivered inside send";

    ASSERT_TRUE(stepUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_EQ(outcome.succeeded, c.succeeded);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.body, c.body);
    // An empty expected text is found at position 0, so this passes for cases that expect no
    // particular error.
    EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
    if (*c.logLine) {
        EXPECT_TRUE(h.logged(c.logLine));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpClientLoopbackTest, ::testing::ValuesIn(kLoopbackCases),
                         [](const ::testing::TestParamInfo<LoopbackCase>& info) { return info.param.name; });

TEST_F(HttpClientTest, DestroyingTheClientAbortsATransferInProgress)
{
    harness::LoopbackServer server;
    server.hang("/hang");
    // Puts the client back on its own network transport, as this fixture does not ask for
    // realNetwork in its boot options.
    HttpClient::getInstance()->setTransport(nullptr);
    Outcome outcome;
    send(server.url("/hang"), outcome);
    // Waits until the server has seen the request, so that the client is destroyed during a
    // transfer and not while the request is still queued.
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/hang") == 1; }));

    HttpClient::destroyInstance();
    // One more frame gives a reply that was wrongly kept the chance to arrive.
    engine::Director::getInstance()->mainLoop(0.02f);
    EXPECT_EQ(outcome.calls, 0);
}

// --- https ------------------------------------------------------------------------------------

TEST_F(HttpClientTest, HttpsPeersAreVerifiedAgainstTheTrustedCertificates)
{
    harness::TestCertificate certificate;
    ASSERT_FALSE(certificate.pem().empty());
    // The server is given a pointer to the certificate, which is declared first and therefore
    // destroyed last.
    harness::LoopbackServer server(&certificate);
    ASSERT_NE(server.port(), 0);
    server.serve("/secret", 200, "over tls");
    HttpClient::getInstance()->setTransport(nullptr);

    // Sent before the certificate is trusted: the peer must be rejected with an error that names
    // the certificate, which proves that the success further down comes from the trust setting.
    Outcome untrusted;
    send(server.url("/secret"), untrusted);
    ASSERT_TRUE(stepUntil([&] { return untrusted.calls > 0; }));
    EXPECT_FALSE(untrusted.succeeded);
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;

    // Static and not tied to a request: the client already in use picks the new trust up for its
    // next request, and the setting stays until the reset below.
    engine::testing::HttpTrust::trustOnly(certificate.pem());
    Outcome trusted;
    send(server.url("/secret"), trusted);
    ASSERT_TRUE(stepUntil([&] { return trusted.calls > 0; }));
    engine::testing::HttpTrust::reset();
    EXPECT_TRUE(trusted.succeeded) << trusted.error;
    EXPECT_EQ(trusted.body, "over tls");
}

// --- response files ---------------------------------------------------------------------------

struct FileCase {
    const char* name;
    std::string path;
    // 0 keeps the request's default; a negative disk room leaves the disk unlimited.
    size_t maxBody;
    int64_t diskRoom;
    bool succeeded;
    // The file afterwards: the body, or the previous contents when the request failed.
    std::string contents;
    bool diskFull;
    bool tooLarge;
};

// googletest prints a tuple parameter element by element, so this also names the case when
// HttpClientFileTest combines it with a bool.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

// The body has 2000 bytes, so a limit of 1999 is one too few and 1500 bytes of disk room run out
// part-way. In each failing case the file keeps its former text, even for a 404 that came with a
// body of its own.
const FileCase kFileCases[] = {
    {"Stored", "/big", 0, -1, true, std::string(2000, 'x'), false, false},
    {"NotFound", "/missing", 0, -1, false, "previous", false, false},
    {"TooLarge", "/big", 1999, -1, false, "previous", false, true},
    {"DiskFull", "/big", 0, 1500, false, "previous", true, false},
};

// Each case through libcurl against a loopback server (the body streams into the file) and
// through the test transport (the client writes the body it returns).
class HttpClientFileTest : public HttpClientTest, public ::testing::WithParamInterface<std::tuple<FileCase, bool>> {
protected:
    // Set for both halves; the half that uses the test transport replaces the real one inside the
    // test.
    harness::BootOptions options() const override
    {
        harness::BootOptions boot;
        boot.realNetwork = true;
        return boot;
    }

    harness::LoopbackServer server;
    harness::TempDir folder;
};

TEST_P(HttpClientFileTest, TheBodyGoesToTheFileOnlyWhenWhole)
{
    const auto& c = std::get<0>(GetParam());
    const bool loopback = std::get<1>(GetParam());
    ASSERT_NE(server.port(), 0);
    server.serve("/big", 200, std::string(2000, 'x'));
    std::string url = loopback ? server.url(c.path) : "http://host" + c.path;
    if (!loopback) {
        // Installed before the request is sent. The responder answers as soon as a request starts,
        // so no separate answer call is needed.
        TestHttpTransport* transport = TestHttpTransport::install();
        transport->setResponder([&](const engine::HttpTransport::Request&) {
            return c.path == "/big" ? TestHttpTransport::response(200, std::string(2000, 'x'))
                                    : TestHttpTransport::response(404, "not found");
        });
    }
    const std::string target = folder.path() + "body.bin";
    // Written before the disk room is limited, so preparing the file uses none of it.
    folder.write("body.bin", "previous");
    if (c.diskRoom >= 0) engine::testing::FileFaults::fillDisk(c.diskRoom);

    // Holds a reference, so the response can still be examined after the callback has returned.
    engine::RefPtr<HttpResponse> seen;
    engine::RefPtr<HttpRequest> request(HttpRequest::create());
    request->setUrl(url);
    request->setResponseFile(target);
    if (c.maxBody) request->setMaxBodySize(c.maxBody);
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) { seen = response; });
    HttpClient::getInstance()->send(request.get());
    ASSERT_TRUE(stepUntil([&] { return seen.get() != nullptr; }));

    EXPECT_EQ(seen->isSucceed(), c.succeeded) << seen->getErrorBuffer();
    // On success the body is in the file and not in memory as well; for failed requests nothing is
    // demanded of the data.
    EXPECT_TRUE(seen->getResponseData()->empty() || !c.succeeded);
    EXPECT_EQ(seen->isDiskFull(), c.diskFull);
    EXPECT_EQ(seen->isBodyTooLarge(), c.tooLarge);
    std::ifstream in(target, std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, c.contents);
    size_t files = 0;
    // Adds 1 for each regular file. Only body.bin may remain, so an abandoned partial download
    // would raise the count to 2.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left";
}

// Four cases times two transports give eight tests; the suffix keeps their names distinct.
INSTANTIATE_TEST_SUITE_P(Cases, HttpClientFileTest,
                         ::testing::Combine(::testing::ValuesIn(kFileCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<FileCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "OverLoopback" : "OverTheTestTransport");
                         });

// --- the test transport --------------------------------------------------------------------------

TEST_F(HttpClientTest, TestTransportRepliesArriveAtTheNextFrameInReplyOrder)
{
    TestHttpTransport* transport = TestHttpTransport::install();
    std::vector<std::tuple<std::string, std::string, long>> traced;
    // Sees the method, URL and status of finished requests, including one refused before it
    // reached a transport.
    HttpClient::getInstance()->setRequestObserver([&](const std::string& method, const std::string& url, long status) {
        traced.emplace_back(method, url, status);
    });
    Outcome first, second, large, refused;
    send("http://host/first", first);
    send("http://host/second", second);
    send("https://host/large", large, [](HttpRequest* request) { request->setMaxBodySize(3); });
    // Not an http or https URL, so the client refuses it by itself, which is why three of the four
    // requests are pending.
    send("file:///etc/passwd", refused);

    ASSERT_EQ(transport->pending().size(), 3u) << "the refused URL never reaches the transport";
    EXPECT_EQ(transport->pending()[0].method, "GET");
    EXPECT_EQ(transport->pending()[1].url, "http://host/second");
    // Answered in a different order from sending, to tell reply order from send order in the trace
    // below.
    EXPECT_TRUE(transport->answer("http://host/second", 201, std::string("x\0y", 3)));
    EXPECT_TRUE(transport->fail("http://host/first", "connection refused"));
    EXPECT_TRUE(transport->answer("https://host/large", 200, "four"));
    // The request was answered above and is no longer pending, so there is nothing left to match.
    EXPECT_FALSE(transport->answer("http://host/second", 200, "again"));
    // answer only queues the reply; the callback waits for the frame.
    EXPECT_EQ(second.calls, 0);

    engine::Director::getInstance()->mainLoop(0.02f);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.succeeded);
    EXPECT_EQ(second.body, std::string("x\0y", 3));
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(first.succeeded);
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.error, "connection refused");
    // The answer was 200 with 4 bytes against a limit of 3. The client applies the limit to
    // scripted replies too and reports 0 in place of the status.
    EXPECT_EQ(large.code, 0);
    EXPECT_EQ(large.error, "body too large");
    EXPECT_EQ(refused.code, 0);
    EXPECT_EQ(refused.error, "unsupported URL scheme");
    // The refused URL comes first, as it was settled before the others were answered; they follow
    // in the order of their replies. Failures are traced with status 0.
    std::vector<std::tuple<std::string, std::string, long>> expected = {{"GET", "file:///etc/passwd", 0},
                                                                        {"GET", "http://host/second", 201},
                                                                        {"GET", "http://host/first", 0},
                                                                        {"GET", "https://host/large", 0}};
    EXPECT_EQ(traced, expected);
}

TEST_F(HttpClientTest, ResponderRepliesAsRequestsStartAndCanHold)
{
    TestHttpTransport* transport = TestHttpTransport::install();
    transport->setResponder(
        [](const engine::HttpTransport::Request& request) -> std::optional<engine::HttpTransport::Result> {
            // An empty optional leaves the request pending, so a test can answer it later or not
            // at all.
            if (request.url == "http://host/held") return std::nullopt;
            return TestHttpTransport::response(200, "auto");
        });
    Outcome answered, held;
    send("http://host/auto", answered);
    send("http://host/held", held);
    // The responder has already replied by now, but even an instant reply waits for the next
    // frame.
    EXPECT_EQ(answered.calls, 0);

    engine::Director::getInstance()->mainLoop(0.02f);
    EXPECT_EQ(answered.body, "auto");
    EXPECT_EQ(held.calls, 0);
    ASSERT_EQ(transport->pending().size(), 1u);
    // sent keeps both requests, while pending lists just the held one.
    EXPECT_EQ(transport->sent().size(), 2u);
}

TEST_F(HttpClientTest, DestroyCancelsPendingRequestsWithoutCallbacksAndReleasesThem)
{
    TestHttpTransport* transport = TestHttpTransport::install();
    Outcome held, answered;
    // The two requests cover both states at the time of destruction: one still waiting in the
    // transport, the other with its reply already queued.
    engine::RefPtr<HttpRequest> heldRequest = send("http://host/held", held);
    engine::RefPtr<HttpRequest> answeredRequest = send("http://host/answered", answered);
    transport->answer("http://host/answered", 200, "queued for the next frame");

    HttpClient::destroyInstance();
    engine::Director::getInstance()->mainLoop(0.02f);
    EXPECT_EQ(held.calls, 0);
    EXPECT_EQ(answered.calls, 0);
    // The one reference left is the test's own pointer, so neither the client, the transport nor
    // the reply queue still holds the request.
    EXPECT_EQ(heldRequest->getReferenceCount(), 1u);
    EXPECT_EQ(answeredRequest->getReferenceCount(), 1u);
}

TEST_F(HttpClientTest, DestroyingTheClientInsideACallbackDropsTheOtherReplies)
{
    TestHttpTransport* transport = TestHttpTransport::install();
    Outcome later;
    int firstCalls = 0;
    engine::RefPtr<HttpRequest> first(HttpRequest::create());
    first->setUrl("http://host/first");
    // Set up by hand and not through the send helper, because this callback has to destroy the
    // client while that client is delivering replies.
    first->setResponseCallback([&](HttpClient*, HttpResponse*) {
        ++firstCalls;
        HttpClient::destroyInstance();
    });
    HttpClient::getInstance()->send(first.get());
    send("http://host/later", later);
    // Both replies are queued before the frame, so the second is waiting in the same batch when
    // the first callback removes the client. Delivery has to stop there without touching the
    // destroyed client.
    transport->answer("http://host/first", 200, "");
    transport->answer("http://host/later", 200, "");

    engine::Director::getInstance()->mainLoop(0.02f);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(later.calls, 0);
}

} // namespace

namespace {

TEST(CurlTransportTest, RedirectsOfSecureRequestsStaySecure)
{
    // The scheme is matched without regard to case. An empty URL and a bare "https" without "://"
    // don't count as secure and get both protocols, which also covers input shorter than the
    // prefix looked for.
    const std::pair<const char*, const char*> cases[] = {
        {"https://host/a", "https"}, {"HTTPS://host/a", "https"}, {"http://host/a", "http,https"},
        {"", "http,https"},          {"https", "http,https"},
    };
    for (const auto& [url, protocols] : cases)
        EXPECT_STREQ(engine::CurlTransport::redirectProtocols(url), protocols) << url;
}

} // namespace
