#pragma once

#include <deque>
#include <mutex>

namespace engine {

// Scripted rand() values shared by Random and its test hook. Guarded by the mutex.
struct RandomState {
    static RandomState& instance();

    std::mutex mutex;
    std::deque<int> scripted;
};

} // namespace engine
