/*
 * Shows a window onto an inner container at least as large as the view, and moves that container
 * by jumps, timed scrolls and drags. Child calls are redirected to the container, which reports
 * removals back. The scheduled step advances a timed scroll, runs the hook for subclasses and then
 * reports a changed position, so several moves between two steps give one event. Touches come
 * directly or through child widgets, and the end of a drag may start a spring back. With y
 * pointing up, the content's top is reached at the lowest y.
 */
#include "engine/ui/ScrollView.h"

#include "engine/Create.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Key of the view's per-frame scrolling step.
const char* const kStepKey = "ui.ScrollView.step";

// Slack for sums of float frame times, so that 50 frames of 0.02 s reach 1 s.
constexpr float kTimeEpsilon = 1e-4f;

// If low exceeds high, low wins.
float clampTo(float value, float low, float high) { return std::max(low, std::min(high, value)); }

} // namespace

// The inner container: a plain layout that tells its view when a child leaves it, however the
// child is removed. Invariant: owner_ is the view holding it, or null once that view is gone.
class ScrollView::InnerContainer : public Layout {
public:
    static InnerContainer* create(ScrollView* owner)
    {
        return createWith<InnerContainer>([owner](InnerContainer* inner) {
            inner->owner_ = owner;
            return inner->init();
        });
    }

    void removeChild(Node* child, bool cleanup = true) override
    {
        // Checked before the removal, since the child is gone from children_ afterwards; a node
        // that isn't a child here causes no report.
        bool present = std::find(children_.begin(), children_.end(), child) != children_.end();
        Layout::removeChild(child, cleanup);
        if (present && owner_) owner_->onContainerChildRemoved(child);
    }

    // Needed because another reference can keep the container alive after the view is destroyed.
    void detach() { owner_ = nullptr; }

private:
    // Not owned: the view owns this container.
    ScrollView* owner_ = nullptr;
};

ScrollView::ScrollView()
{
    setClippingEnabled(true);
    setTouchEnabled(true);
    InnerContainer* inner = InnerContainer::create(this);
    innerContainer_ = inner;
    // Node's version is named explicitly, because the view's own addChild() would put the
    // container into itself.
    if (inner) Node::addChild(inner, 0);
}

ScrollView::~ScrollView()
{
    if (auto* inner = static_cast<InnerContainer*>(innerContainer_.get())) inner->detach();
}

ScrollView* ScrollView::create() { return createWithInit<ScrollView>(); }

void ScrollView::onEnter()
{
    Layout::onEnter();
    // Moves made before entering thus raise no event at the first step.
    lastReportedPosition_ = getInnerContainerPosition();
    // Keyed, so that a node coming back after a removal with cleanup scrolls again.
    schedule([this](float dt) { step(dt); }, kStepKey);
}

void ScrollView::onExit()
{
    Layout::onExit();
    // Forgets a touch under way, so its later moves and end are ignored and cause no spring back.
    trackedTouch_ = kNoTouch;
    dragging_ = false;
}

// --- geometry -----------------------------------------------------------------------------------

void ScrollView::setDirection(Direction direction)
{
    direction_ = direction;
    // The new direction may pin an axis that was free; the clamp then puts x at 0 or y at the
    // content's top.
    if (innerContainer_) innerContainer_->setPosition(clampPosition(innerContainer_->getPosition()));
}

const Size& ScrollView::getInnerContainerSize() const
{
    return innerContainer_ ? innerContainer_->getContentSize() : Size::ZERO;
}

const Vec2& ScrollView::getInnerContainerPosition() const
{
    return innerContainer_ ? innerContainer_->getPosition() : Vec2::ZERO;
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    // Must be read before the sizes change, as it is what keeps the content's top edge in place.
    float gap = getTopGap();
    // The request is stored apart from the applied size, so a view that grows beyond it and
    // shrinks again returns to it.
    requestedInnerSize_ = Size(std::max(0.0f, size.width), std::max(0.0f, size.height));
    applyInnerSize(gap);
    onInnerSizeChanged();
}

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    // Doesn't clamp, so that a drag can pass the edges; callers that need the limits clamp first.
    if (innerContainer_) innerContainer_->setPosition(position);
}

void ScrollView::setContentSize(const Size& size)
{
    float gap = getTopGap();
    Layout::setContentSize(size);
    // The hook runs here only if the inner size really changed, whereas setInnerContainerSize()
    // runs it each time.
    if (applyInnerSize(gap)) onInnerSizeChanged();
}

Size ScrollView::computeInnerSize() const
{
    // A view of 200 x 300 with a requested size of 500 x 100 gets an inner size of 500 x 300.
    return Size(std::max(contentSize_.width, requestedInnerSize_.width),
                std::max(contentSize_.height, requestedInnerSize_.height));
}

