/*
 * Answers GET requests through one catch-all handler that looks each path up in a route table,
 * while a background thread runs the accept loop. The table, the request log and the stop flag
 * share one mutex, so tests can add routes or read the log during traffic. Hanging and trickling
 * responses sleep on a condition variable, which the destructor signals before it stops the server
 * and joins the thread.
 */
#include "LoopbackServer.h"

#include "TestCertificate.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace harness {

namespace {

std::unique_ptr<httplib::Server> serverFor(const TestCertificate* certificate)
{
    if (!certificate) return std::make_unique<httplib::Server>();
    return std::make_unique<httplib::SSLServer>(certificate->certificate(), certificate->key());
}

} // namespace

LoopbackServer::LoopbackServer(const TestCertificate* certificate)
    : server_(serverFor(certificate)), secure_(certificate != nullptr)
{
    // One request per connection, so no worker sits waiting for a second one on an idle
    // connection.
    server_->set_keep_alive_max_count(1);
    server_->Get(R"(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Route route = take(request.path);
        switch (route.kind) {
        case Route::Kind::BODY:
            response.status = route.status;
            response.set_content(route.text, "application/octet-stream");
            break;
        case Route::Kind::REDIRECT: response.set_redirect(route.text); break;
        case Route::Kind::HANG: waitForStop(); break;
        case Route::Kind::TRICKLE:
            // httplib calls the provider after this handler has returned, so `route` is captured
            // by value. It is called again with a larger offset until the whole size is sent: 10
            // bytes with chunkBytes 4 go out as 4, 4 and 2. Returning false abandons the response.
            response.set_content_provider(route.text.size(), "application/octet-stream",
                                          [this, route](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (!pause(route.seconds)) return false;
                                              sink.write(route.text.data() + offset,
                                                         std::min(route.chunkBytes, route.text.size() - offset));
                                              return true;
                                          });
            break;
        }
    });
    // On either early return port_ stays 0 and thread_ is never started, which is why the
    // destructor checks joinable().
    if (!server_->is_valid()) return;
    int port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only works once the accept loop runs; bounded wait for it.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    port_ = port;
}

LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so a waiter can't test the flag, miss the notification and then
        // sleep on.
        stopping_ = true;
    }
    // Wakes the handlers before the join: the accept loop ends only after its workers do, and a
    // hanging one would block it forever.
    stopped_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const
{
    return (secure_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

void LoopbackServer::serve(const std::string& path, int status, const std::string& body)
{
    setRoute(path, Route{Route::Kind::BODY, status, body, 0, 0});
}

void LoopbackServer::redirect(const std::string& path, const std::string& location)
{
    setRoute(path, Route{Route::Kind::REDIRECT, 302, location, 0, 0});
}

void LoopbackServer::hang(const std::string& path) { setRoute(path, Route{Route::Kind::HANG, 0, "", 0, 0}); }

void LoopbackServer::trickle(const std::string& path, const std::string& body, size_t chunkBytes, double seconds)
{
    // At least one byte per step, since with 0 the offset would never advance.
    setRoute(path, Route{Route::Kind::TRICKLE, 200, body, std::max<size_t>(chunkBytes, 1), seconds});
}

std::vector<std::string> LoopbackServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

size_t LoopbackServer::requestCount(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count(requests_.begin(), requests_.end(), path));
}

void LoopbackServer::setRoute(const std::string& path, const Route& route)
{
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = route;
}

LoopbackServer::Route LoopbackServer::take(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Logged before the lookup, so requests that hang or get a 404 count too.
    requests_.push_back(path);
    auto found = routes_.find(path);
    // Returns a copy, so a route replaced meanwhile doesn't affect a response in progress.
    return found != routes_.end() ? found->second : Route{Route::Kind::BODY, 404, "not found", 0, 0};
}

void LoopbackServer::waitForStop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    stopped_.wait(lock, [this] { return stopping_; });
}

bool LoopbackServer::pause(double seconds)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // wait_for() gives the flag's value, so a full wait yields true and a stop yields false at
    // once.
    return !stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

} // namespace harness
