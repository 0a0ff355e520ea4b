#include "engine/HttpClient.h"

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
    return copy;
}

void fillResponse(HttpResponse& response, const HttpTransport::Result& result)
{
    bool succeeded = result.complete && result.status >= 200 && result.status < 300;
    response.setSucceed(succeeded);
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
    request->retain();
    unsigned long id = ++lastId_;
    pending_[id] = request;
    if (!hasHttpScheme(url)) {
        queueDelivery(this, alive_, id, failure("unsupported URL scheme"));
        return;
    }
    std::shared_ptr<bool> alive = alive_;
    HttpClient* self = this;
    getTransport()->start(transportRequestOf(*request, id), [self, alive, id](HttpTransport::Result result) {
        queueDelivery(self, alive, id, std::move(result));
    });
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport)
{
    cancelAll();
    transport_ = std::move(transport);
}

HttpTransport* HttpClient::getTransport()
{
    if (!transport_) transport_ = HttpTransport::createDefault();
    return transport_.get();
}

void HttpClient::cancelAll()
{
    // The transport goes first: once it is gone no completion can queue anything new.
    transport_.reset();
    *alive_ = false;
    alive_ = std::make_shared<bool>(true);
    std::map<unsigned long, HttpRequest*> dropped;
    dropped.swap(pending_);
    for (auto& entry : dropped) entry.second->release();
}

void HttpClient::queueDelivery(HttpClient* client, std::shared_ptr<bool> alive, unsigned long id,
                               HttpTransport::Result result)
{
    MainLoop::post([client, alive = std::move(alive), id, result = std::move(result)]() {
        if (*alive) client->deliver(id, result);
    });
}

void HttpClient::deliver(unsigned long id, HttpTransport::Result result)
{
    auto found = pending_.find(id);
    if (found == pending_.end()) return;
    RefPtr<HttpRequest> request(found->second);
    found->second->release();
    pending_.erase(found);

    if (result.complete && result.body.size() > request->getMaxBodySize()) result = failure("body too large");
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

    if (observer_) observer_(request->getMethodName(), request->getUrl(), response->getResponseCode());
    // A copy: the callback may destroy the client or change the request. Nothing of the client
    // is touched after it.
    HttpResponseCallback callback = request->getResponseCallback();
    if (callback) callback(this, response.get());
}

} // namespace engine
