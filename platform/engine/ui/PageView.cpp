/*
 * Turns a horizontal list into pages as large as the view and keeps the index of the current one.
 * Calls that turn the page and the release of a drag both move the container to a page position.
 * The index changes at once, while the turn event waits until no timed scroll is running.
 */
#include "engine/ui/PageView.h"

#include "engine/Create.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

PageView::PageView() { ListView::setDirection(Direction::HORIZONTAL); }

PageView* PageView::create() { return createWithInit<PageView>(); }

// --- pages --------------------------------------------------------------------------------------

void PageView::addPage(Widget* page) { insertPage(page, getPageCount()); }

void PageView::insertPage(Widget* page, long index)
{
    if (page) page->setContentSize(contentSize_);
    insertCustomItem(page, index);
    if (currentPage_ < 0 && getPageCount() > 0) currentPage_ = 0;
}

void PageView::removePage(Widget* page) { removePageAtIndex(getIndex(page)); }

void PageView::removePageAtIndex(long index) { removeItem(index); }

void PageView::removeAllPages() { removeAllItems(); }

void PageView::onContainerChildRemoved(Node* child)
{
    ListView::onContainerChildRemoved(child);
    // The index is kept, not the page: with index 2 of three pages current, removing one leaves
    // index 1. Removing the last page gives -1, which lets insertPage() select page 0 again.
    currentPage_ = getPageCount() > 0 ? clampIndex(currentPage_) : -1;
}

void PageView::setContentSize(const Size& size)
{
    ListView::setContentSize(size);
    fitPages();
}

void PageView::fitPages()
{
    for (Widget* page : getItems()) page->setContentSize(contentSize_);
    // The layout runs first, because pagePosition() clamps against the inner container's size,
    // which the layout may change.
    doLayout();
    if (!isAutoScrolling() && currentPage_ >= 0) setInnerContainerPosition(pagePosition(currentPage_));
}

// Gives 0 when there are no pages, which is no valid index, so callers check the page count first.
long PageView::clampIndex(long index) const { return std::max(0L, std::min(index, getPageCount() - 1)); }

Vec2 PageView::pagePosition(long index) const
{
    // Page 2 of a view 300 wide puts the container at x = -600, unless the clamp stops it earlier.
    return clampPosition(Vec2(-static_cast<float>(index) * contentSize_.width, 0));
}

// --- turning ------------------------------------------------------------------------------------

void PageView::scrollToPage(long index, float seconds)
{
    if (getPageCount() == 0) return;
    long target = clampIndex(index);
    // A turn whose scroll is cut short is reported before currentPage_ changes, so its callback
    // still reads the page it announces.
    raisePendingTurn();
    turnPending_ = target != currentPage_;
    currentPage_ = target;
    startAutoScroll(pagePosition(target), seconds, true);
}

void PageView::setCurrentPageIndex(long index)
{
    if (getPageCount() == 0) return;
    long target = clampIndex(index);
    raisePendingTurn();
    turnPending_ = target != currentPage_;
    currentPage_ = target;
    // A running scroll would move the container away again. The turn event follows from
    // afterScrollStep() at the next step.
    stopAutoScroll();
    setInnerContainerPosition(pagePosition(target));
}

void PageView::afterScrollStep()
{
    if (!isAutoScrolling()) raisePendingTurn();
}

void PageView::raisePendingTurn()
{
    if (!turnPending_) return;
    // Cleared before the call, since the callback may turn the page again and set it anew.
    turnPending_ = false;
    if (!turnCallback_) return;
    ccPageViewCallback callback = turnCallback_;
    callback(this, EventType::TURNING);
}

void PageView::handleRelease()
{
    float width = contentSize_.width;
    if (getPageCount() == 0 || width <= 0) {
        ListView::handleRelease();
        return;
    }
    long nearest = clampIndex(std::lround(-getInnerContainerPosition().x / width));
    float dragged = getDragDisplacement().x;
    // A drag of over a quarter of the width turns the page even if the old one is still nearest:
    // at width 300, dragging page 0 by -80 goes to page 1.
    if (nearest == currentPage_ && std::fabs(dragged) > width / 4)
        nearest = clampIndex(currentPage_ + (dragged < 0 ? 1 : -1));
    scrollToPage(nearest);
}

} // namespace engine::ui
