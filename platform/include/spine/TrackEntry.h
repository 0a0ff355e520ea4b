#pragma once

#include <string>

namespace skeleton {

// One animation placed on a skeleton track: what plays, how it repeats, and how far it has got.
// Invariants: `time` >= 0 and counts from the moment the entry started (0 while it waits in a
// queue); `completions` counts finished passes (at most 1 for an entry that does not loop) and
// stops at INT_MAX.
struct TrackEntry {
    std::string animation;
    bool loop = false;
    // Seconds after the previous entry started; <= 0 means when the previous one completes.
    float delay = 0;
    // Length of one pass in seconds.
    float duration = 0;
    // Seconds played, in the skeleton's scaled time.
    double time = 0;
    int completions = 0;
};

} // namespace skeleton
