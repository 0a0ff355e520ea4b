#pragma once

#include "engine/ui/ListView.h"

#include <functional>

namespace engine::ui {

// A horizontal list of pages, each sized to the view, page i at x = i x view width. The current
// page index is -1 exactly when there are no pages and otherwise within 0..count - 1 (indices
// given outside are clamped). Scrolling or jumping to another page sets the current index at
// once and raises one TURNING event when the move settles (a jump: at the next frame step); a
// move replaced before it settles raises its event when replaced, while the current index still
// names its page; a move to the current page raises none. Programmatic moves raise events with touch off too. With
// touch on, a drag moves the pages and the release settles on the nearest page, or one page on when the drag passed a
// quarter of the view's width. The page indicator is recorded only.
class PageView : public ListView {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref* sender, EventType type)>;

    static constexpr float kDefaultTurnSeconds = 0.3f;

    static PageView* create();

    void addPage(Widget* page);
    // `index` is clamped to 0..count.
    void insertPage(Widget* page, long index);
    void removePage(Widget* page);
    void removePageAtIndex(long index);
    void removeAllPages();
    long getPageCount() const { return static_cast<long>(getItems().size()); }
    // -1 when there are no pages.
    long getCurrentPageIndex() const { return currentPage_; }

    void scrollToPage(long index, float seconds = kDefaultTurnSeconds);
    // Jumps to the page (no animation).
    void setCurrentPageIndex(long index);

    void setIndicatorEnabled(bool enabled) { indicatorEnabled_ = enabled; }
    bool getIndicatorEnabled() const { return indicatorEnabled_; }

    // Replaces the turning listener; an empty function removes it.
    void addEventListener(const ccPageViewCallback& callback) { turnCallback_ = callback; }
    using ScrollView::addEventListener;

    void setContentSize(const Size& size) override;
    // Page views always scroll horizontally.
    void setDirection(Direction) override {}
    std::string getDescription() const override { return "PageView"; }

    PageView();

protected:
    void handleRelease() override;
    void afterScrollStep() override;
    void onContainerChildRemoved(Node* child) override;

private:
    // Container position showing page `index`.
    Vec2 pagePosition(long index) const;
    long clampIndex(long index) const;
    // Raises the turning event owed by the last move, if any.
    void raisePendingTurn();
    // Gives every page the view's size and lays them out again.
    void fitPages();

    long currentPage_ = -1;
    // The last move changed the page and its event has not been raised yet.
    bool turnPending_ = false;
    bool indicatorEnabled_ = false;
    ccPageViewCallback turnCallback_;
};

} // namespace engine::ui