float ScrollView::getTopGap() const
{
    // How far the content's top edge lies above the view's: 0 when scrolled to the top. A view 300
    // high with an inner height of 1000 at y = -500 gives 200.
    return getInnerContainerPosition().y + getInnerContainerSize().height - contentSize_.height;
}

bool ScrollView::applyInnerSize(float topGap)
{
    if (!innerContainer_) return false;
    Size size = computeInnerSize();
    bool changed = size != innerContainer_->getContentSize();
    innerContainer_->setContentSize(size);
    float x = innerContainer_->getPositionX();
    // Solves getTopGap() for y with the new size: view height 300, gap 200 and inner height 1200
    // give y = -700. The clamp may still change the gap if the content has become too short.
    innerContainer_->setPosition(clampPosition(Vec2(x, contentSize_.height + topGap - size.height)));
    return changed;
}

Vec2 ScrollView::clampPosition(const Vec2& position, const Vec2& overshoot) const
{
    const Size& inner = getInnerContainerSize();
    // A view 300 high over an inner height of 1000 allows y from -700 (top) to 0 (bottom), and
    // overshoot widens both ends. An axis that doesn't scroll is pinned to the left edge or the
    // top.
    float minX = std::min(0.0f, contentSize_.width - inner.width);
    float minY = std::min(0.0f, contentSize_.height - inner.height);
    float x = scrollsHorizontally() ? clampTo(position.x, minX - overshoot.x, overshoot.x) : 0.0f;
    float y = scrollsVertically() ? clampTo(position.y, minY - overshoot.y, overshoot.y) : minY;
    return Vec2(x, y);
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& offset)
{
    scrollBarCornerVertical_ = offset;
    scrollBarCornerHorizontal_ = offset;
}

// --- jumps and timed scrolls --------------------------------------------------------------------

Vec2 ScrollView::percentPosition(float horizontalPercent, float verticalPercent) const
{
    const Size& inner = getInnerContainerSize();
    float minY = contentSize_.height - inner.height;
    float h = clampTo(horizontalPercent, 0, 100) / 100;
    float v = clampTo(verticalPercent, 0, 100) / 100;
    // 0 percent is the left or top edge, 100 the right or bottom. With minY = -700, 25 percent
    // gives y = -700 + 175 = -525.
    return clampPosition(Vec2(-h * (inner.width - contentSize_.width), minY - v * minY));
}

