#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// The queue through which other threads hand work to the main thread. The director runs it at
// the start of every frame: everything posted before that moment runs, in posting order;
// functions posted while it runs wait for the next frame.
class MainLoop {
public:
    // Safe from any thread. An empty function is ignored.
    static void post(std::function<void()> function);
    // Main thread only.
    static void runPending();
    static size_t pendingCount();
    // Drops every pending function without running it (tests and shutdown).
    static void clear();
};

} // namespace engine
