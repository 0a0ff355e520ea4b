/*
 * Carries out HTTP requests with libcurl on a worker thread. start queues a job, run takes it and
 * calls perform, which sets up a fresh easy handle and blocks until the transfer ends. Meanwhile
 * libcurl calls appendBody and checkProgress, which share a Transfer with perform and record there
 * why they broke a transfer off. describe later turns those flags and the curl code into the error
 * text. The trusted certificates are shared by all transports and have their own mutex.
 */
#include "CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

std::mutex trustMutex;
// Guarded by trustMutex; empty: the system's certificate authorities.
std::string trustedPem;

std::string trustedCertificates()
{
    // The copy is made under the lock, so a transfer keeps the set it began with even if
    // setTrustedCertificates runs meanwhile.
    std::lock_guard<std::mutex> lock(trustMutex);
    return trustedPem;
}

// What a running transfer writes into and polls.
struct Transfer {
    Transfer(const HttpTransport::Request& request, const std::atomic<bool>* stopping)
        : request(request), stopping(stopping)
    {
    }

    // Held by reference: the request must outlive the transfer, which the job in run ensures.
    const HttpTransport::Request& request;
    const std::atomic<bool>* stopping;
    std::vector<char> body;
    // Body bytes received, kept or handed to the sink.
    size_t received = 0;
    bool tooLarge = false;
    bool sinkFailed = false;
    // The stall check's current window: when it began and the bytes received by then.
    Clock::time_point windowStart = Clock::now();
    size_t windowBytes = 0;
    bool stalled = false;
    // PEM certificate authorities to trust instead of the system's; empty: the system's.
    std::string trusted = trustedCertificates();
};

// libcurl's write callback: returning anything but the length passed in aborts the transfer, so
// the cause is flagged first.
size_t appendBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    size_t length = size * count;
    // received never exceeds maxBodyBytes, so the subtraction cannot wrap. With a limit of 100 and
    // 90 received, 10 more bytes pass and 11 are refused.
    if (length > transfer->request.maxBodyBytes - transfer->received) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->received += length;
    if (!transfer->request.sink) {
        transfer->body.insert(transfer->body.end(), data, data + length);
        return length;
    }
    if (transfer->request.sink(data, length)) return length;
    transfer->sinkFailed = true;
    return 0;
}

// Whether fewer than the request's stall bytes arrived in the window just ended; each window
// starts where the last one ended.
bool hasStalled(Transfer& transfer)
{
    const HttpTransport::Request& request = transfer.request;
    if (request.stallSeconds <= 0) return false;
    Clock::time_point now = Clock::now();
    if (now - transfer.windowStart < std::chrono::duration<double>(request.stallSeconds)) return false;
    // With stallBytes 1000 and stallSeconds 10, a window that brought 999 bytes counts as stalled
    // and one that brought 1000 opens the next window.
    if (transfer.received - transfer.windowBytes < request.stallBytes) return true;
    transfer.windowStart = now;
    transfer.windowBytes = transfer.received;
    return false;
}

// libcurl's progress callback: a non-zero return aborts the transfer. Stopping is tested first, so
// a shutdown is reported as cancelled and not as a stall.
int checkProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->stopping->load()) return 1;
    transfer->stalled = hasStalled(*transfer);
    return transfer->stalled ? 1 : 0;
}

// Milliseconds for a libcurl timeout, where 0 would mean "no limit".
long timeoutMillis(double seconds)
{
    // The cast truncates: 0.0004 s would become 0 and lift the limit, so it is raised to 1.
    long millis = static_cast<long>(seconds * 1000.0);
    return millis < 1 ? 1 : millis;
}

HttpTransport::Result failure(const std::string& error)
{
    HttpTransport::Result result;
    result.error = error;
    return result;
}