void ScrollView::jumpTo(const Vec2& position)
{
    // A scroll still running would overwrite the jump at the next step.
    stopAutoScroll();
    setInnerContainerPosition(clampPosition(position));
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

void ScrollView::jumpToPercentVertical(float percent)
{
    // Only y comes from the percentage; x stays where it is, subject to the clamp in jumpTo().
    jumpTo(Vec2(getInnerContainerPosition().x, percentPosition(0, percent).y));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    jumpTo(Vec2(percentPosition(percent, 0).x, getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) { jumpTo(percentPosition(percent.x, percent.y)); }

void ScrollView::scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
void ScrollView::scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
void ScrollView::scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0, seconds, attenuated); }
void ScrollView::scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100, seconds, attenuated); }

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    // The x target is the present x, so a horizontal scroll under way is replaced and stops where
    // it is.
    startAutoScroll(Vec2(getInnerContainerPosition().x, percentPosition(0, percent).y), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated)
{
    startAutoScroll(Vec2(percentPosition(percent, 0).x, getInnerContainerPosition().y), seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated)
{
    startAutoScroll(percentPosition(percent.x, percent.y), seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated)
{
    // There is one timed scroll at a time: a new one replaces it and starts from the container's
    // present position. Even with a duration of 0 the container moves at the next step, not in
    // this call.
    autoScroll_.active = true;
    autoScroll_.start = getInnerContainerPosition();
    autoScroll_.target = clampPosition(target);
    autoScroll_.duration = std::max(0.0f, seconds);
    autoScroll_.elapsed = 0;
    autoScroll_.attenuated = attenuated;
}

// Leaves the container where it is, without going to the target.
void ScrollView::stopAutoScroll() { autoScroll_.active = false; }

void ScrollView::step(float dt)
{
    if (autoScroll_.active) {
        autoScroll_.elapsed += dt;
        // A zero duration counts as done here, which keeps it from the division below.
        bool done = autoScroll_.elapsed + kTimeEpsilon >= autoScroll_.duration;
        if (done) {
            // Cleared in the finishing step itself, so afterScrollStep() already sees the scroll
            // as ended; PageView raises its turn event on that.
            autoScroll_.active = false;
            setInnerContainerPosition(autoScroll_.target);
        } else {
            float t = autoScroll_.elapsed / autoScroll_.duration;
            // Attenuated scrolls start fast and slow down: at half the time, 1 - 0.5 * 0.5 * 0.5
            // puts them 0.875 of the way.
            float eased = autoScroll_.attenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
            setInnerContainerPosition(autoScroll_.start + (autoScroll_.target - autoScroll_.start) * eased);
        }
    }
    afterScrollStep();
    Vec2 position = getInnerContainerPosition();
    if (position == lastReportedPosition_) return;
    // Stored before the callback, so a move made inside it is reported at the next step.
    lastReportedPosition_ = position;
    if (!scrollCallback_) return;
    // A copy keeps the function alive if the handler replaces scrollCallback_.
    ccScrollViewCallback callback = scrollCallback_;
    callback(this, EventType::SCROLLING);
}

// --- touches ------------------------------------------------------------------------------------

void ScrollView::beginTracking(Touch* touch, bool direct)
{
    trackedTouch_ = touch->getId();
    directTouch_ = direct;
    dragging_ = false;
    touchStart_ = touch->getLocation();
}

void ScrollView::trackMove(Touch* touch, Widget* sender)
{
    if (touch->getId() != trackedTouch_) return;
    if (!dragging_) {
        // A touch that began on a child widget stays with it until it has moved more than
        // kHandOverDistance; one on the view itself drags from its first move.
        if (!directTouch_ && touch->getLocation().distance(touchStart_) <= kHandOverDistance) return;
        dragging_ = true;
        dragStartPosition_ = getInnerContainerPosition();
        // Starting from the previous location instead of touchStart_ keeps the content from
        // jumping by the whole hand-over distance.
        lastDragLocation_ = touch->getPreviousLocation();
        stopAutoScroll();
    }
    // Every widget that feeds the dragged touch drops it, however many let it through.
    if (sender) sender->cancelTouchByContainer();
    dragBy(touch);
}

void ScrollView::endTracking(Touch* touch)
{
    if (touch->getId() != trackedTouch_) return;
    // Reset before the release, so the same end arriving from another feeder is ignored and
    // handleRelease() runs once.
    trackedTouch_ = kNoTouch;
    if (!dragging_) return;
    dragging_ = false;
    handleRelease();
}

void ScrollView::dragBy(Touch* touch)
{
    // From the last location dragged to, so that a move heard by several feeders counts once.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(lastDragLocation_);
    lastDragLocation_ = touch->getLocation();
    // With bounce enabled the content can be pulled past its edges by kBounceFraction of the
    // view's size on each scrolling axis.
    Vec2 overshoot = bounceEnabled_ ? Vec2(contentSize_.width, contentSize_.height) * kBounceFraction : Vec2::ZERO;
    setInnerContainerPosition(clampPosition(getInnerContainerPosition() + delta, overshoot));
}

void ScrollView::handleRelease()
{
    Vec2 inside = clampPosition(getInnerContainerPosition());
    // Only a position left outside the limits by a drag needs the timed scroll back; inside them
    // the content stays put.
    if (inside != getInnerContainerPosition()) startAutoScroll(inside, kSpringBackSeconds, true);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    switch (type) {
    case TouchEventType::BEGAN: beginTracking(touch, false); return;
    case TouchEventType::MOVED: trackMove(touch, sender); return;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: endTracking(touch); return;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    // A touch the base refuses is not tracked.
    if (!Layout::onTouchBegan(touch, event)) return false;
    beginTracking(touch, true);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    // No sender is passed, so the drag doesn't cancel the view's own touch.
    trackMove(touch, nullptr);
    Layout::onTouchMoved(touch, event);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    // Runs before the base, so the drag is over and any spring back has begun when the base
    // handles the end.
    endTracking(touch);
    Layout::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    endTracking(touch);
    Layout::onTouchCancelled(touch, event);
}

// --- children -----------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void ScrollView::addChild(Node* child, int localZOrder)
{
    if (innerContainer_) innerContainer_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    if (innerContainer_) innerContainer_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (innerContainer_) innerContainer_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    // The container is the view's own child and must go through the base; other nodes are looked
    // for inside it.
    if (child == innerContainer_.get()) {
        Layout::removeChild(child, cleanup);
        return;
    }
    if (innerContainer_) innerContainer_->removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    if (innerContainer_) innerContainer_->removeAllChildrenWithCleanup(cleanup);
}

const std::vector<Node*>& ScrollView::getChildren() const
{
    // Static, because the returned reference must stay valid after the call.
    static const std::vector<Node*> none;
    return innerContainer_ ? innerContainer_->getChildren() : none;
}

size_t ScrollView::getChildrenCount() const { return innerContainer_ ? innerContainer_->getChildrenCount() : 0; }

Node* ScrollView::getChildByTag(int tag) const
{
    return innerContainer_ ? innerContainer_->getChildByTag(tag) : nullptr;
}

Node* ScrollView::getChildByName(const std::string& name) const
{
    return innerContainer_ ? innerContainer_->getChildByName(name) : nullptr;
}

} // namespace engine::ui
