/*
 * Turns elapsed time into progress from 0 to 1 and hands it to update on each step.
 */
#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

ActionInterval::ActionInterval(float duration) : duration_(std::max(0.0f, duration)) {}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt)
{
    firstTick_ = false;
    elapsed_ += dt;
    update(progress());
}

// The first-tick flag keeps even a zero-length action from being done before its first step, which
// then reports progress 1.
bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ + kFinishTolerance >= duration_; }

float ActionInterval::progress() const
{
    if (isDone()) return 1;
    if (duration_ <= 0) return 0;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

} // namespace engine
