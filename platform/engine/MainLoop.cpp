#include "engine/MainLoop.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

// Functions in posting order, guarded by the mutex. Built on first use, so a post from a static
// initialiser elsewhere is never lost.
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> functions;
};

Queue& queue()
{
    static Queue instance;
    return instance;
}

// Takes every queued function out of the queue.
std::vector<std::function<void()>> takeAll()
{
    std::vector<std::function<void()>> taken;
    std::lock_guard<std::mutex> lock(queue().mutex);
    taken.swap(queue().functions);
    return taken;
}

} // namespace

void MainLoop::post(std::function<void()> function)
{
    if (!function) {
        return;
    }
    std::lock_guard<std::mutex> lock(queue().mutex);
    queue().functions.push_back(std::move(function));
}

void MainLoop::runPending()
{
    for (auto& function : takeAll()) {
        function();
    }
}

size_t MainLoop::pendingCount()
{
    std::lock_guard<std::mutex> lock(queue().mutex);
    return queue().functions.size();
}

void MainLoop::clear()
{
    // The dropped functions are destroyed outside the lock, so their captures may post.
    takeAll();
}

} // namespace engine
