#pragma once

#include "paint/TGestureRecognizer.h"

#include "engine/RefPtr.h"
#include "engine/Touch.h"

#include <string>

// The recogniser of the colouring studio: tracks at most two touches (matched by touch id; a
// third is ignored) and turns them into taps, double taps, long presses, pans, pinches,
// rotations and swipes. It registers no listener: its owner feeds it. The delayed tap and
// long-press checks are one-shots of the engine scheduler; times are wall-clock seconds.
// Invariants: a pan, pinch or rotation gesture exists only from its first firing until a touch
// it was part of ends or is cancelled; a second touch is tracked only beside a first or after
// the first has lifted.
class TSimpleGestureRecognizer : public TGestureRecognizer {
public:
    static TSimpleGestureRecognizer* create();

    ~TSimpleGestureRecognizer() override;

    // The base settings, and no tracked touch or running pan, pinch or rotation.
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Stops tracking the touch and drops the pan, pinch and rotation it was part of; fires
    // nothing.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    TSimpleGestureRecognizer();

private:
    // One tracked finger; `touch` is retained while tracked and null otherwise.
    struct Finger {
        engine::RefPtr<engine::Touch> touch;
        engine::Vec2 start;
        engine::Vec2 previous;
        engine::Vec2 current;
        bool moved = false;

        bool matches(const engine::Touch* other) const;
        void track(engine::Touch* other);
        void moveTo(const engine::Vec2& location);
    };

    // Wall clock in seconds with microseconds.
    static double now();

    void armLongPress();
    void checkLongPress();
    void checkTap();
    void firstFingerLifted(const engine::Vec2& location);
    void recogniseTap();
    void fireDoubleTap();
    void recogniseTwoFingers();
    void recognisePinch(float startDistance, float currentDistance);
    void recogniseRotation();
    void dropTwoFingerGestures();
    void releaseTracking();

    Finger first_;
    // Wall-clock seconds when the first finger touched down and when it lifted.
    double touchDownTime_ = 0;
    double liftTime_ = 0;
    Finger second_;
    // The single tap held back while a double tap may still follow; null when none.
    engine::RefPtr<TGestureTap> pendingTap_;
    // The first finger may still be a tap: it has not moved too far in one event.
    bool tapCandidate_ = false;
    // Lift time of the pending tap, wall-clock seconds.
    double pendingTapTime_ = 0;
    // The held-back tap may still fire from the tap check.
    bool tapPending_ = false;
    bool longPressArmed_ = false;
    engine::RefPtr<TGesturePan> pan_;
    engine::RefPtr<TGesturePinch> pinch_;
    engine::RefPtr<TGestureRotation> rotation_;
    // Scheduler keys of this recogniser's one-shots (unique per instance).
    std::string longPressKey_;
    std::string tapKey_;
};
