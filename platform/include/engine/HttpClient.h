#pragma once

#include "engine/HttpTransport.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class FileWriter;
class HttpRequest;

// The shared HTTP client. send() retains the request until its response is delivered; the
// transport works off the main thread and every response reaches its callback on the main
// thread, through the main-loop queue, at a frame after the one that sent it. Only http and
// https URLs are fetched. A request with a response file has its body written there as it
// arrives (by the transport when it can, else here on delivery). Main thread only.
class HttpClient {
public:
    // Called on the main thread for every delivered request: method, URL and status (0 when no
    // complete response arrived).
    using RequestObserver = std::function<void(const std::string& method, const std::string& url, long status)>;

    static HttpClient* getInstance();
    // Cancels every pending request without calling its callback and frees the client.
    static void destroyInstance();

    // A request without a URL is logged and ignored; any other one gets exactly one callback
    // (unless cancelled), a refused URL scheme included.
    void send(HttpRequest* request);

    // Replaces the transport (nullptr restores the default libcurl one, made on first use).
    // Requests pending on the old transport are cancelled without callbacks.
    void setTransport(std::unique_ptr<HttpTransport> transport);
    HttpTransport* getTransport();

    void setRequestObserver(RequestObserver observer) { observer_ = std::move(observer); }

    // Requests sent and not yet delivered.
    size_t getPendingCount() const { return pending_.size(); }

private:
    HttpClient();
    ~HttpClient();

    // A request sent and not delivered: one reference to it, and the writer of its response
    // file (none when it has none).
    struct Pending {
        HttpRequest* request;
        std::shared_ptr<FileWriter> file;
    };

    // Drops the transport and every pending request, and orphans responses already queued.
    void cancelAll();
    void deliver(unsigned long id, HttpTransport::Result result);
    // Queues `result` for delivery by `client` at the next frame, unless `alive` is false by
    // then. Safe from any thread: it touches nothing of the client.
    static void queueDelivery(HttpClient* client, std::shared_ptr<bool> alive, unsigned long id,
                              HttpTransport::Result result);

    std::unique_ptr<HttpTransport> transport_;
    // Requests sent and not delivered, by id.
    std::map<unsigned long, Pending> pending_;
    // Id of the latest request; 0 before the first.
    unsigned long lastId_ = 0;
    // Shared with every queued delivery; false once those deliveries belong to nobody.
    // Read and written on the main thread only.
    std::shared_ptr<bool> alive_;
    RequestObserver observer_;
};

} // namespace engine
