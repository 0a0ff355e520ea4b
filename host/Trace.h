#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
class Node;
}

class TraceLine;

// The host's trace: one JSON object a line for every scene change, sound, request, bridge call,
// analytics call, settings write, log line and ad event, stamped with the virtual time. It
// installs itself as the observer of each stand-in; lines may come from other threads.
class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Opens (replacing) the file and installs the observers; false when it cannot be opened.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    // The class the game gave a node: a plain engine scene is named after its first child.
    static std::string className(const engine::Node* node);

private:
    void install();
    void uninstall();
    void write(TraceLine& line);

    std::FILE* file_ = nullptr;
    std::mutex mutex_;
};
