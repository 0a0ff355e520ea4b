#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <functional>
#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace engine::ui {

class ScrollView;

// A node that takes part in touch handling as a control. While enabled and touch enabled it
// owns exactly one swallowing single-touch listener bound to itself and claims a touch that
// begins in its content rect (edges in) when it and all its ancestors are visible and every
// clipping ancestor contains the point; opacity does not matter. It follows one touch at a time.
// The touch also feeds the nearest scroll view above it (when that one takes touches): moving
// more than kHandOverDistance from the start hands the touch to the scroll view, and the widget
// then reports CANCELED and hears no more of it.
// Defaults: anchor (0.5, 0.5), cascading opacity and colour on, enabled, touch off, swallowing,
// propagating to the scroll container.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where a picture comes from: a file (LOCAL) or a sprite frame of a loaded sheet (PLIST).
    enum class TextureResType { LOCAL, PLIST };
    using ccWidgetTouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    // Points a touch may move from its start before a scroll container takes it over.
    static constexpr float kHandOverDistance = 10;

    static Widget* create();

    // A disabled widget claims nothing (its touch listener stays registered).
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // On registers the widget's touch listener, off removes it.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Whether a claimed touch stops there (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether claimed touches also feed the nearest scroll view above (on by default).
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }
    // Replaces the touch callback; an empty function removes it.
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { touchCallback_ = callback; }
    // True while a claimed touch is down inside the hit area.
    bool isHighlighted() const { return highlighted_; }

    // The world point lies in the content rect in node space (edges in). An empty rect or a
    // collapsed transform (scale 0) takes nothing.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Every clipping ancestor's clip rectangle holds the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The widget would claim a touch beginning at the world point.
    bool canClaimTouch(const Vec2& worldPoint) const;

    // The widget's touch listener callbacks.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // The scroll container took over the claimed touch: the widget drops it and reports
    // CANCELED.
    void cancelTouchByContainer();

    void onEnter() override;
    // A widget that leaves the running tree loses its claimed touch.
    void onExit() override;
    std::string getDescription() const override { return "Widget"; }

    Widget();
    ~Widget() override;

protected:
    // A claimed touch was lifted inside the hit area; reports ENDED.
    virtual void releaseUpEvent();
    // The touch callback, if any, with this widget as sender.
    void fireTouchEvent(TouchEventType type);
    // The nearest scroll view above that takes this widget's touches, or nullptr.
    virtual ScrollView* getScrollContainer() const;
    // The world point is inside the hit area (content rect and clipping ancestors).
    bool isInHitArea(const Vec2& worldPoint) const;

private:
    void registerTouchListener();
    void removeTouchListener();

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool highlighted_ = false;
    // Id of the claimed touch; kNoTouch when none.
    static constexpr int kNoTouch = -1;
    int touchId_ = kNoTouch;
    // The claimed touch went to the scroll container.
    bool handedOver_ = false;
    // Created with the first touch enabling; registered exactly while touch is enabled (and the
    // widget not cleaned up).
    RefPtr<EventListenerTouchOneByOne> listener_;
    ccWidgetTouchCallback touchCallback_;
};

} // namespace engine::ui