void configure(CURL* easy, const HttpTransport::Request& request, Transfer& transfer, char* errorText)
{
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, CurlTransport::redirectProtocols(request.url));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMillis(request.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMillis(request.timeout));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!transfer.trusted.empty()) {
        // CURL_BLOB_COPY makes libcurl keep its own copy, so this local blob may go out of scope.
        curl_blob authorities{transfer.trusted.data(), transfer.trusted.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &authorities);
        // Without this a default certificate directory could still be consulted beside the given
        // authorities.
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    // Keeps libcurl from using signals for timeouts, which do not suit a transfer on a worker
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Refuses a body whose announced size is over the limit before it is read; appendBody catches
    // those that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
}

// A name lookup that failed or ran out of time: one text for both, since which of the two a
// machine's resolver gives depends on its load, and script-mode traces must not.
bool lookupFailed(CURL* easy, CURLcode code)
{
    if (code == CURLE_COULDNT_RESOLVE_HOST) return true;
    if (code != CURLE_OPERATION_TIMEDOUT) return false;
    char* address = nullptr;
    return curl_easy_getinfo(easy, CURLINFO_PRIMARY_IP, &address) == CURLE_OK && (!address || !*address);
}

std::string describe(CURL* easy, CURLcode code, const Transfer& transfer, const char* errorText)
{
    // The flags come before the code, because libcurl reports a refused write or an abort only in
    // general terms.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return HttpTransport::BODY_TOO_LARGE;
    if (transfer.sinkFailed) return "cannot store the body";
    if (transfer.stalled) {
        char text[96];
        std::snprintf(text, sizeof text, "stalled: fewer than %zu bytes in %g s", transfer.request.stallBytes,
                      transfer.request.stallSeconds);
        return text;
    }
    if (lookupFailed(easy, code)) return "cannot resolve the host";
    std::string detail = errorText[0] ? errorText : curl_easy_strerror(code);
    if (code == CURLE_OPERATION_TIMEDOUT) return "timed out: " + detail;
    if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
    return detail;
}

} // namespace

const char* CurlTransport::redirectProtocols(const std::string& url)
{
    static const std::string secure = "https:";
    bool isSecure = url.size() >= secure.size() &&
                    std::equal(secure.begin(), secure.end(), url.begin(),
                               [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    return isSecure ? "https" : "http,https";
}

CurlTransport::CurlTransport()
{
    static std::once_flag initialised;
    // Global set-up must happen once per process, before any worker uses libcurl.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { run(); });
}

CurlTransport::~CurlTransport()
{
    {
        // Setting the flag under the mutex keeps it from falling between the worker's test and its
        // wait, where the wake-up would be lost.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A thread cannot join itself, so the transport must not be destroyed from within a
    // completion.
    worker_.join();
}

void CurlTransport::start(const Request& request, Completion done)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(Job{request, std::move(done)});
    }
    wake_.notify_one();
}

void CurlTransport::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_.load() || !jobs_.empty(); });
            // Checked before the queue, so jobs still waiting are dropped without their
            // completions being called.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs outside the lock, so start does not wait for a transfer.
        Result result = perform(job.request);
        if (stopping_) return;
        // Completions run on the worker thread, and the next job waits until this one returns.
        job.done(std::move(result));
    }
}

HttpTransport::Result CurlTransport::perform(const Request& request) const
{
    std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy) return failure("cannot start a transfer");
    Transfer transfer(request, &stopping_);
    char errorText[CURL_ERROR_SIZE] = "";
    configure(easy.get(), request, transfer, errorText);

    CURLcode code = curl_easy_perform(easy.get());
    // Only transport errors fail here; a 404 still completes, with its status and body. Body bytes
    // kept before a failure are discarded.
    if (code != CURLE_OK) return failure(describe(easy.get(), code, transfer, errorText));
    Result result;
    result.complete = true;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
    // Empty when the request has a sink, which was already given the bytes.
    result.body = std::move(transfer.body);
    return result;
}

void CurlTransport::setTrustedCertificates(const std::string& pem)
{
    std::lock_guard<std::mutex> lock(trustMutex);
    trustedPem = pem;
}

std::unique_ptr<HttpTransport> HttpTransport::createDefault() { return std::make_unique<CurlTransport>(); }

} // namespace engine
