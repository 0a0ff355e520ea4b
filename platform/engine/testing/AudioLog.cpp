/*
 * Gives tests access to the single AudioRegistry: the recorded calls, states by id and preloaded
 * names to read, and the durations, missing paths and observer to set. As all of it is shared,
 * settings made by one test are still there for the next unless undone.
 */
#include "engine/testing/AudioLog.h"

#include "AudioRegistry.h"

#include <utility>

namespace engine::testing {

namespace {
AudioRegistry& registry() { return AudioRegistry::instance(); }
} // namespace

// Refers to the live log, whereas plays() and preloaded() return copies.
const std::vector<AudioCall>& AudioLog::calls() { return registry().calls; }

std::vector<AudioCall> AudioLog::plays()
{
    std::vector<AudioCall> plays;
    for (const AudioCall& call : registry().calls)
        if (call.op == "play") plays.push_back(call);
    return plays;
}

std::string AudioLog::finalState(int id)
{
    auto it = registry().states.find(id);
    // An id without a state gives "".
    return it == registry().states.end() ? std::string() : it->second;
}

std::vector<std::string> AudioLog::preloaded() { return registry().preloaded; }

void AudioLog::setDuration(const std::string& path, float seconds) { registry().durationTable[path] = seconds; }

void AudioLog::setMissing(const std::string& path, bool missing)
{
    if (missing)
        registry().missing.insert(path);
    else
        registry().missing.erase(path);
}

void AudioLog::setObserver(Observer observer) { registry().observer = std::move(observer); }

void AudioLog::reset() { registry().reset(); }

} // namespace engine::testing
