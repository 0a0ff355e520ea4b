#include "engine/MainLoop.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

std::mutex queueMutex;
// Functions in posting order; guarded by queueMutex.
std::vector<std::function<void()>> queued;

} // namespace

void MainLoop::post(std::function<void()> function)
{
    if (!function) {
        return;
    }
    std::lock_guard<std::mutex> lock(queueMutex);
    queued.push_back(std::move(function));
}

void MainLoop::runPending()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        batch.swap(queued);
    }
    for (auto& function : batch) {
        function();
    }
}

size_t MainLoop::pendingCount()
{
    std::lock_guard<std::mutex> lock(queueMutex);
    return queued.size();
}

void MainLoop::clear()
{
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        dropped.swap(queued);
    }
}

} // namespace engine
