#pragma once

#include <string>
#include <vector>

namespace engine::testing {

// Test hook that keeps every log line in memory while capturing is on (off at start).
class LogCapture {
public:
    // Starts keeping lines; lines kept before stay until clear().
    static void start();
    static void stop();
    static bool isCapturing();
    // The lines kept so far, oldest first.
    static std::vector<std::string> lines();
    // True when some kept line contains `text`.
    static bool contains(const std::string& text);
    static void clear();
};

} // namespace engine::testing
