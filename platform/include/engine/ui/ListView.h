#pragma once

#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine::ui {

// A scroll view whose items (widgets in the inner container, in list order) it lays out in a
// line. Layout runs on append, insert, remove, doLayout and inner-size changes only, so
// positions set on items afterwards stay. Items are placed by bounding box: vertical lists from
// the top padding down, horizontal lists from the left padding rightwards, with the margin
// between items (negative overlaps them) and centred across the line unless the gravity says
// otherwise. Along the direction the inner size is the largest of the view's size, the padded
// items with their margins and the size asked for; the items stay anchored to the top (left)
// when it changes. Invariant: every item is a child of the inner container.
class ListView : public ScrollView {
public:
    // Placement across the line: LEFT / RIGHT / CENTER_HORIZONTAL for vertical lists,
    // TOP / BOTTOM / CENTER_VERTICAL for horizontal ones; any other value centres.
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();

    void pushBackCustomItem(Widget* item);
    // `index` is clamped to 0..count.
    void insertCustomItem(Widget* item, long index);
    // An index outside the list does nothing.
    void removeItem(long index);
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return items_; }
    // nullptr for an index outside the list.
    Widget* getItem(long index) const;
    // -1 when `item` is not in the list.
    long getIndex(Widget* item) const;

    void setItemsMargin(float margin) { itemsMargin_ = margin; }
    float getItemsMargin() const { return itemsMargin_; }
    void setPadding(float left, float top, float right, float bottom);
    void setLeftPadding(float padding) { paddingLeft_ = padding; }
    void setTopPadding(float padding) { paddingTop_ = padding; }
    void setRightPadding(float padding) { paddingRight_ = padding; }
    void setBottomPadding(float padding) { paddingBottom_ = padding; }
    float getLeftPadding() const { return paddingLeft_; }
    float getTopPadding() const { return paddingTop_; }
    float getRightPadding() const { return paddingRight_; }
    float getBottomPadding() const { return paddingBottom_; }
    void setGravity(Gravity gravity) { gravity_ = gravity; }
    Gravity getGravity() const { return gravity_; }

    // Lays the items out now.
    void doLayout();
    void forceDoLayout() { doLayout(); }

    // Puts the point `itemAnchor` (fractions of the item's box) of item `index` on the point
    // `positionInView` (fractions of the view), clamped; at once or over `seconds`. An index
    // outside the list logs and does nothing.
    void jumpToItem(long index, const Vec2& positionInView, const Vec2& itemAnchor);
    void scrollToItem(long index, const Vec2& positionInView, const Vec2& itemAnchor, float seconds);
    // The item whose box centre is nearest the view's centre (the first on ties); nullptr only
    // when the list is empty.
    Widget* getCenterItemInCurrentView() const;

    std::string getDescription() const override { return "ListView"; }

    ListView();

protected:
    Size computeInnerSize() const override;
    void onInnerSizeChanged() override { placeItems(); }
    void onContainerChildRemoved(Node* child) override;

private:
    // Padded length of the items with their margins along the direction.
    float contentLength() const;
    void placeItems();
    // Container position that puts the item's anchor on the view point, clamped; false for an
    // index outside the list.
    bool itemTarget(long index, const Vec2& positionInView, const Vec2& itemAnchor, Vec2& target) const;

    // Not owned: each is a child of the inner container, which holds it.
    std::vector<Widget*> items_;
    float itemsMargin_ = 0;
    float paddingLeft_ = 0;
    float paddingTop_ = 0;
    float paddingRight_ = 0;
    float paddingBottom_ = 0;
    Gravity gravity_ = Gravity::CENTER_VERTICAL;
};

} // namespace engine::ui
