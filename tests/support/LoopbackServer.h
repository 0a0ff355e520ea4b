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

class TestCertificate;

// An HTTP server on 127.0.0.1 at a free port, for tests of real network code; an https one
// when given a certificate. Routes are exact paths for GET; anything else answers 404. A route
// may hang (it never answers until the server goes) or trickle its body out slowly. Routes may
// change while the server runs. Everything is thread-safe.
class LoopbackServer {
public:
    // Binds and starts serving, over TLS with `certificate` when given (it must outlive the
    // server); port() is 0 when the server could not start.
    explicit LoopbackServer(const TestCertificate* certificate = nullptr);
    // Releases hanging requests, stops and joins the server.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (https for a TLS server) followed by `path`.
    std::string url(const std::string& path) const;

    // Answers GET `path` with `status` and `body` (any bytes).
    void serve(const std::string& path, int status, const std::string& body);
    // Answers GET `path` with a 302 to `location`.
    void redirect(const std::string& path, const std::string& location);
    // GET `path` never answers while the server runs.
    void hang(const std::string& path);
    // Answers GET `path` with status 200 and `body`, sending `chunkBytes` of it every
    // `seconds`, the first after a wait too.
    void trickle(const std::string& path, const std::string& body, size_t chunkBytes, double seconds);

    // Paths of every request received, oldest first.
    std::vector<std::string> requests() const;
    // How many requests for `path` arrived.
    size_t requestCount(const std::string& path) const;

private:
    // How one path is answered.
    struct Route {
        enum class Kind { BODY, REDIRECT, HANG, TRICKLE } kind = Kind::BODY;
        int status = 200;
        // The body, or the redirect location.
        std::string text;
        // A trickle's pace: bytes per step and seconds between steps.
        size_t chunkBytes = 0;
        double seconds = 0;
    };

    void setRoute(const std::string& path, const Route& route);
    // The route for `path` (a 404 when there is none) after recording the request.
    Route take(const std::string& path);
    // Blocks until the server stops.
    void waitForStop();
    // Waits `seconds`; false when the server stops meanwhile.
    bool pause(double seconds);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool secure_ = false;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    // Guarded by mutex_.
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
};

} // namespace harness
