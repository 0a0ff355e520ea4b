#pragma once

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

namespace engine {

class HttpRequest;

// The outcome of one HttpRequest, handed to its callback. It holds a reference to its request.
// Succeeded only for a complete 2xx response; when no complete response arrived the status is
// 0, the body is empty and the error text says why.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeeded_; }
    // HTTP status, or 0 when no complete response arrived.
    long getResponseCode() const { return responseCode_; }
    // The body bytes: not NUL-terminated, may hold NUL bytes, may be empty. Never nullptr.
    std::vector<char>* getResponseData() { return &body_; }
    // Why the request did not succeed; empty when it did.
    const char* getErrorBuffer() const { return error_.c_str(); }
    // The request's response file could not be written for lack of room on the disk.
    bool isDiskFull() const { return diskFull_; }
    // The body passed the request's largest accepted size.
    bool isBodyTooLarge() const { return bodyTooLarge_; }

    // --- filled in by the client ----------------------------------------------------------------
    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> body) { body_ = std::move(body); }
    void setErrorBuffer(const std::string& error) { error_ = error; }
    void setDiskFull(bool full) { diskFull_ = full; }
    void setBodyTooLarge(bool tooLarge) { bodyTooLarge_ = tooLarge; }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::vector<char> body_;
    std::string error_;
    bool diskFull_ = false;
    bool bodyTooLarge_ = false;
};

} // namespace engine
