#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// Writes one log line, printf-style, of any length. A single trailing newline is stripped; one
// call is always one line, even when the text holds more newlines. Safe from any thread. With
// WHEELIE_LOG_ECHO=1 in the environment each line is also written to stderr.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void vlog(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// Called with every line after it is logged, on the logging thread (the host's trace). An empty
// function removes the observer.
using LogObserver = std::function<void(const std::string& line)>;
void setLogObserver(LogObserver observer);

} // namespace engine
