#pragma once

#include "engine/ui/Layout.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

// A clipping window (its content size) onto an inner container layout that moves behind it.
// Children and child lookups go to the inner container. Invariants: the inner container is at
// least the view's size; along an axis the view does not scroll it stays top (or left) aligned.
// A new view is top aligned (vertical) or left aligned.
//
// Moving: jumps set the container position at once; timed scrolls run in the view's own
// per-frame step in scaled time (not an action: stopping the node's actions leaves them
// running), ease out with 1 - (1 - t)^3 when attenuated, end exactly on their clamped target and
// replace a running one. With touch on, the view claims and swallows touches inside its rect
// and takes over touches of widgets inside it that move more than kHandOverDistance; a drag
// moves the container by the touch delta (node space) along the direction, clamped, or with
// bounce up to kBounceFraction of the view past a bound, springing back in kSpringBackSeconds
// on release. No inertia. Positions are the inner container's (its bottom-left corner in the
// view's node space).
class ScrollView : public Layout {
public:
    enum class Direction { VERTICAL, HORIZONTAL, BOTH };
    // SCROLLING: raised once per frame in which the inner container moved.
    enum class EventType { SCROLLING };
    using ccScrollViewCallback = std::function<void(Ref* sender, EventType type)>;

    // How far a drag may pull the container past a bound with bounce on, as a fraction of the
    // view's size along that axis.
    static constexpr float kBounceFraction = 0.2f;
    static constexpr float kSpringBackSeconds = 0.2f;

    static ScrollView* create();

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return innerContainer_.get(); }
    // Sizes below the view's size are raised to it.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Places the container as given (a later drag or scroll clamps it).
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }

    // Scroll bars are recorded only (never drawn).
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarOpacity(uint8_t opacity) { scrollBarOpacity_ = opacity; }
    uint8_t getScrollBarOpacity() const { return scrollBarOpacity_; }
    void setScrollBarPositionFromCorner(const Vec2& offset);
    void setScrollBarPositionFromCornerForVertical(const Vec2& offset) { scrollBarCornerVertical_ = offset; }
    void setScrollBarPositionFromCornerForHorizontal(const Vec2& offset) { scrollBarCornerHorizontal_ = offset; }
    const Vec2& getScrollBarPositionFromCornerForVertical() const { return scrollBarCornerVertical_; }
    const Vec2& getScrollBarPositionFromCornerForHorizontal() const { return scrollBarCornerHorizontal_; }

    // Jumps (at once, clamped; they stop a timed scroll). Vertical percent 0 shows the top,
    // 100 the bottom; horizontal 0 the left edge, 100 the right.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Timed scrolls over `seconds` of scaled time (0 or less: done at the next frame step).
    void scrollToTop(float seconds, bool attenuated = true);
    void scrollToBottom(float seconds, bool attenuated = true);
    void scrollToLeft(float seconds, bool attenuated = true);
    void scrollToRight(float seconds, bool attenuated = true);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated = true);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated = true);
    // Stops a timed scroll where it is.
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScroll_.active; }

    // Replaces the scrolling listener; an empty function removes it.
    void addEventListener(const ccScrollViewCallback& callback) { scrollCallback_ = callback; }

    // Touches of a widget inside the view (see Widget).
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // --- children go to the inner container -------------------------------------------------------
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // The inner container's children (hides Node::getChildren; drawing walks the real tree).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    using Node::getChildByName;
    using Node::getChildByTag;

    void setContentSize(const Size& size) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onEnter() override;
    void onExit() override;
    std::string getDescription() const override { return "ScrollView"; }

    ScrollView();
    ~ScrollView() override;

protected:
    // The inner size the view wants: at least the view's size and the size asked for.
    virtual Size computeInnerSize() const;
    // The inner container's size was set or changed (list views lay out again).
    virtual void onInnerSizeChanged() {}
    // A child of the inner container was removed (list views drop the item).
    virtual void onContainerChildRemoved(Node*) {}
    // A drag ended: springs back inside the bounds.
    virtual void handleRelease();
    // Runs after the timed scroll's step in each frame (page views raise turning events).
    virtual void afterScrollStep() {}
    // How far the inner container's top edge lies above the view's top edge.
    float getTopGap() const;
    // Resizes the inner container to computeInnerSize() with its top edge `topGap` above the
    // view's top edge, then clamps. Returns whether the size changed.
    bool applyInnerSize(float topGap);
    // Starts a timed scroll to `target` (clamped), replacing a running one.
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    // `position` held inside the bounds, widened by `overshoot` (points per axis) on the axes the
    // view scrolls; the other axes are pinned to the top (left) aligned value.
    Vec2 clampPosition(const Vec2& position, const Vec2& overshoot = Vec2::ZERO) const;
    bool scrollsVertically() const { return direction_ != Direction::HORIZONTAL; }
    bool scrollsHorizontally() const { return direction_ != Direction::VERTICAL; }
    // Container displacement of the current drag so far (node space).
    Vec2 getDragDisplacement() const { return getInnerContainerPosition() - dragStartPosition_; }
    // A scroll view hands its own touches to no one (no nested scrolling).
    ScrollView* getScrollContainer() const override { return nullptr; }

private:
    class InnerContainer;
    friend class InnerContainer;

    // A timed scroll in progress.
    struct AutoScroll {
        bool active = false;
        Vec2 start;
        Vec2 target;
        // Scaled seconds; 0 ends at the first step.
        float duration = 0;
        float elapsed = 0;
        bool attenuated = true;
    };

    void step(float dt);
    void beginTracking(Touch* touch, bool direct);
    void trackMove(Touch* touch, Widget* sender);
    void endTracking(Touch* touch);
    void dragBy(Touch* touch);
    Vec2 percentPosition(float horizontalPercent, float verticalPercent) const;
    void jumpTo(const Vec2& position);

    Direction direction_ = Direction::VERTICAL;
    // Owned, never null; a real child of the view.
    RefPtr<Layout> innerContainer_;
    // The inner size asked for (before raising to the view's size).
    Size requestedInnerSize_;
    bool bounceEnabled_ = false;
    bool scrollBarEnabled_ = true;
    uint8_t scrollBarOpacity_ = 100;
    Vec2 scrollBarCornerVertical_;
    Vec2 scrollBarCornerHorizontal_;
    AutoScroll autoScroll_;
    ccScrollViewCallback scrollCallback_;
    // Container position at the last scrolling report.
    Vec2 lastReportedPosition_;

    // The touch being followed (own or a child's); kNoTouch when none.
    static constexpr int kNoTouch = -1;
    int trackedTouch_ = kNoTouch;
    // The tracked touch drags the container (own touches at once, a child's after hand-over).
    bool dragging_ = false;
    // The tracked touch was claimed by the view itself (no hand-over distance).
    bool directTouch_ = false;
    Vec2 touchStart_;
    Vec2 dragStartPosition_;
    // World location of the tracked touch the container was last dragged to.
    Vec2 lastDragLocation_;
};

} // namespace engine::ui
