#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class HttpClient;
class HttpResponse;

// Called on the main thread with the client and the response of a finished request.
using HttpResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

// One HTTP request for HttpClient::send: where to go, how long to wait and how much to accept.
// The client reads the URL, limits and timeouts when the request is sent, and the callback when
// its response is delivered; both on the main thread.
class HttpRequest : public Ref {
public:
    enum class Type { GET };

    static constexpr size_t DEFAULT_MAX_BODY_BYTES = 1u << 20;
    static constexpr double DEFAULT_CONNECT_TIMEOUT = 10.0;
    static constexpr double DEFAULT_TIMEOUT = 30.0;

    // Autoreleased; nullptr when allocation fails.
    static HttpRequest* create();
    HttpRequest() = default;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const char* getUrl() const { return url_.c_str(); }
    // Free text for the caller's own use; the client never reads it.
    void setTag(const std::string& tag) { tag_ = tag; }
    const char* getTag() const { return tag_.c_str(); }
    void setResponseCallback(const HttpResponseCallback& callback) { callback_ = callback; }
    const HttpResponseCallback& getResponseCallback() const { return callback_; }

    // Largest body accepted, in bytes; a longer one fails the request with "body too large".
    void setMaxBodySize(size_t bytes) { maxBodyBytes_ = bytes; }
    size_t getMaxBodySize() const { return maxBodyBytes_; }
    // Seconds allowed to establish the connection.
    void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
    double getConnectTimeout() const { return connectTimeout_; }
    // Seconds allowed for the whole transfer, connection included.
    void setTimeout(double seconds) { timeout_ = seconds; }
    double getTimeout() const { return timeout_; }
    // A transfer that moves fewer than `bytes` within `seconds` fails as stalled; 0 seconds
    // (the default): no such check.
    void setStallLimit(size_t bytes, double seconds)
    {
        stallBytes_ = bytes;
        stallSeconds_ = seconds;
    }
    size_t getStallBytes() const { return stallBytes_; }
    double getStallSeconds() const { return stallSeconds_; }
    // A full path: the body of a 2xx response goes into this file as it arrives, written like
    // FileUtils writes files (through a temporary file beside it, renamed once complete), and
    // the response holds no data. Any other outcome leaves the file as it was. Empty (the
    // default): the body is kept in memory.
    void setResponseFile(const std::string& fullPath) { responseFile_ = fullPath; }
    const std::string& getResponseFile() const { return responseFile_; }

    // "GET" (the client's trace and its transports name methods this way).
    const char* getMethodName() const;

private:
    Type type_ = Type::GET;
    std::string url_;
    std::string tag_;
    // May be empty: the response is then dropped.
    HttpResponseCallback callback_;
    // Bytes.
    size_t maxBodyBytes_ = DEFAULT_MAX_BODY_BYTES;
    // Seconds.
    double connectTimeout_ = DEFAULT_CONNECT_TIMEOUT;
    double timeout_ = DEFAULT_TIMEOUT;
    // Bytes and seconds; 0 seconds: no check.
    size_t stallBytes_ = 0;
    double stallSeconds_ = 0;
    std::string responseFile_;
};

} // namespace engine
