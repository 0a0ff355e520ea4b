/*
 * Formats printf-style messages into single lines and hands them to the LogSink, which does the
 * delivery.
 */
#include "engine/Log.h"

#include "LogSink.h"

#include <cstdio>

namespace engine {

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vlog(format, args);
    va_end(args);
}

void vlog(const char* format, va_list args)
{
    if (format == nullptr) {
        return;
    }
    va_list sizing;
    // The sizing pass consumes its argument list, so it runs on a copy and leaves args for the
    // real pass.
    va_copy(sizing, args);
    int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length < 0) {
        // An encoding error in the arguments: keep the raw format so the line is not lost.
        LogSink::instance().write(format);
        return;
    }
    // One extra byte holds the terminator vsnprintf writes; the resize removes it.
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<size_t>(length));
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    LogSink::instance().write(line);
}

void setLogObserver(LogObserver observer) { LogSink::instance().setObserver(std::move(observer)); }

} // namespace engine
