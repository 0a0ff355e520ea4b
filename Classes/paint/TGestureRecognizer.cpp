/*
 * Holds what concrete recognisers share: settings, last ids and the handler that gestures are
 * delivered to. A subclass numbers a new gesture with nextID() from the last id of its kind, fills
 * it in and passes it to the matching fire method. That method records the id, so the following
 * gesture counts on from it.
 */
#include "paint/TGestureRecognizer.h"

#include "paint/TGestureHandler.h"
#include "paint/TGestureLongPress.h"
#include "paint/TGesturePan.h"
#include "paint/TGesturePinch.h"
#include "paint/TGestureRotation.h"
#include "paint/TGestureSwipe.h"
#include "paint/TGestureTap.h"

#include <climits>

bool TGestureRecognizer::init()
{
    tapEnabled_ = true;
    doubleTapEnabled_ = true;
    longPressEnabled_ = true;
    panEnabled_ = true;
    pinchEnabled_ = true;
    rotationEnabled_ = true;
    swipeEnabled_ = true;
    tapFingerMoveTolerance_ = engine::Vec2(10, 10);
    tapThreshold_ = 1.0f;
    doubleTapInterval_ = 0.3f;
    longPressThreshold_ = 1.0f;
    tapRequiresDoubleTapRecognitionToFail_ = true;
    rotationFingersDistanceChangeTolerance_ = 0.5f;
    pinchFingersDistanceChangeTolerance_ = 0.1f;
    swipeThreshold_ = 0.3f;
    lastTapID_ = -1;
    lastLongPressID_ = -1;
    lastPanID_ = -1;
    lastPinchID_ = -1;
    lastRotationID_ = -1;
    lastSwipeID_ = -1;
    // This clears the handler too, so one set before init() is forgotten and has to be set again.
    gestureHandler_ = nullptr;
    return true;
}

int TGestureRecognizer::nextID(int lastID)
{
    // Testing for INT_MAX before adding avoids signed overflow, which is undefined: -1 gives 0, 0
    // gives 1 and INT_MAX starts again at 0.
    if (lastID < 0 || lastID == INT_MAX) return 0;
    return lastID + 1;
}

void TGestureRecognizer::fireTapEvent(TGestureTap* gesture)
{
    // Storing the id before the call lets a handler that reads getLastTapID() see this tap, and
    // numbering advances even without a handler.
    lastTapID_ = gesture->getID();
    if (gestureHandler_) gestureHandler_->onGestureTap(gesture);
}

void TGestureRecognizer::fireLongPressEvent(TGestureLongPress* gesture)
{
    lastLongPressID_ = gesture->getID();
    if (gestureHandler_) gestureHandler_->onGestureLongPress(gesture);
}

void TGestureRecognizer::firePanEvent(TGesturePan* gesture)
{
    lastPanID_ = gesture->getID();
    if (gestureHandler_) gestureHandler_->onGesturePan(gesture);
}

void TGestureRecognizer::firePinchEvent(TGesturePinch* gesture)
{
    lastPinchID_ = gesture->getID();
    if (gestureHandler_) gestureHandler_->onGesturePinch(gesture);
}

void TGestureRecognizer::fireRotationEvent(TGestureRotation* gesture)
{
    lastRotationID_ = gesture->getID();
    if (gestureHandler_) gestureHandler_->onGestureRotation(gesture);
}

void TGestureRecognizer::fireSwipeEvent(TGestureSwipe* gesture)
{
    lastSwipeID_ = gesture->getID();
    if (gestureHandler_) gestureHandler_->onGestureSwipe(gesture);
}
