#pragma once

#include "engine/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The one destination of log lines: the capture buffer, the observer and the stderr echo.
// Every member is guarded by the mutex; the observer runs outside it so it may log itself.
class LogSink {
public:
    static LogSink& instance();

    void write(const std::string& line);
    void setObserver(LogObserver observer);
    void setCapturing(bool capturing);
    bool isCapturing();
    std::vector<std::string> capturedLines();
    void clearCaptured();

private:
    LogSink();

    std::mutex mutex_;
    // Read once from WHEELIE_LOG_ECHO at creation.
    const bool echo_;
    bool capturing_ = false;
    std::vector<std::string> captured_;
    LogObserver observer_;
};

} // namespace engine
