/*
 * Follows one touch at a time for a node and turns it into BEGAN, MOVED, ENDED and CANCELED
 * callbacks and a highlight. A listener registered with the dispatcher calls the touch methods;
 * onTouchBegan() claims the touch in touchId_, and the later phases ignore other touches. Each
 * phase goes to the enclosing ScrollView first, which may take the touch over by calling
 * cancelTouchByContainer(). After that the widget keeps passing the touch on but raises no further
 * callbacks for it.
 */
#include "engine/ui/Widget.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

Widget::Widget()
{
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

Widget::~Widget()
{
    // After the director has ended there is no dispatcher to leave, and none is made anew.
    if (listener_ && Director::getInstanceIfExists()) getEventDispatcher()->removeEventListener(listener_.get());
}

Widget* Widget::create() { return createWithInit<Widget>(); }

void Widget::setTouchEnabled(bool enabled)
{
    touchEnabled_ = enabled;
    if (enabled)
        registerTouchListener();
    else
        removeTouchListener();
}

void Widget::setSwallowTouches(bool swallow)
{
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::onEnter()
{
    Node::onEnter();
    // A removal with cleanup drops node listeners; a widget that comes back keeps taking touches.
    if (touchEnabled_) registerTouchListener();
}

void Widget::onExit()
{
    Node::onExit();
    // The touch is forgotten without a CANCELED callback.
    touchId_ = kNoTouch;
    highlighted_ = false;
}

void Widget::registerTouchListener()
{
    // The listener is made once and kept; disabling touches only takes it off the dispatcher.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        if (!listener_) return;
        listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    }
    listener_->setSwallowTouches(swallowTouches_);
    // Both setTouchEnabled() and onEnter() come here, so a listener still registered is not added
    // twice.
    if (!listener_->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::removeTouchListener()
{
    if (listener_) getEventDispatcher()->removeEventListener(listener_.get());
    touchId_ = kNoTouch;
    highlighted_ = false;
}

// --- hit testing --------------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const
{
    if (contentSize_.width <= 0 || contentSize_.height <= 0) return false;
    AffineTransform toWorld = getNodeToWorldTransform();
    // A transform that flattens the node, such as a scale of 0, has no inverse and can hold no
    // point.
    if (toWorld.determinant() == 0) return false;
    Vec2 local = toWorld.inverse().apply(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->getParent()) {
        Rect clip;
        // Clips are compared in world space, and each clipping ancestor must contain the point, so
        // a button scrolled out of view takes no touch.
        if (ancestor->getClipRectInTarget(ancestor->getNodeToWorldTransform(), clip) && !clip.containsPoint(worldPoint))
            return false;
    }
    return true;
}

bool Widget::isInHitArea(const Vec2& worldPoint) const
{
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

bool Widget::canClaimTouch(const Vec2& worldPoint) const
{
    if (!enabled_ || !touchEnabled_) return false;
    // A hidden ancestor hides the widget as well, so the whole chain must be visible.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return isInHitArea(worldPoint);
}

ScrollView* Widget::getScrollContainer() const
{
    if (!propagateTouchEvents_) return nullptr;
    for (Node* ancestor = parent_; ancestor; ancestor = ancestor->getParent()) {
        // The nearest scroll view decides: when its touches are off the search ends, and no outer
        // one is used.
        if (auto* scrollView = dynamic_cast<ScrollView*>(ancestor))
            return scrollView->isTouchEnabled() ? scrollView : nullptr;
    }
    return nullptr;
}

// --- touch phases -------------------------------------------------------------------------------

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    if (!canClaimTouch(touch->getLocation())) return false;
    touchId_ = touch->getId();
    handedOver_ = false;
    highlighted_ = true;
    if (ScrollView* container = getScrollContainer())
        container->interceptTouchEvent(TouchEventType::BEGAN, this, touch);
    fireTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    if (touch->getId() != touchId_) return;
    if (ScrollView* container = getScrollContainer())
        container->interceptTouchEvent(TouchEventType::MOVED, this, touch);
    // Checked after the container was told, because that call may have handed the touch over; the
    // container still gets later moves and so can go on dragging.
    if (handedOver_) return;
    // The highlight goes off when the finger leaves and comes back when it returns.
    highlighted_ = isInHitArea(touch->getLocation());
    fireTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    if (touch->getId() != touchId_) return;
    if (ScrollView* container = getScrollContainer())
        container->interceptTouchEvent(TouchEventType::ENDED, this, touch);
    // Reset before the callbacks, which thus see a widget that is no longer pressed.
    touchId_ = kNoTouch;
    highlighted_ = false;
    if (handedOver_) return;
    // Only a release inside the widget counts as a tap; outside, or where an ancestor clips, it
    // ends as CANCELED.
    if (isInHitArea(touch->getLocation()))
        releaseUpEvent();
    else
        fireTouchEvent(TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    if (touch->getId() != touchId_) return;
    if (ScrollView* container = getScrollContainer())
        container->interceptTouchEvent(TouchEventType::CANCELED, this, touch);
    touchId_ = kNoTouch;
    highlighted_ = false;
    if (!handedOver_) fireTouchEvent(TouchEventType::CANCELED);
}

void Widget::cancelTouchByContainer()
{
    // Several moves of a drag lead here, but CANCELED is raised once per touch.
    if (touchId_ == kNoTouch || handedOver_) return;
    handedOver_ = true;
    highlighted_ = false;
    fireTouchEvent(TouchEventType::CANCELED);
}

void Widget::releaseUpEvent() { fireTouchEvent(TouchEventType::ENDED); }

void Widget::fireTouchEvent(TouchEventType type)
{
    if (!touchCallback_) return;
    // A copy, so that the callback may replace itself.
    ccWidgetTouchCallback callback = touchCallback_;
    callback(this, type);
}

} // namespace engine::ui
