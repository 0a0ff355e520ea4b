#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {
class Event;
class Node;
class Touch;
} // namespace engine

class TGestureHandler;
class TGestureLongPress;
class TGesturePan;
class TGesturePinch;
class TGestureRotation;
class TGestureSwipe;
class TGestureTap;

// Abstract gesture recogniser: the settings of every gesture kind, the last id fired of each
// kind and the handler the gestures go to. Its owner feeds it every touch it receives; a
// concrete recogniser turns them into gestures and fires them. Times are in seconds,
// distances in points. Invariant: a last id is -1 until the first gesture of its kind fires.
class TGestureRecognizer : public engine::Ref {
public:
    ~TGestureRecognizer() override = default;

    virtual bool getTapEnabled() const { return tapEnabled_; }
    virtual void setTapEnabled(bool enabled) { tapEnabled_ = enabled; }
    virtual bool getDoubleTapEnabled() const { return doubleTapEnabled_; }
    virtual void setDoubleTapEnabled(bool enabled) { doubleTapEnabled_ = enabled; }
    virtual bool getLongPressEnabled() const { return longPressEnabled_; }
    virtual void setLongPressEnabled(bool enabled) { longPressEnabled_ = enabled; }
    virtual bool getPanEnabled() const { return panEnabled_; }
    virtual void setPanEnabled(bool enabled) { panEnabled_ = enabled; }
    virtual bool getPinchEnabled() const { return pinchEnabled_; }
    virtual void setPinchEnabled(bool enabled) { pinchEnabled_ = enabled; }
    virtual bool getRotationEnabled() const { return rotationEnabled_; }
    virtual void setRotationEnabled(bool enabled) { rotationEnabled_ = enabled; }
    virtual bool getSwipeEnabled() const { return swipeEnabled_; }
    virtual void setSwipeEnabled(bool enabled) { swipeEnabled_ = enabled; }

    virtual engine::Vec2 getTapFingerMoveTolerance() const { return tapFingerMoveTolerance_; }
    virtual void setTapFingerMoveTolerance(const engine::Vec2& tolerance) { tapFingerMoveTolerance_ = tolerance; }
    virtual float getTapThreshold() const { return tapThreshold_; }
    virtual void setTapThreshold(float seconds) { tapThreshold_ = seconds; }
    virtual float getDoubleTapInterval() const { return doubleTapInterval_; }
    virtual void setDoubleTapInterval(float seconds) { doubleTapInterval_ = seconds; }
    virtual float getLongPressThreshold() const { return longPressThreshold_; }
    virtual void setLongPressThreshold(float seconds) { longPressThreshold_ = seconds; }
    virtual bool getTapRequiresDoubleTapRecognitionToFail() const { return tapRequiresDoubleTapRecognitionToFail_; }
    virtual void setTapRequiresDoubleTapRecognitionToFail(bool requires)
    {
        tapRequiresDoubleTapRecognitionToFail_ = requires;
    }
    virtual float getRotationFingersDistanceChangeTolerance() const { return rotationFingersDistanceChangeTolerance_; }
    virtual void setRotationFingersDistanceChangeTolerance(float tolerance)
    {
        rotationFingersDistanceChangeTolerance_ = tolerance;
    }
    virtual float getPinchFingersDistanceChangeTolerance() const { return pinchFingersDistanceChangeTolerance_; }
    virtual void setPinchFingersDistanceChangeTolerance(float tolerance)
    {
        pinchFingersDistanceChangeTolerance_ = tolerance;
    }
    virtual float getSwipeThreshold() const { return swipeThreshold_; }
    virtual void setSwipeThreshold(float seconds) { swipeThreshold_ = seconds; }

    virtual int getLastTapID() const { return lastTapID_; }
    virtual int getLastLongPressID() const { return lastLongPressID_; }
    virtual int getLastPanID() const { return lastPanID_; }
    virtual int getLastPinchID() const { return lastPinchID_; }
    virtual int getLastRotationID() const { return lastRotationID_; }
    virtual int getLastSwipeID() const { return lastSwipeID_; }

    virtual TGestureHandler* getGestureHandler() const { return gestureHandler_; }
    // The handler that receives the gestures; not owned, may be null (nothing is called).
    virtual void setGestureHandler(TGestureHandler* handler) { gestureHandler_ = handler; }

    // Restores every setting and last id to its start value; returns true.
    virtual bool init();

    // The owner's touches, every one of them. onTouchBegan never claims the touch (false).
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) = 0;
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event) = 0;
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event) = 0;
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event) = 0;

    // Each stores the gesture's id as the last id of its kind, then calls the handler.
    virtual void fireTapEvent(TGestureTap* gesture);
    virtual void fireLongPressEvent(TGestureLongPress* gesture);
    virtual void firePanEvent(TGesturePan* gesture);
    virtual void firePinchEvent(TGesturePinch* gesture);
    virtual void fireRotationEvent(TGestureRotation* gesture);
    virtual void fireSwipeEvent(TGestureSwipe* gesture);

protected:
    TGestureRecognizer() = default;

    // The id a new gesture of a kind gets after `lastID`: lastID + 1, or 0 when that would be
    // negative (the first gesture, or past the largest int).
    static int nextID(int lastID);

private:
    bool tapEnabled_ = true;
    bool doubleTapEnabled_ = true;
    bool longPressEnabled_ = true;
    bool panEnabled_ = true;
    bool pinchEnabled_ = true;
    bool rotationEnabled_ = true;
    bool swipeEnabled_ = true;
    // Largest |x| and |y| movement of one move event that still leaves a tap, in points.
    engine::Vec2 tapFingerMoveTolerance_{10, 10};
    // A finger must lift within this time to tap.
    float tapThreshold_ = 1.0f;
    // Longest time from a tap's lift to the next touch-down for a double tap.
    float doubleTapInterval_ = 0.3f;
    // Time a still finger must stay down for a long press.
    float longPressThreshold_ = 1.0f;
    // True: a single tap is held back until no double tap can follow.
    bool tapRequiresDoubleTapRecognitionToFail_ = true;
    // Rotation fires while |start distance / current distance - 1| is below this.
    float rotationFingersDistanceChangeTolerance_ = 0.5f;
    // Pinch fires while |start distance / current distance - 1| is above this.
    float pinchFingersDistanceChangeTolerance_ = 0.1f;
    // A finger must lift within this time to swipe.
    float swipeThreshold_ = 0.3f;
    int lastTapID_ = -1;
    int lastLongPressID_ = -1;
    int lastPanID_ = -1;
    int lastPinchID_ = -1;
    int lastRotationID_ = -1;
    int lastSwipeID_ = -1;
    TGestureHandler* gestureHandler_ = nullptr;
};
