/*
 * Sends HTTP requests through a replaceable transport and hands each outcome to the request's
 * callback from a function posted to the main loop. send() holds the request in pending_ under a
 * fresh id, the transport's completion goes through queueDelivery(), and deliver() removes the
 * entry, settles the body's file and builds the response. A shared flag, alive_, is captured by
 * queued deliveries so that those outliving a cancelAll() or the client do nothing.
 */
#include "engine/HttpClient.h"

#include "FileWriter.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/RefPtr.h"

#include <cctype>
#include <cstring>
#include <new>

namespace engine {

namespace {

HttpClient* theClient = nullptr;

bool startsWithIgnoringCase(const std::string& text, const char* prefix)
{
    size_t length = std::strlen(prefix);
    if (text.size() < length) return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool hasHttpScheme(const std::string& url)
{
    return startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://");
}

// Leaves `complete` at its default, which the code below relies on being false to tell a failed
// transfer from an HTTP error status.
HttpTransport::Result failure(const std::string& error)
{
    HttpTransport::Result result;
    result.error = error;
    return result;
}

HttpTransport::Request transportRequestOf(const HttpRequest& request, unsigned long id)
{
    HttpTransport::Request copy;
    copy.id = id;
    copy.method = request.getMethodName();
    copy.url = request.getUrl();
    copy.maxBodyBytes = request.getMaxBodySize();
    copy.connectTimeout = request.getConnectTimeout();
    copy.timeout = request.getTimeout();
    copy.stallBytes = request.getStallBytes();
    copy.stallSeconds = request.getStallSeconds();
    return copy;
}

// A 204 counts and a 304 does not; a 200 whose transfer broke off is no success either.
bool isSuccess(const HttpTransport::Result& result)
{
    return result.complete && result.status >= 200 && result.status < 300;
}

// Gives a successful body its file: what the transport kept in memory is written now, then the
// file takes its name. Any other outcome leaves no file.
void storeBody(FileWriter& file, HttpTransport::Result& result)
{
    if (!isSuccess(result)) {
        file.discard();
        return;
    }
    // Clearing the body afterwards means a response saved to a file carries no data in memory. A
    // failed write turns the 2xx result into a failure, so its status is lost too.
    bool stored = file.append(result.body.data(), result.body.size()) && file.commit();
    result.body.clear();
    if (!stored) result = failure("cannot write " + file.path());
}

void fillResponse(HttpResponse& response, const HttpTransport::Result& result)
{
    bool succeeded = isSuccess(result);
    response.setSucceed(succeeded);
    // Code 0 marks a transfer that did not complete. A completed 404 keeps its code and body, and
    // gets "HTTP status 404" as its error text.
    response.setResponseCode(result.complete ? result.status : 0);
    if (result.complete) response.setResponseData(result.body);
    if (!result.complete)
        response.setErrorBuffer(result.error);
    else if (!succeeded)
        response.setErrorBuffer("HTTP status " + std::to_string(result.status));
}

} // namespace

HttpClient* HttpClient::getInstance()
{
    if (!theClient) theClient = new HttpClient();
    return theClient;
}

void HttpClient::destroyInstance()
{
    HttpClient* client = theClient;
    // Cleared before the delete, so a getInstance() reached from the destructor makes a new client
    // instead of returning the dying one.
    theClient = nullptr;
    delete client;
}

HttpClient::HttpClient() : alive_(std::make_shared<bool>(true)) {}

HttpClient::~HttpClient() { cancelAll(); }

void HttpClient::send(HttpRequest* request)
{
    if (!request) {
        log("http: null request ignored");
        return;
    }
    std::string url = request->getUrl();
    if (url.empty()) {
        log("http: request without URL ignored");
        return;
    }
    // This reference keeps the request alive while pending; deliver() or cancelAll() gives it
    // back.
    request->retain();
    unsigned long id = ++lastId_;
    Pending& pending = pending_[id];
    pending.request = request;
    if (!hasHttpScheme(url)) {
        // Early failures take the same queued path as finished transfers, so the callback gets its
        // response through deliver() here too.
        queueDelivery(this, alive_, id, failure("unsupported URL scheme"));
        return;
    }
    HttpTransport::Request sent = transportRequestOf(*request, id);
    if (!request->getResponseFile().empty()) {
        pending.file = std::make_shared<FileWriter>(request->getResponseFile());
        if (!pending.file->isOpen()) {
            queueDelivery(this, alive_, id, failure("cannot write " + request->getResponseFile()));
            return;
        }
        // The sink shares ownership of the writer, so a late chunk still has a valid object after
        // the pending entry is gone.
        std::shared_ptr<FileWriter> file = pending.file;
        sent.sink = [file](const char* data, size_t length) { return file->append(data, length); };
    }
    std::shared_ptr<bool> alive = alive_;
    HttpClient* self = this;
    // The completion passes the client on as a bare pointer; it is used just after the posted
    // function has found the flag still true.
    getTransport()->start(
        sent, [self, alive, id](HttpTransport::Result result) { queueDelivery(self, alive, id, std::move(result)); });
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport)
{
    // Must come before the assignment, because cancelAll() resets transport_ and would drop the
    // new one.
    cancelAll();
    transport_ = std::move(transport);
}

HttpTransport* HttpClient::getTransport()
{
    // After cancelAll() the next send lands here and gets a default transport, even if
    // setTransport() had installed another.
    if (!transport_) transport_ = HttpTransport::createDefault();
    return transport_.get();
}

void HttpClient::cancelAll()
{
    // The transport goes first: once it is gone no completion can queue anything new.
    transport_.reset();
    *alive_ = false;
    // Queued deliveries hold the old flag, now false; requests sent from here on need a new one
    // that is true.
    alive_ = std::make_shared<bool>(true);
    std::map<unsigned long, Pending> dropped;
    // Swapped out first, so a release that leads back into the client finds pending_ already
    // empty.
    dropped.swap(pending_);
    for (auto& entry : dropped) entry.second.request->release();
}

void HttpClient::queueDelivery(HttpClient* client, std::shared_ptr<bool> alive, unsigned long id,
                               HttpTransport::Result result)
{
    // Sharing the result lets the posted function be copied without copying the body.
    auto shared = std::make_shared<HttpTransport::Result>(std::move(result));
    MainLoop::post([client, alive = std::move(alive), id, shared]() {
        if (*alive) client->deliver(id, std::move(*shared));
    });
}

void HttpClient::deliver(unsigned long id, HttpTransport::Result result)
{
    auto found = pending_.find(id);
    if (found == pending_.end()) return;
    // Takes its own reference before the one from send() is released, or the request could vanish
    // here.
    RefPtr<HttpRequest> request(found->second.request);
    found->second.request->release();
    std::shared_ptr<FileWriter> file = std::move(found->second.file);
    pending_.erase(found);

    // Counts streamed and in-memory bytes together, before storeBody() appends the latter to the
    // file: with a limit of 1000, 900 in the file and 200 in memory fail.
    size_t received = result.body.size() + (file ? static_cast<size_t>(file->size()) : 0);
    if (result.complete && received > request->getMaxBodySize()) result = failure(HttpTransport::BODY_TOO_LARGE);
    if (file) storeBody(*file, result);
    if (!result.complete)
        log("http: %s %s failed: %s", request->getMethodName(), request->getUrl(), result.error.c_str());

    HttpResponse* created = new (std::nothrow) HttpResponse(request.get());
    if (!created) {
        log("http: out of memory for the response of %s", request->getUrl());
        return;
    }
    RefPtr<HttpResponse> response(created);
    created->release();
    fillResponse(*response, result);
    // Read after storeBody(), so a disk that fills up during the final write is reported as well.
    response->setDiskFull(file && file->isOutOfSpace());
    response->setBodyTooLarge(!result.complete && result.error == HttpTransport::BODY_TOO_LARGE);

    if (observer_) observer_(request->getMethodName(), request->getUrl(), response->getResponseCode());
    // A copy: the callback may destroy the client or change the request. Nothing of the client
    // is touched after it.
    HttpResponseCallback callback = request->getResponseCallback();
    if (callback) callback(this, response.get());
}

} // namespace engine
