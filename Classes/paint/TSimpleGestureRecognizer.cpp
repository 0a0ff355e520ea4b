/*
 * Follows up to two fingers from touch-down to lift and decides which gestures their positions and
 * timing make. The first finger drives taps, long presses, pans and swipes; once both fingers have
 * moved, their start and current points give pinches and rotations. Moves fire their gestures at
 * once, while a lift chooses between tap and swipe. Long presses and held-back single taps wait
 * for scheduler one-shots, which test flags such as longPressArmed_ and tapPending_ when they run,
 * because a lift does not cancel the timers.
 */
#include "paint/TSimpleGestureRecognizer.h"

#include "paint/TGestureLongPress.h"
#include "paint/TGesturePan.h"
#include "paint/TGesturePinch.h"
#include "paint/TGestureRotation.h"
#include "paint/TGestureSwipe.h"
#include "paint/TGestureTap.h"

#include "engine/Clock.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

#include <cmath>
#include <cstdint>

namespace {

// Degrees per radian.
constexpr float kDegreesPerRadian = 57.29578f;
// Squared distance (points^2) below which two taps are at the same place: 20 points.
constexpr float kDoubleTapDistanceSquared = 400;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

engine::Vec2 midpoint(const engine::Vec2& a, const engine::Vec2& b) { return (a + b) * 0.5f; }

// Signed angle in radians turning `from` onto `to`, counter-clockwise positive.
float signedAngle(const engine::Vec2& from, const engine::Vec2& to)
{
    engine::Vec2 u = from.getNormalized();
    engine::Vec2 v = to.getNormalized();
    // For unit vectors the cross product is the sine and the dot product the cosine, so atan2
    // keeps the turn's direction: (1, 0) onto (0, 1) gives atan2(1, 0), about 1.571.
    return std::atan2(u.x * v.y - u.y * v.x, u.dot(v));
}

} // namespace

bool TSimpleGestureRecognizer::Finger::matches(const engine::Touch* other) const
{
    // A null on either side matches nothing, so the touch handlers ignore a null touch before they
    // would read its location.
    return touch && other && touch->getId() == other->getId();
}

void TSimpleGestureRecognizer::Finger::track(engine::Touch* other)
{
    touch = other;
    start = previous = current = other->getLocation();
    moved = false;
}

void TSimpleGestureRecognizer::Finger::moveTo(const engine::Vec2& location)
{
    moved = true;
    previous = current;
    current = location;
}

TSimpleGestureRecognizer* TSimpleGestureRecognizer::create()
{
    return engine::createWithInit<TSimpleGestureRecognizer>();
}

TSimpleGestureRecognizer::TSimpleGestureRecognizer()
{
    // The one-shots are scheduled with a null target, so the key alone keeps two recognisers'
    // timers apart; the object's address makes it differ.
    std::string self = std::to_string(reinterpret_cast<std::uintptr_t>(this));
    longPressKey_ = "TSimpleGestureRecognizer.longPress." + self;
    tapKey_ = "TSimpleGestureRecognizer.tap." + self;
}

TSimpleGestureRecognizer::~TSimpleGestureRecognizer()
{
    // The director may already be gone when the process or a test run ends.
    engine::Director* director = engine::Director::getInstanceIfExists();
    if (!director) return;
    // Both callbacks capture a bare `this`, so neither may stay scheduled once the object is gone.
    director->getScheduler()->unschedule(longPressKey_, nullptr);
    director->getScheduler()->unschedule(tapKey_, nullptr);
}

bool TSimpleGestureRecognizer::init()
{
    if (!TGestureRecognizer::init()) return false;
    releaseTracking();
    return true;
}

void TSimpleGestureRecognizer::releaseTracking()
{
    first_.touch.reset();
    second_.touch.reset();
    pan_.reset();
    dropTwoFingerGestures();
}

double TSimpleGestureRecognizer::now()
{
    engine::WallTime time = engine::Clock::now();
    return static_cast<double>(time.seconds) + static_cast<double>(time.microseconds) / 1000000.0;
}

bool TSimpleGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!touch) return false;
    if (first_.touch) {
        if (!second_.touch) second_.track(touch);
        return false;
    }
    first_.track(touch);
    touchDownTime_ = liftTime_ = now();
    tapCandidate_ = true;
    longPressArmed_ = false;
    // A second finger can still be down here if the first lifted before it and a new first has
    // just landed; no long press is timed then.
    if (getLongPressEnabled() && !second_.touch) armLongPress();
    return false;
}

