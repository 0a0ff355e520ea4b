#pragma once

#include "engine/testing/AudioLog.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Everything the headless audio engine knows: the live sounds by id, the id counter, the call
// log and each id's last state, preload records, test tables and cached file durations.
// Invariants: every live id is below nextId; ids are handed out once.
class AudioRegistry {
public:
    // One live sound.
    struct Sound {
        std::string path;
        bool loop = false;
        // 0..1.
        float volume = 1;
        // Seconds into the sound (into the current round when looping).
        double elapsed = 0;
        // Seconds, >= 0.
        double duration = 1;
        bool paused = false;
    };

    static AudioRegistry& instance();

    // The live sound with the id, or nullptr.
    Sound* find(int id);
    // Present: found through the search paths and not marked missing.
    bool isPresent(const std::string& path) const;
    // Seconds: from the file's MP3 frames, else the test table, else 1.
    double durationOf(const std::string& path);
    // Appends to the log, stamped with the frame, and tells the observer.
    void record(testing::AudioCall call);
    void setState(int id, const char* state) { states[id] = state; }
    void reset() { *this = AudioRegistry(); }

    // Ordered by id, so "all" operations run in play order.
    std::map<int, Sound> sounds;
    int nextId = 100;
    std::vector<testing::AudioCall> calls;
    // Id -> "playing", "paused", "stopped" or "finished".
    std::map<int, std::string> states;
    std::vector<std::string> preloaded;
    std::map<std::string, float> durationTable;
    std::set<std::string> missing;
    testing::AudioLog::Observer observer;

private:
    // Resolved file path -> seconds of MP3 frames, negative when the file has none.
    std::map<std::string, double> fileDurations_;
};

} // namespace engine
