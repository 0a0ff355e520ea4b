/*
 * Switches capturing in the shared LogSink on and off, and lets tests search the captured lines.
 */
#include "engine/testing/LogCapture.h"

#include "LogSink.h"

namespace engine::testing {

void LogCapture::start() { LogSink::instance().setCapturing(true); }

void LogCapture::stop() { LogSink::instance().setCapturing(false); }

bool LogCapture::isCapturing() { return LogSink::instance().isCapturing(); }

std::vector<std::string> LogCapture::lines() { return LogSink::instance().capturedLines(); }

bool LogCapture::contains(const std::string& text)
{
    // The match is a case-sensitive substring of one line, so text spread over two lines is not
    // found.
    for (const std::string& line : lines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void LogCapture::clear() { LogSink::instance().clearCaptured(); }

} // namespace engine::testing
