#pragma once

#include <functional>

namespace engine {
class Node;
}

// The one way out of a round scene (the puzzle modes and the rides). Exactly one scene change
// follows any mix of home, next, play again and a vehicle pick, and home is never undone:
// - next, play again and a pick exclude each other: the first takes the exit (beginStep) and may
//   wait before its scene change (a delay, an interstitial, the continuation after it: later);
// - home takes the exit while nothing has changed the scene yet, cancelling whatever waits;
// - once a scene change has been made (leave, or home) no other is made.
// States: open (nothing started), waiting (a step holds the exit), left (a change was made);
// home goes from open or waiting straight to left.
class RoundExit {
public:
    // `owner` runs the delayed steps; the exit lives as long as the owner (it is its member).
    explicit RoundExit(engine::Node* owner);

    // True while nothing has started: the end controls and an in-place play again may act.
    bool isOpen() const { return state_ == State::OPEN; }
    // True once a scene change has been made.
    bool hasLeft() const { return state_ == State::LEFT; }
    // Next, play again or a pick: true, the step now holding the exit, only while it is open; a
    // `guarded` step also needs the click guard free and raises it.
    bool beginStep(bool guarded);
    // Runs `step` on the owner `seconds` from now, in scaled time, unless the scene has been left
    // by then; home cancels it. Nothing is scheduled once the scene has been left.
    void later(float seconds, std::function<void()> step);
    // The scene change of a step, from an open or waiting exit: true once, false once any change
    // (home's included) has been made.
    bool leave();
    // Home: true unless a change has been made; from an open exit only while the click guard is
    // free. Raises the guard and cancels every delayed step.
    bool takeHome();

private:
    enum class State { OPEN, WAITING, LEFT };

    engine::Node* owner_;
    State state_ = State::OPEN;
};
