/*
 * Passes each log line to stderr, the capture buffer and the observer, with one mutex around the
 * shared state.
 */
#include "LogSink.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool echoRequested()
{
    const char* echo = std::getenv("WHEELIE_LOG_ECHO");
    // Only the exact value "1" turns the echo on.
    return echo != nullptr && std::strcmp(echo, "1") == 0;
}

} // namespace

LogSink& LogSink::instance()
{
    // Never destroyed, so destructors of other statics may still log at exit.
    static LogSink* sink = new LogSink;
    return *sink;
}

LogSink::LogSink() : echo_(echoRequested()) {}

void LogSink::write(const std::string& line)
{
    LogObserver observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (echo_) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        if (capturing_) {
            captured_.push_back(line);
        }
        // write calls a copy, so a line already under way can still reach the old observer just
        // after setObserver has replaced it.
        observer = observer_;
    }
    if (observer) {
        observer(line);
    }
}

void LogSink::setObserver(LogObserver observer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

void LogSink::setCapturing(bool capturing)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Switching capture off keeps the lines gathered so far; clearCaptured drops them.
    capturing_ = capturing;
}

bool LogSink::isCapturing()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return capturing_;
}

std::vector<std::string> LogSink::capturedLines()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return captured_;
}

void LogSink::clearCaptured()
{
    std::lock_guard<std::mutex> lock(mutex_);
    captured_.clear();
}

} // namespace engine
