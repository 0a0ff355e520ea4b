#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace harness {

// An HTTP server on 127.0.0.1 at a free port, for tests of real network code. Routes are
// exact paths for GET; anything else answers 404. A route may hang: it never answers until the
// server goes. Routes may change while the server runs. Everything is thread-safe.
class LoopbackServer {
public:
    // Binds and starts serving; port() is 0 when the server could not start.
    LoopbackServer();
    // Releases hanging requests, stops and joins the server.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path) const;

    // Answers GET `path` with `status` and `body` (any bytes).
    void serve(const std::string& path, int status, const std::string& body);
    // Answers GET `path` with a 302 to `location`.
    void redirect(const std::string& path, const std::string& location);
    // GET `path` never answers while the server runs.
    void hang(const std::string& path);

    // Paths of every request received, oldest first.
    std::vector<std::string> requests() const;
    // How many requests for `path` arrived.
    size_t requestCount(const std::string& path) const;

private:
    // How one path is answered.
    struct Route {
        enum class Kind { BODY, REDIRECT, HANG } kind = Kind::BODY;
        int status = 200;
        // The body, or the redirect location.
        std::string text;
    };

    void setRoute(const std::string& path, const Route& route);
    // The route for `path` (a 404 when there is none) after recording the request.
    Route take(const std::string& path);
    // Blocks until the server stops.
    void waitForStop();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    // Guarded by mutex_.
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
};

} // namespace harness
