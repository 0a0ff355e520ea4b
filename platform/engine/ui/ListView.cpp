/*
 * Implements a scroll view that lines widgets up in a column or a row. items_ keeps their order
 * while the inner container holds them as children, and onContainerChildRemoved() takes a removed
 * child out of items_. doLayout() sizes the container to the content and then places the items
 * along it. The scrolling methods turn an item's box into a container position and pass it to the
 * scroll view's own movement.
 */
#include "engine/ui/ListView.h"

#include "engine/Create.h"
#include "engine/Log.h"

#include <algorithm>
#include <limits>

namespace engine::ui {

ListView::ListView() = default;

ListView* ListView::create() { return createWithInit<ListView>(); }

// --- items --------------------------------------------------------------------------------------

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<long>(items_.size())); }

void ListView::insertCustomItem(Widget* item, long index)
{
    if (!item) {
        log("ListView: null item ignored");
        return;
    }
    if (item->getParent()) {
        log("ListView: item already has a parent, ignored");
        return;
    }
    // Out-of-range indexes are clamped: with three items, -5 inserts at the front and 99 at the
    // end.
    long at = std::max(0L, std::min(index, static_cast<long>(items_.size())));
    getInnerContainer()->addChild(item);
    items_.insert(items_.begin() + at, item);
    doLayout();
}

void ListView::removeItem(long index)
{
    // items_ is not changed here but in onContainerChildRemoved(), so that the list has one place
    // for dropping an item.
    if (Widget* item = getItem(index)) getInnerContainer()->removeChild(item);
}

void ListView::removeAllItems()
{
    // Works on a copy because items_ shrinks while the children are being removed.
    std::vector<Widget*> items = items_;
    for (Widget* item : items) getInnerContainer()->removeChild(item);
}

void ListView::onContainerChildRemoved(Node* child)
{
    auto it = std::find(items_.begin(), items_.end(), child);
    // Children that were not added as list items are ignored.
    if (it == items_.end()) return;
    items_.erase(it);
    doLayout();
}

Widget* ListView::getItem(long index) const
{
    if (index < 0 || index >= static_cast<long>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(index)];
}

long ListView::getIndex(Widget* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

// Only stores the values; the items move at the next doLayout().
void ListView::setPadding(float left, float top, float right, float bottom)
{
    paddingLeft_ = left;
    paddingTop_ = top;
    paddingRight_ = right;
    paddingBottom_ = bottom;
}

// --- layout -------------------------------------------------------------------------------------

float ListView::contentLength() const
{
    bool vertical = scrollsVertically();
    float length = vertical ? paddingTop_ + paddingBottom_ : paddingLeft_ + paddingRight_;
    // The margin counts between items only: three items 50 high with margin 10 and padding 5 at
    // both ends need 10 + 150 + 20 = 180.
    for (size_t i = 0; i < items_.size(); ++i) {
        Rect box = items_[i]->getBoundingBox();
        length += vertical ? box.size.height : box.size.width;
        if (i > 0) length += itemsMargin_;
    }
    return length;
}

Size ListView::computeInnerSize() const
{
    // The base size is the lower limit, so a short list does not shrink the container below it.
    Size size = ScrollView::computeInnerSize();
    if (scrollsVertically())
        size.height = std::max(size.height, contentLength());
    else
        size.width = std::max(size.width, contentLength());
    return size;
}

void ListView::doLayout()
{
    // The size has to come first, because a column is placed downwards from the container's
    // height.
    applyInnerSize(getTopGap());
    placeItems();
}

void ListView::placeItems()
{
    const Size& inner = getInnerContainerSize();
    bool vertical = scrollsVertically();
    // The y axis points up, so a column starts at the top and counts down. With height 300, top
    // padding 10 and margin 5, a first item 40 high has its top at 290 and the next one at 245.
    float cursor = vertical ? inner.height - paddingTop_ : paddingLeft_;
    for (Widget* item : items_) {
        Rect box = item->getBoundingBox();
        Vec2 shift;
        if (vertical) {
            // Items are shifted by the distance between box edge and cursor, so the result does
            // not depend on their anchor points.
            shift.y = cursor - box.getMaxY();
            cursor -= box.size.height + itemsMargin_;
            // A gravity meant for the other axis, such as TOP in a column, ends in the centring
            // branch.
            if (gravity_ == Gravity::LEFT)
                shift.x = paddingLeft_ - box.getMinX();
            else if (gravity_ == Gravity::RIGHT)
                shift.x = inner.width - paddingRight_ - box.getMaxX();
            else
                shift.x = paddingLeft_ + (inner.width - paddingLeft_ - paddingRight_) / 2 - box.getMidX();
        } else {
            shift.x = cursor - box.getMinX();
            cursor += box.size.width + itemsMargin_;
            if (gravity_ == Gravity::BOTTOM)
                shift.y = paddingBottom_ - box.getMinY();
            else if (gravity_ == Gravity::TOP)
                shift.y = inner.height - paddingTop_ - box.getMaxY();
            else
                shift.y = paddingBottom_ + (inner.height - paddingBottom_ - paddingTop_) / 2 - box.getMidY();
        }
        item->setPosition(item->getPosition() + shift);
    }
}

// --- scrolling to items -------------------------------------------------------------------------

bool ListView::itemTarget(long index, const Vec2& positionInView, const Vec2& itemAnchor, Vec2& target) const
{
    Widget* item = getItem(index);
    if (!item) {
        log("ListView: no item %ld to scroll to", index);
        return false;
    }
    Rect box = item->getBoundingBox();
    Vec2 itemPoint(box.getMinX() + itemAnchor.x * box.size.width, box.getMinY() + itemAnchor.y * box.size.height);
    Vec2 viewPoint(positionInView.x * contentSize_.width, positionInView.y * contentSize_.height);
    // The difference is the container position that brings both points together: an item point at
    // y 500 and a view point at y 200 give -300. Clamping may then keep items near the ends from
    // reaching the requested place.
    target = clampPosition(viewPoint - itemPoint);
    return true;
}

void ListView::jumpToItem(long index, const Vec2& positionInView, const Vec2& itemAnchor)
{
    Vec2 target;
    if (!itemTarget(index, positionInView, itemAnchor, target)) return;
    // A scroll still running would otherwise carry the container away from the target again.
    stopAutoScroll();
    setInnerContainerPosition(target);
}

void ListView::scrollToItem(long index, const Vec2& positionInView, const Vec2& itemAnchor, float seconds)
{
    Vec2 target;
    if (itemTarget(index, positionInView, itemAnchor, target)) startAutoScroll(target, seconds, true);
}

Widget* ListView::getCenterItemInCurrentView() const
{
    // Subtracting the container position turns the view's centre into container coordinates: in a
    // view 400 high with the container at y -300, the centre is at y 500.
    Vec2 centre = Vec2(contentSize_.width / 2, contentSize_.height / 2) - getInnerContainerPosition();
    Widget* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Widget* item : items_) {
        Rect box = item->getBoundingBox();
        float distance = Vec2(box.getMidX(), box.getMidY()).distance(centre);
        // On a tie the earlier item wins. An empty list leaves nearest null.
        if (nearest && distance >= best) continue;
        nearest = item;
        best = distance;
    }
    return nearest;
}

} // namespace engine::ui
