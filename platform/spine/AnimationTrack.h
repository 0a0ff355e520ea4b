#pragma once

#include "spine/TrackEntry.h"

#include <deque>
#include <optional>

namespace skeleton {

// One track of a skeleton: the entry playing now and the entries queued after it. Time moves
// only through advance(). A queued entry starts `delay` s after the entry before it started, or
// when that one completes (delay <= 0); on an empty track the first queued entry waits `delay`
// s from the moment it was queued. A finished entry that does not loop stays current (holding
// its last pose) until another one starts.
class AnimationTrack {
public:
    // Makes `entry` the current one from now on and drops the queue.
    void set(const TrackEntry& entry);
    // Queues `entry`; on an idle track an entry with delay <= 0 starts at once.
    void add(const TrackEntry& entry);
    void clear();
    // Plays `seconds` (>= 0, already scaled), starting queued entries as they fall due.
    void advance(double seconds);

    const std::optional<TrackEntry>& current() const { return current_; }
    const std::deque<TrackEntry>& queue() const { return queue_; }
    // Passes completed on this track so far, by every entry that played on it.
    int completions() const { return completions_; }

private:
    // Starts the first queued entry on an idle track once its delay has passed; false while it
    // still waits (the whole of `left` was spent waiting).
    bool startWaiting(double& left);
    // Seconds until the first queued entry is due; infinity when the queue is empty.
    double untilNextStarts() const;
    double untilCurrentCompletes() const;
    void play(double seconds);
    void startNext();

    std::optional<TrackEntry> current_;
    std::deque<TrackEntry> queue_;
    // Seconds an idle track has waited for its first queued entry.
    double idle_ = 0;
    int completions_ = 0;
};

} // namespace skeleton
