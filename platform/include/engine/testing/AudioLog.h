#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// One recorded call of the audio engine, with its arguments as passed.
struct AudioCall {
    // "play", "stop", "stop-all", "pause", "resume", "pause-all", "resume-all", "set-volume",
    // "set-loop", "preload", "uncache" or "uncache-all".
    std::string op;
    // The director's frame count at the call.
    unsigned long frame = 0;
    // play, preload and uncache; empty otherwise.
    std::string path;
    // play and set-loop.
    bool loop = false;
    // play and set-volume, unclamped.
    float volume = 0;
    // play: the id returned (-1 for a missing file); per-sound calls: the id passed; else -1.
    int id = -1;
};

// Test and trace hooks of the audio engine: its call log, each id's last state, durations per
// path, paths to treat as missing and an observer of every call.
class AudioLog {
public:
    static const std::vector<AudioCall>& calls();
    // The "play" calls only, in order.
    static std::vector<AudioCall> plays();
    // "playing", "paused", "stopped" or "finished"; empty for an id never handed out.
    static std::string finalState(int id);
    // Preload records in order of first preload.
    static std::vector<std::string> preloaded();

    // Length of sounds at `path` (as passed to play) whose file has no MP3 frames.
    static void setDuration(const std::string& path, float seconds);
    // A missing path fails to play even when its file exists.
    static void setMissing(const std::string& path, bool missing = true);

    // Called with each call as it is recorded (the host's trace); an empty function removes it.
    using Observer = std::function<void(const AudioCall&)>;
    static void setObserver(Observer observer);

    // Back to the state at process start: no sounds, ids from 100, empty log, tables and
    // observer.
    static void reset();
};

} // namespace engine::testing
