#pragma once

#include "engine/Action.h"

namespace engine {

// An action that runs over a fixed duration and keeps its own clock. Each step adds its dt (the
// first step after the start counts in full) and calls update(t) with t = elapsed / duration,
// clamped to [0, 1], and exactly 1 on the finishing step; a zero duration finishes at its
// first step. Invariants: duration >= 0; elapsed is 0 after startWithTarget().
//
// To add a kind, derive and:
// - pass the duration to the constructor;
// - take start values in startWithTarget(), calling this base first;
// - apply the state for `t` in update(); `t` may lie outside [0, 1] under eases, so
//   extrapolate or clamp as the property needs, and never assert on it;
// - implement clone() (a new autoreleased copy with the same parameters) and getKind().
// Use the node's public setters only, so that outside changes and other actions stay in effect.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getDuration() const override { return duration_; }
    float getElapsed() const override { return static_cast<float>(elapsed_); }

protected:
    // Seconds: a clock within this much of a deadline counts as reaching it, so that frames of
    // 0.02 s end a 0.4 s action at its 20th frame despite float rounding.
    static constexpr double kFinishTolerance = 1e-5;

    // Negative durations are taken as 0.
    explicit ActionInterval(float duration);

    // The progress the clock gives: 1 once done, else elapsed / duration clamped to [0, 1].
    float progress() const;

    // Seconds, >= 0.
    float duration_;
    // Seconds stepped since the start. A repeat that carries a cycle's overflow may leave it a
    // hair below 0 (within kFinishTolerance), which progress() reads as 0.
    double elapsed_ = 0;
    // True from the start until the first step.
    bool firstTick_ = true;
};

} // namespace engine
