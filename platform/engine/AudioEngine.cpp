/*
 * Simulates sound playback by bookkeeping alone: play2d adds an entry to the shared AudioRegistry
 * and returns its id, and advance moves the clocks of the entries and drops those that reach their
 * end. Calls that play, control or cache sounds go to the registry's call log with their arguments
 * as passed, even when the id is not live or the asset is missing. The getters and advance log
 * nothing. Once a sound is stopped or finished, only its last state string remains, so the getters
 * treat its id as unknown.
 */
#include "engine/AudioEngine.h"

#include "AudioRegistry.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

// Slack on the end of a sound, so that a sum of float frame steps that should reach the
// duration exactly is not one frame late.
constexpr double kEndSlack = 1e-6;

AudioRegistry& registry() { return AudioRegistry::instance(); }

// NaN fails the comparison and becomes 0, as negative volumes do; 1.5 becomes 1.
float clampVolume(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0; }

// Logs one call with its arguments as passed.
void record(const char* op, int id = AudioEngine::INVALID_AUDIO_ID, const std::string& path = std::string(),
            bool loop = false, float volume = 0)
{
    testing::AudioCall call;
    call.op = op;
    call.id = id;
    call.path = path;
    call.loop = loop;
    call.volume = volume;
    registry().record(call);
}

// Pauses (or resumes) one sound when it is in the other state.
void setPaused(int id, bool paused)
{
    AudioRegistry::Sound* sound = registry().find(id);
    // An id that is not live is ignored, so the last state of a stopped or finished sound is not
    // overwritten.
    if (!sound || sound->paused == paused) return;
    sound->paused = paused;
    registry().setState(id, paused ? "paused" : "playing");
}

// Forgets a live sound, leaving `state` as its last one.
void forget(int id, const char* state)
{
    // The id must be a copy: stopAll passes the key of the very entry erased here.
    registry().sounds.erase(id);
    registry().setState(id, state);
}

} // namespace

int AudioEngine::play2d(const std::string& path, bool loop, float volume)
{
    AudioRegistry& r = registry();
    int id = INVALID_AUDIO_ID;
    if (r.isPresent(path)) {
        // A number is used up only when the asset is present: after 100, a failed play returns
        // INVALID_AUDIO_ID and the next good one gets 101.
        id = r.nextId++;
        AudioRegistry::Sound sound;
        sound.path = path;
        sound.loop = loop;
        sound.volume = clampVolume(volume);
        // Read once per play, so a later change to the duration table does not affect a live
        // sound.
        sound.duration = r.durationOf(path);
        r.sounds[id] = sound;
        r.setState(id, "playing");
    } else {
        log("missing asset: %s", path.c_str());
    }
    record("play", id, path, loop, volume);
    return id;
}

void AudioEngine::stop(int id)
{
    record("stop", id);
    if (registry().find(id)) forget(id, "stopped");
}

void AudioEngine::stopAll()
{
    record("stop-all");
    while (!registry().sounds.empty()) forget(registry().sounds.begin()->first, "stopped");
}

void AudioEngine::pause(int id)
{
    record("pause", id);
    setPaused(id, true);
}

void AudioEngine::resume(int id)
{
    record("resume", id);
    setPaused(id, false);
}

void AudioEngine::pauseAll()
{
    record("pause-all");
    // setPaused removes nothing from the map, so the loop stays valid.
    for (auto& entry : registry().sounds) setPaused(entry.first, true);
}

void AudioEngine::resumeAll()
{
    record("resume-all");
    for (auto& entry : registry().sounds) setPaused(entry.first, false);
}

AudioEngine::AudioState AudioEngine::getState(int id)
{
    AudioRegistry::Sound* sound = registry().find(id);
    if (!sound) return AudioState::ERROR;
    return sound->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

float AudioEngine::getDuration(int id)
{
    AudioRegistry::Sound* sound = registry().find(id);
    return sound ? static_cast<float>(sound->duration) : TIME_UNKNOWN;
}

float AudioEngine::getCurrentTime(int id)
{
    AudioRegistry::Sound* sound = registry().find(id);
    return sound ? static_cast<float>(sound->elapsed) : TIME_UNKNOWN;
}

void AudioEngine::setVolume(int id, float volume)
{
    record("set-volume", id, std::string(), false, volume);
    if (AudioRegistry::Sound* sound = registry().find(id)) sound->volume = clampVolume(volume);
}

float AudioEngine::getVolume(int id)
{
    AudioRegistry::Sound* sound = registry().find(id);
    // -1 lies outside the clamped range, which tells an unknown id from a muted sound.
    return sound ? sound->volume : -1;
}

void AudioEngine::setLoop(int id, bool loop)
{
    record("set-loop", id, std::string(), loop);
    if (AudioRegistry::Sound* sound = registry().find(id)) sound->loop = loop;
}

bool AudioEngine::isLoop(int id)
{
    AudioRegistry::Sound* sound = registry().find(id);
    return sound && sound->loop;
}

void AudioEngine::preload(const std::string& path) { preload(path, nullptr); }

void AudioEngine::preload(const std::string& path, std::function<void(bool)> callback)
{
    AudioRegistry& r = registry();
    record("preload", INVALID_AUDIO_ID, path);
    bool present = r.isPresent(path);
    if (present) {
        r.durationOf(path);
        // Each path is kept once, in the order of first preload.
        if (std::find(r.preloaded.begin(), r.preloaded.end(), path) == r.preloaded.end()) r.preloaded.push_back(path);
    } else {
        log("missing asset: %s", path.c_str());
    }
    // The result is captured by value, and a missing asset is reported too, as false.
    if (callback) MainLoop::post([callback = std::move(callback), present] { callback(present); });
}

void AudioEngine::uncache(const std::string& path)
{
    AudioRegistry& r = registry();
    record("uncache", INVALID_AUDIO_ID, path);
    r.preloaded.erase(std::remove(r.preloaded.begin(), r.preloaded.end(), path), r.preloaded.end());
}

void AudioEngine::uncacheAll()
{
    record("uncache-all");
    registry().preloaded.clear();
}

void AudioEngine::advance(float dt)
{
    // Written as a negation so that NaN is refused as well; it would otherwise stay in elapsed for
    // good.
    if (!(dt > 0)) return;
    // Ids are collected first, because erasing an entry inside the loop would invalidate its
    // iterator.
    std::vector<int> finished;
    for (auto& entry : registry().sounds) {
        AudioRegistry::Sound& sound = entry.second;
        if (sound.paused) continue;
        sound.elapsed += dt;
        if (sound.elapsed + kEndSlack < sound.duration) continue;
        if (!sound.loop) {
            finished.push_back(entry.first);
            continue;
        }
        // The overshoot carries into the next round: with duration 2, an elapsed time of 5 becomes
        // 1. Zero duration is handled apart because fmod by zero gives NaN.
        sound.elapsed = sound.duration > 0 ? std::fmod(sound.elapsed, sound.duration) : 0;
    }
    for (int id : finished) forget(id, "finished");
}

} // namespace engine
