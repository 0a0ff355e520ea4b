#pragma once

#include <functional>
#include <string>

namespace engine {

// The headless audio engine: it keeps the sounds the game starts (state, clock, volume, loop)
// without decoding or output, and records every call for tests and the host's trace.
// Invariants: ids start at 100, increase and are never reused, so none is INVALID_AUDIO_ID; a
// sound is known from its play until it is stopped or, not looping, reaches its duration.
// Main thread only.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    // Durations and times of unknown sounds.
    static constexpr float TIME_UNKNOWN = -1.0f;

    // ERROR: the id is not known (never given, stopped or finished).
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

    // Starts a sound; INVALID_AUDIO_ID (and the log line "missing asset: <path>") when the file
    // is not found through the search paths. The volume is clamped to [0, 1].
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    // Forgets the sound; the invalid or an unknown id does nothing.
    static void stop(int id);
    static void stopAll();
    static void pause(int id);
    static void resume(int id);
    // Pauses every playing sound; resumeAll resumes every paused one.
    static void pauseAll();
    static void resumeAll();

    static AudioState getState(int id);
    // Seconds: the sound's length while it is known, TIME_UNKNOWN after.
    static float getDuration(int id);
    // Seconds into the sound (into the current round for a looping one); TIME_UNKNOWN when unknown.
    static float getCurrentTime(int id);
    static void setVolume(int id, float volume);
    // The volume, or -1 for an unknown id.
    static float getVolume(int id);
    static void setLoop(int id, bool loop);
    static bool isLoop(int id);

    // Keeps a preload record and calls `callback` at the next frame: true, or false for a
    // missing file (which also logs "missing asset: <path>").
    static void preload(const std::string& path);
    static void preload(const std::string& path, std::function<void(bool)> callback);
    // Drops preload records; playing sounds go on.
    static void uncache(const std::string& path);
    static void uncacheAll();

    // Advances every playing sound by `dt` unscaled seconds; the director calls it each frame.
    static void advance(float dt);
};

} // namespace engine
