/*
 * Moves one track through time. advance() splits its seconds at the moments queued entries fall
 * due, plays each span on the current entry and carries the rest over, so one long step can pass
 * through several entries. Completions are derived from the elapsed time of the current entry.
 */
#include "AnimationTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skeleton {

namespace {

// Frame times summed in floating point land a hair off exact boundaries; this much early counts
// as on time.
constexpr double kEpsilon = 1e-6;

// Pass counts stop here: a tiny duration over a long time has more passes than an int holds.
constexpr int kMaxPasses = std::numeric_limits<int>::max();

} // namespace

void AnimationTrack::set(const TrackEntry& entry)
{
    current_ = entry;
    current_->time = 0;
    current_->completions = 0;
    queue_.clear();
    idle_ = 0;
}

void AnimationTrack::add(const TrackEntry& entry)
{
    // With others already waiting, even an entry without delay lines up behind them.
    bool idle = !current_ && queue_.empty();
    if (idle && entry.delay <= 0) {
        set(entry);
        return;
    }
    if (idle) idle_ = 0;
    queue_.push_back(entry);
}

void AnimationTrack::clear()
{
    current_.reset();
    queue_.clear();
    idle_ = 0;
}

void AnimationTrack::advance(double seconds)
{
    double left = seconds;
    while (true) {
        if (!current_) {
            if (!startWaiting(left)) return;
            continue;
        }
        double untilNext = untilNextStarts();
        bool due = untilNext <= left + kEpsilon;
        // With 0.5 s until the next entry and 0.7 s left, 0.5 s is played here and 0.2 s goes to
        // the next one. min() matters when the tolerance makes an entry due just after the step
        // ends.
        double span = due ? std::min(untilNext, left) : left;
        play(span);
        left = std::max(0.0, left - span);
        if (!due) return;
        // Each round returns or takes an entry off the queue, so zero-length entries cannot keep
        // the loop running.
        startNext();
    }
}

bool AnimationTrack::startWaiting(double& left)
{
    if (queue_.empty()) return false;
    // A delay of 1 s with 0.25 s already waited leaves 0.75 s.
    double wait = std::max(0.0, static_cast<double>(queue_.front().delay) - idle_);
    if (wait > left + kEpsilon) {
        idle_ += left;
        left = 0;
        return false;
    }
    left = std::max(0.0, left - wait);
    startNext();
    return true;
}

double AnimationTrack::untilNextStarts() const
{
    if (queue_.empty()) return std::numeric_limits<double>::infinity();
    float delay = queue_.front().delay;
    // Measured from the current entry's start, so it may cut that entry short or come after its
    // end.
    if (delay > 0) return std::max(0.0, delay - current_->time);
    return untilCurrentCompletes();
}

double AnimationTrack::untilCurrentCompletes() const
{
    const TrackEntry& entry = *current_;
    if (entry.duration <= 0) return 0;
    if (!entry.loop) return std::max(0.0, entry.duration - entry.time);
    // Finds the end of the running pass: duration 0.5 at time 1.2 has 2 full passes, so the next
    // ends at 1.5, in 0.3 s.
    double passes = std::floor((entry.time + kEpsilon) / entry.duration);
    return std::max(0.0, (passes + 1) * entry.duration - entry.time);
}

void AnimationTrack::play(double seconds)
{
    TrackEntry& entry = *current_;
    entry.time += seconds;
    int finished = 0;
    if (entry.duration <= 0 || !entry.loop) {
        // Zero-length entries count once even when looping, which also avoids dividing by zero
        // below.
        finished = entry.time + kEpsilon >= entry.duration ? 1 : 0;
    } else {
        double passes = std::floor((entry.time + kEpsilon) / entry.duration);
        finished = passes < kMaxPasses ? static_cast<int>(passes) : kMaxPasses;
    }
    // `finished` is a total since the entry started, so only the difference is added and a held
    // entry is not counted again.
    if (finished > entry.completions) {
        int added = finished - entry.completions;
        // Compares before adding, so the sum cannot overflow.
        completions_ = completions_ < kMaxPasses - added ? completions_ + added : kMaxPasses;
        entry.completions = finished;
    }
}

void AnimationTrack::startNext()
{
    current_ = queue_.front();
    current_->time = 0;
    current_->completions = 0;
    queue_.pop_front();
    idle_ = 0;
}

} // namespace skeleton
