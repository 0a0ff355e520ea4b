/*
 * Lets tests queue, count and drop the scripted values held in the shared RandomState, taking its
 * mutex for each step.
 */
#include "engine/testing/RandomScript.h"

#include "RandomState.h"

namespace engine::testing {

void RandomScript::queue(const std::vector<int>& values)
{
    RandomState& state = RandomState::instance();
    std::lock_guard<std::mutex> lock(state.mutex);
    // New values go behind those still queued, so several calls build one sequence.
    state.scripted.insert(state.scripted.end(), values.begin(), values.end());
}

void RandomScript::clear()
{
    RandomState& state = RandomState::instance();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.scripted.clear();
}

size_t RandomScript::pending()
{
    RandomState& state = RandomState::instance();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.scripted.size();
}

} // namespace engine::testing