void TSimpleGestureRecognizer::armLongPress()
{
    engine::Scheduler* timers = scheduler();
    // A lift leaves the old timer running. Without this, a touch at 0 s, lifted at 0.2 s and
    // followed by another at 0.5 s, could get its long press at 1 s, only half a second into the
    // new touch.
    timers->unschedule(longPressKey_, nullptr);
    timers->scheduleOnce([this](float) { checkLongPress(); }, nullptr, getLongPressThreshold(), longPressKey_);
    longPressArmed_ = true;
}

void TSimpleGestureRecognizer::checkLongPress()
{
    // Unlike a tap, a long press has no movement tolerance: a single move event sets moved and
    // rules it out.
    if (!longPressArmed_ || !first_.touch || first_.moved) return;
    engine::RefPtr<TGestureLongPress> press = TGestureLongPress::create();
    press->setID(nextID(getLastLongPressID()));
    press->setLocation(first_.start);
    press->setThreshold(getLongPressThreshold());
    fireLongPressEvent(press.get());
}

void TSimpleGestureRecognizer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (first_.matches(touch)) {
        first_.moveTo(touch->getLocation());
        engine::Vec2 step = first_.current - first_.previous;
        engine::Vec2 tolerance = getTapFingerMoveTolerance();
        bool tapsOn = getTapEnabled() || getDoubleTapEnabled();
        // The step is measured from the previous event, not from touch-down. With the default
        // tolerance of 10, one step of (12, 3) ends the tap, while several steps of (8, 0) do not.
        if (tapsOn && tapCandidate_ && (std::fabs(step.x) > tolerance.x || std::fabs(step.y) > tolerance.y))
            tapCandidate_ = false;
        if (getPanEnabled() && !second_.touch) {
            // One pan object serves the whole drag, so its firings share an id. A second finger
            // pauses the pan without dropping it, and it goes on under the same id once that
            // finger lifts.
            if (!pan_) {
                pan_ = TGesturePan::create();
                pan_->setID(nextID(getLastPanID()));
            }
            pan_->setLocation(first_.current);
            pan_->setTranslation(step);
            firePanEvent(pan_.get());
        }
    } else if (second_.matches(touch)) {
        second_.moveTo(touch->getLocation());
    } else {
        return;
    }
    if (first_.touch && second_.touch && first_.moved && second_.moved) recogniseTwoFingers();
}

void TSimpleGestureRecognizer::recogniseTwoFingers()
{
    float startDistance = first_.start.distance(second_.start);
    float currentDistance = first_.current.distance(second_.current);
    // Fingers on one spot give no ratio; a zero would make the scale infinite or NaN.
    if (startDistance <= 0 || currentDistance <= 0) return;
    // With a start distance of 100 and the default tolerances, 105 gives about 0.05 and allows
    // rotation only, 150 gives 0.33 and fires both gestures, and 300 gives 0.67 and fires a pinch
    // only.
    float change = std::fabs(startDistance / currentDistance - 1);
    if (getPinchEnabled() && change > getPinchFingersDistanceChangeTolerance())
        recognisePinch(startDistance, currentDistance);
    if (getRotationEnabled() && change < getRotationFingersDistanceChangeTolerance()) recogniseRotation();
}

void TSimpleGestureRecognizer::recognisePinch(float startDistance, float currentDistance)
{
    if (!pinch_) {
        pinch_ = TGesturePinch::create();
        pinch_->setID(nextID(getLastPinchID()));
        pinch_->setLocation(midpoint(first_.start, second_.start));
    }
    // The scale counts from touch-down, not from the last event: 100 points apart growing to 150
    // gives 1.5.
    pinch_->setScale(currentDistance / startDistance);
    firePinchEvent(pinch_.get());
}

void TSimpleGestureRecognizer::recogniseRotation()
{
    engine::Vec2 centre = rotation_ ? rotation_->getLocation() : midpoint(first_.start, second_.start);
    float a1 = signedAngle(first_.current - centre, first_.start - centre);
    float a2 = signedAngle(second_.current - centre, second_.start - centre);
    if (!rotation_) {
        rotation_ = TGestureRotation::create();
        rotation_->setID(nextID(getLastRotationID()));
        rotation_->setLocation(centre);
    }
    // The finger that turned further decides, and its sign is kept: -0.2 and 0.1 radians give
    // -0.2, about -11.5 degrees.
    float angle = std::fabs(a1) > std::fabs(a2) ? a1 : a2;
    rotation_->setRotation(angle * kDegreesPerRadian);
    fireRotationEvent(rotation_.get());
}

void TSimpleGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (first_.matches(touch)) {
        // With a second finger still down, this lift ends a two-finger gesture and counts as
        // neither tap nor swipe. The remaining finger stays second; the next touch-down becomes
        // the first.
        if (!second_.touch) firstFingerLifted(touch->getLocation());
        first_.touch.reset();
        pan_.reset();
        dropTwoFingerGestures();
    } else if (second_.matches(touch)) {
        second_.touch.reset();
        dropTwoFingerGestures();
    }
}

void TSimpleGestureRecognizer::onTouchCancelled(engine::Touch* touch, engine::Event*)
{
    if (first_.matches(touch)) {
        first_.touch.reset();
        longPressArmed_ = false;
        pan_.reset();
        dropTwoFingerGestures();
    } else if (second_.matches(touch)) {
        second_.touch.reset();
        dropTwoFingerGestures();
    }
}

void TSimpleGestureRecognizer::dropTwoFingerGestures()
{
    pinch_.reset();
    rotation_.reset();
}

void TSimpleGestureRecognizer::firstFingerLifted(const engine::Vec2& location)
{
    longPressArmed_ = false;
    first_.current = location;
    liftTime_ = now();
    double downTime = liftTime_ - touchDownTime_;
    // While a tap is still possible the lift goes to recogniseTap() alone, even if the press
    // proves too long for a tap. A swipe therefore needs a step beyond the tolerance, unless both
    // tap kinds are disabled.
    if ((getTapEnabled() || getDoubleTapEnabled()) && tapCandidate_) {
        recogniseTap();
        return;
    }
    if (!getSwipeEnabled() || downTime >= getSwipeThreshold()) return;
    engine::RefPtr<TGestureSwipe> swipe = TGestureSwipe::create();
    swipe->setID(nextID(getLastSwipeID()));
    swipe->setLocation(first_.start);
    swipe->setEndLocation(first_.current);
    swipe->setDuration(static_cast<float>(downTime));
    fireSwipeEvent(swipe.get());
}

void TSimpleGestureRecognizer::recogniseTap()
{
    // The held-back tap is taken out here and released when this goes out of scope.
    engine::RefPtr<TGestureTap> previous = std::move(pendingTap_);
    double previousTime = pendingTapTime_;
    if (liftTime_ - touchDownTime_ >= getTapThreshold()) return;

    engine::RefPtr<TGestureTap> tap = TGestureTap::create();
    tap->setID(nextID(getLastTapID()));
    tap->setNumClicks(1);
    tap->setLocation(first_.start);
    // The gap runs from the previous lift to this touch-down: lifted at 10.00 and down at 10.25 is
    // within the default 0.3 s. Start points (12, 15) apart give 369 and pass; (12, 16) gives
    // exactly 400 and does not.
    bool isDouble = previous && getDoubleTapEnabled() && touchDownTime_ - previousTime < getDoubleTapInterval() &&
                    (previous->getLocation() - first_.start).lengthSquared() < kDoubleTapDistanceSquared;

    if (isDouble) {
        // When single taps are not held back, the second touch reports its own tap before the
        // double tap, so from a fresh start the ids run 0, 1 and then 2 for the double.
        if (getTapEnabled() && !getTapRequiresDoubleTapRecognitionToFail()) fireTapEvent(tap.get());
        fireDoubleTap();
        return;
    }
    if (getTapEnabled()) {
        if (getDoubleTapEnabled() && getTapRequiresDoubleTapRecognitionToFail()) {
            scheduler()->scheduleOnce([this](float) { checkTap(); }, nullptr, getDoubleTapInterval(), tapKey_);
            tapPending_ = true;
        } else {
            tapPending_ = false;
            fireTapEvent(tap.get());
        }
    }
    if (!getDoubleTapEnabled()) return;
    // The tap is kept even if it has already fired, because the next touch is compared with it;
    // tapPending_ is false in that case, so checkTap() does not fire it again.
    pendingTap_ = tap;
    pendingTapTime_ = liftTime_;
}

void TSimpleGestureRecognizer::fireDoubleTap()
{
    tapPending_ = false;
    engine::RefPtr<TGestureTap> doubleTap = TGestureTap::create();
    // A held-back tap never recorded its id, so the double tap that replaces it takes the same
    // number: after a last id of 4, both are 5.
    doubleTap->setID(nextID(getLastTapID()));
    doubleTap->setLocation(first_.start);
    doubleTap->setNumClicks(2);
    fireTapEvent(doubleTap.get());
}

void TSimpleGestureRecognizer::checkTap()
{
    if (pendingTap_ && tapPending_) fireTapEvent(pendingTap_.get());
}
