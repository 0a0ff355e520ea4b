#pragma once

class TGestureLongPress;
class TGesturePan;
class TGesturePinch;
class TGestureRotation;
class TGestureSwipe;
class TGestureTap;

// Receives the gestures of a TGestureRecognizer. Every callback does nothing by default; the
// returned value is not used by the recogniser.
class TGestureHandler {
public:
    virtual ~TGestureHandler() = default;

    virtual bool onGestureTap(TGestureTap*) { return false; }
    virtual bool onGestureLongPress(TGestureLongPress*) { return false; }
    virtual bool onGesturePan(TGesturePan*) { return false; }
    virtual bool onGesturePinch(TGesturePinch*) { return false; }
    virtual bool onGestureRotation(TGestureRotation*) { return false; }
    virtual bool onGestureSwipe(TGestureSwipe*) { return false; }
};
