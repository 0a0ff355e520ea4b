/*
 * Drives a four-page view frame by frame and checks its layout, its current index, the x offset of
 * its inner container and its turning events. The fixture's listener appends the index it reads at
 * event time to a shared list, which the tests compare after stepping. The index changes at once,
 * while the event waits for the scroll to settle, for another scroll to replace it, or for the
 * frame after a jump. The swipe cases reuse the fixture with touch switched on.
 */
#include "UiFixture.h"

#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

#include <ostream>
#include <string>
#include <vector>

using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::PageView;

namespace {

// A 400 x 200 page view at (100, 100), touch off, with four pages; turning events are counted
// with the current index they report.
class PageViewTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        pages = PageView::create();
        pages->setContentSize(Size(400, 200));
        pages->setPosition(Vec2(100, 100));
        pages->setTouchEnabled(false);
        for (int i = 0; i < 4; ++i) pages->addPage(Layout::create());
        pages->addEventListener(
            [this](engine::Ref*, PageView::EventType) { turns.push_back(pages->getCurrentPageIndex()); });
        scene->addChild(pages);
        h.step();
    }

    // Falls by one view width per page: with page 2 settled it is -2 x 400 = -800.
    float x() const { return pages->getInnerContainerPosition().x; }

    PageView* pages = nullptr;
    std::vector<long> turns;
};

TEST_F(PageViewTest, PagesTakeTheViewSizeSideBySide)
{
    ASSERT_EQ(pages->getPageCount(), 4);
    for (long i = 0; i < 4; ++i) {
        EXPECT_EQ(pages->getItem(i)->getContentSize(), Size(400, 200));
        EXPECT_EQ(pages->getItem(i)->getPosition(), Vec2(400.0f * i, 0));
    }
    // A resize lays out the existing pages again: page 3 moves to 3 x 300 = 900 and the container
    // becomes 4 x 300 = 1200 wide.
    pages->setContentSize(Size(300, 100));
    EXPECT_EQ(pages->getItem(3)->getPosition(), Vec2(900, 0));
    EXPECT_EQ(pages->getInnerContainerSize(), Size(1200, 100));
    EXPECT_EQ(pages->getDirection(), PageView::Direction::HORIZONTAL);
}

TEST_F(PageViewTest, TheCurrentIndexIsMinusOneOnlyWithoutPages)
{
    PageView* empty = PageView::create();
    EXPECT_EQ(empty->getCurrentPageIndex(), -1);
    empty->scrollToPage(2);
    EXPECT_EQ(empty->getCurrentPageIndex(), -1);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    // Removing the last page while it is current leaves no page 3, so the index falls back to 2.
    pages->setCurrentPageIndex(3);
    pages->removePageAtIndex(3);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    pages->removeAllPages();
    EXPECT_EQ(pages->getCurrentPageIndex(), -1);
}

TEST_F(PageViewTest, AScrollSetsTheIndexAtOnceAndTurnsOnceWhenItSettles)
{
    pages->scrollToPage(2, 0.3f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    // 0.3 s is 15 frames of 0.02 s, so after 14 the container is still moving and no event may
    // have come.
    h.step(14);
    EXPECT_TRUE(turns.empty());
    EXPECT_LT(x(), 0);
    h.step();
    EXPECT_FLOAT_EQ(x(), -800);
    EXPECT_EQ(turns, (std::vector<long>{2}));
    h.step(20);
    EXPECT_EQ(turns.size(), 1u);
}

TEST_F(PageViewTest, AScrollToTheCurrentPageTurnsNothing)
{
    pages->scrollToPage(0);
    h.step(30);
    pages->setCurrentPageIndex(0);
    h.step(2);
    EXPECT_TRUE(turns.empty());
}

TEST_F(PageViewTest, AReplacedScrollTurnsWhenReplaced)
{
    pages->scrollToPage(1, 1.0f);
    h.step(5);
    // The replaced scroll's event comes first and still reports its own page.
    pages->scrollToPage(3, 0.3f);
    EXPECT_EQ(turns, (std::vector<long>{1}));
    EXPECT_EQ(pages->getCurrentPageIndex(), 3);
    h.step(15);
    EXPECT_EQ(turns, (std::vector<long>{1, 3}));
    EXPECT_FLOAT_EQ(x(), -1200);
}

TEST_F(PageViewTest, AJumpMovesAtOnceAndTurnsAtTheNextFrame)
{
    pages->setCurrentPageIndex(2);
    EXPECT_FLOAT_EQ(x(), -800);
    EXPECT_TRUE(turns.empty());
    h.step();
    EXPECT_EQ(turns, (std::vector<long>{2}));
}

TEST_F(PageViewTest, OutOfRangeIndicesAreClamped)
{
    // Four pages give the range 0 to 3, so 9 becomes 3 and -4 becomes 0.
    pages->setCurrentPageIndex(9);
    EXPECT_EQ(pages->getCurrentPageIndex(), 3);
    pages->scrollToPage(-4, 0.1f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    h.step(10);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(PageViewTest, StoppingTheViewsActionsLeavesAScrollRunning)
{
    pages->scrollToPage(1);
    // If the scroll were one of the view's own actions, this call would leave the container short
    // of -400 and the turn would not come.
    pages->stopAllActions();
    h.run(0.3f);
    EXPECT_FLOAT_EQ(x(), -400);
    EXPECT_EQ(turns, (std::vector<long>{1}));
}

struct SwipeCase {
    const char* name;
    long start;
    float dragX;
    long settled;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.name; }

class PageViewSwipeTest : public PageViewTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PageViewSwipeTest, AReleaseSettlesOnTheNearestPageOrOneOnPastAQuarter)
{
    const SwipeCase& c = GetParam();
    pages->setCurrentPageIndex(c.start);
    h.step();
    // Drops the event of the jump to the start page, so that only turns caused by the swipe are
    // counted.
    turns.clear();
    pages->setTouchEnabled(true);
    h.drag(Vec2(300, 200), Vec2(300 + c.dragX, 200), 0.1f);
    h.run(0.4f);
    EXPECT_EQ(pages->getCurrentPageIndex(), c.settled);
    EXPECT_FLOAT_EQ(x(), -400.0f * c.settled);
    EXPECT_EQ(turns.size(), c.settled == c.start ? 0u : 1u);
}

// A quarter of the 400 wide view is 100: from page 1 a drag of -90 returns to 1 and -110 goes on
// to 2. A drag of -250 leaves the offset at 650, or 1.625 pages, whose nearest page is 2. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Swipes, PageViewSwipeTest,
                         ::testing::Values(SwipeCase{"ShortDragSnapsBack", 1, -90, 1},
                                           SwipeCase{"PastAQuarterGoesOn", 1, -110, 2},
                                           SwipeCase{"PastAQuarterBackwards", 1, 110, 0},
                                           SwipeCase{"PastHalfwayIsTheNearest", 1, -250, 2},
                                           SwipeCase{"NoPageBeforeTheFirst", 0, 150, 0}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST_F(PageViewTest, WithTouchOffDragsDoNothing)
{
    h.drag(Vec2(300, 200), Vec2(100, 200), 0.1f);
    h.step(20);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_TRUE(turns.empty());
    EXPECT_EQ(caughtBelow, 1);
}

} // namespace
