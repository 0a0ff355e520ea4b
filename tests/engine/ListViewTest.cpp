/*
 * Checks how a ListView places its items, scrolls them and shares touches with them. SetUp builds
 * one list, and the tests compare item boxes and the inner container's y offset with numbers
 * worked out by hand. Y points up: the container is 540 high behind a 300-high view, so the offset
 * runs from -240 (300 - 540, top of the list) to 0 (bottom). Touch tests send gestures at world
 * points, collect event names through record, and read caughtBelow to see whether a touch went
 * past the list.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

#include <ostream>
#include <string>
#include <vector>

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::ListView;
using engine::ui::Widget;
using Direction = engine::ui::ScrollView::Direction;
using Strings = std::vector<std::string>;

namespace {

// Touch is switched on here so that the items can hear the touches which the event tests record.
Widget* item(float w, float h, const std::string& name)
{
    Layout* widget = Layout::create();
    widget->setContentSize(Size(w, h));
    widget->setName(name);
    widget->setTouchEnabled(true);
    return widget;
}

// A vertical 200 x 300 list at (100, 100) with five 100 x 100 items, margin 10 (extent 540).
class ListViewTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        list = ListView::create();
        list->setContentSize(Size(200, 300));
        list->setPosition(Vec2(100, 100));
        // The margin is set before the items go in, because setting it later does not move items
        // that are already placed.
        list->setItemsMargin(10);
        for (int i = 0; i < 5; ++i) list->pushBackCustomItem(item(100, 100, "item" + std::to_string(i)));
        scene->addChild(list);
    }

    // Boxes are in container coordinates, so scrolling leaves them unchanged; add the container
    // offset and the list position to get world coordinates.
    Rect box(long index) const { return list->getItem(index)->getBoundingBox(); }
    float offset() const { return list->getInnerContainerPosition().y; }

    ListView* list = nullptr;
};

TEST_F(ListViewTest, VerticalItemsRunDownFromTheTopCentredAcross)
{
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 540));
    // The first item's bottom is 540 - 100 = 440 and each next one is 100 + 10 lower, so item 4
    // ends at 0. Across, (200 - 100) / 2 = 50.
    for (long i = 0; i < 5; ++i) EXPECT_EQ(box(i), Rect(50, 440 - 110 * i, 100, 100)) << i;
    EXPECT_FLOAT_EQ(offset(), -240);
}

TEST_F(ListViewTest, PaddingNegativeMarginsAndGravity)
{
    // The order is left, top, right, bottom. None of the three settings is checked until doLayout
    // has placed the items again.
    list->setPadding(5, 20, 15, 30);
    list->setItemsMargin(-10);
    list->setGravity(ListView::Gravity::RIGHT);
    list->doLayout();
    // Extent 20 + 500 - 40 + 30 = 510.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 510));
    // The right edge stays 15 from the side: 200 - 15 - 100 = 85. The top padding gives 510 - 20 -
    // 100 = 390.
    EXPECT_EQ(box(0), Rect(85, 390, 100, 100));
    // A margin of -10 overlaps neighbours: 390 + 10 - 100 = 300.
    EXPECT_EQ(box(1), Rect(85, 300, 100, 100));
    list->setGravity(ListView::Gravity::LEFT);
    list->doLayout();
    EXPECT_FLOAT_EQ(box(4).getMinX(), 5);
}

TEST_F(ListViewTest, HorizontalItemsRunRightFromTheLeftCentredAcross)
{
    ListView* row = ListView::create();
    row->setDirection(Direction::HORIZONTAL);
    row->setContentSize(Size(300, 200));
    // Bottom padding moves the centre line across the row: the free band is 40..200, its middle
    // 120, so a 50-high item starts at 95 and a 100-high one at 70.
    row->setBottomPadding(40);
    Widget* scaled = item(100, 50, "scaled");
    scaled->setScale(2);
    scaled->setAnchorPoint(Vec2(0.5f, 0.5f));
    row->pushBackCustomItem(item(100, 50, "plain"));
    row->pushBackCustomItem(scaled);
    // The widths 100 + 200 fill the view exactly, so the container is no wider than the view until
    // the third item makes it 400.
    EXPECT_EQ(row->getInnerContainerSize(), Size(300, 200));
    EXPECT_EQ(row->getItem(0)->getBoundingBox(), Rect(0, 95, 100, 50));
    // Placed by its bounding box (200 x 100 at scale 2).
    EXPECT_EQ(scaled->getBoundingBox(), Rect(100, 70, 200, 100));
    row->pushBackCustomItem(item(100, 50, "third"));
    EXPECT_EQ(row->getInnerContainerSize(), Size(400, 200));
}

TEST_F(ListViewTest, AnAskedInnerSizeCountsWhenLargerAndItemsStayAtTheTop)
{
    // Each axis is decided by itself: the width 100 is below the view's 200 and gives way, while
    // the height 1000 exceeds the items' 540 and is kept.
    list->setInnerContainerSize(Size(100, 1000));
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 1000));
    EXPECT_EQ(box(0), Rect(50, 900, 100, 100));
    EXPECT_FLOAT_EQ(offset(), -700);
    // A wider view lays the items out again: (400 - 100) / 2 = 150. The asked height still holds,
    // so y stays 900.
    list->setContentSize(Size(400, 300));
    EXPECT_EQ(box(0), Rect(150, 900, 100, 100));
}

TEST_F(ListViewTest, LayoutRunsOnlyOnListChangesSoLaterPositionsStay)
{
    Widget* first = list->getItem(0);
    first->setPosition(Vec2(3, 4));
    // A new margin alone places nothing, even over several frames, so the position set by hand
    // survives until forceDoLayout.
    list->setItemsMargin(50);
    h.step(3);
    EXPECT_EQ(first->getPosition(), Vec2(3, 4));
    list->forceDoLayout();
    // With margin 50 the extent is 500 + 4 * 50 = 700, and item 1 starts at 700 - 100 - 50 - 100 =
    // 450.
    EXPECT_EQ(box(1), Rect(50, 450, 100, 100));
}

TEST_F(ListViewTest, InsertRemoveAndLookups)
{
    Widget* extra = item(100, 100, "extra");
    list->insertCustomItem(extra, 1);
    EXPECT_EQ(list->getIndex(extra), 1);
    // Six items have an extent of 650, so the second starts at 650 - 100 - 10 - 100 = 440.
    EXPECT_EQ(box(1), Rect(50, 440, 100, 100));
    EXPECT_EQ(list->getItems().size(), 6u);
    list->removeItem(0);
    EXPECT_EQ(list->getIndex(extra), 0);
    // An index past the end removes nothing; the lookup of item3 below would find another index if
    // it did.
    list->removeItem(99);
    EXPECT_EQ(list->getItem(99), nullptr);
    EXPECT_EQ(list->getIndex(nullptr), -1);
    EXPECT_EQ(list->getChildByName("item3"), list->getItem(3));
}

TEST_F(ListViewTest, AnItemLeavingByItselfLeavesTheList)
{
    Widget* second = list->getItem(1);
    // The item leaves through its own parent link, not through a list call, and the list must
    // still drop it and lay out the other four: 4 * 100 + 3 * 10 = 430.
    second->removeFromParent();
    EXPECT_EQ(list->getItems().size(), 4u);
    EXPECT_EQ(list->getIndex(second), -1);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 430));
    EXPECT_EQ(box(1), Rect(50, 220, 100, 100));
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getCenterItemInCurrentView(), nullptr);
}

// One scroll target. The point at fraction itemAnchor of the item should land on the point at
// fraction positionInView of the view; offset is the container y expected after clamping to
// -240..0.
struct ItemScrollCase {
    const char* name;
    long index;
    Vec2 positionInView;
    Vec2 itemAnchor;
    float offset;
};

// gtest finds this by argument type and prints the case name in failures instead of the raw bytes
// of the struct.
void PrintTo(const ItemScrollCase& c, std::ostream* out) { *out << c.name; }

class ListViewItemScrollTest : public ListViewTest, public ::testing::WithParamInterface<ItemScrollCase> {};

// Runs the same target twice, first as a jump and then as a timed scroll from the top, since both
// must end at the same offset.
TEST_P(ListViewItemScrollTest, JumpAndScrollPutTheItemAnchorOnTheViewPoint)
{
    const ItemScrollCase& c = GetParam();
    list->jumpToItem(c.index, c.positionInView, c.itemAnchor);
    EXPECT_FLOAT_EQ(offset(), c.offset);
    list->jumpToTop();
    list->scrollToItem(c.index, c.positionInView, c.itemAnchor, 1.0f);
    h.step(40);
    // A target of -240 equals the starting offset, so there is no halfway position to tell apart
    // from the end.
    if (c.offset != -240) {
        EXPECT_NE(offset(), c.offset);
    }
    h.step(10);
    EXPECT_FLOAT_EQ(offset(), c.offset);
}

// Before clamping, the offset is the view point minus the item point: 150 - 270 = -120 and 0 - 220
// = -220. Item 0 would need 0 - 440 = -440 and is held at -240; item 4 would need 300 - 100 = 200
// and is held at 0.
INSTANTIATE_TEST_SUITE_P(Items, ListViewItemScrollTest,
                         ::testing::Values(
                             // Item 2 spans 220..320 in the container: its centre 270 goes to the view's 150.
                             ItemScrollCase{"CentreOnCentre", 2, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), -120},
                             // Its bottom on the view's bottom.
                             ItemScrollCase{"BottomOnBottom", 2, Vec2(0.5f, 0), Vec2(0.5f, 0), -220},
                             // Item 0 cannot come lower than the top bound.
                             ItemScrollCase{"ClampedAtTheTop", 0, Vec2(0.5f, 0), Vec2(0.5f, 0), -240},
                             ItemScrollCase{"ClampedAtTheBottom", 4, Vec2(0.5f, 1), Vec2(0.5f, 1), 0}),
                         [](const ::testing::TestParamInfo<ItemScrollCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ListViewTest, AnUnknownItemIndexDoesNotScroll)
{
    list->jumpToItem(7, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    list->scrollToItem(-1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 1);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_FLOAT_EQ(offset(), -240);
    EXPECT_TRUE(h.logged("ListView: no item 7 to scroll to"));
}

TEST_F(ListViewTest, TheCentreItemIsTheOneNearestTheViewCentre)
{
    // At the top the view's centre is at 240 + 150 = 390 in the container. Item 1 has its centre
    // at 380, item 0 at 490.
    EXPECT_EQ(list->getCenterItemInCurrentView(), list->getItem(1));
    list->jumpToItem(3, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    EXPECT_EQ(list->getCenterItemInCurrentView(), list->getItem(3));
    // At the bottom the view's centre is at 150, which is 10 from item 3's centre at 160 and 100
    // from item 4's at 50.
    list->jumpToBottom();
    EXPECT_EQ(list->getCenterItemInCurrentView(), list->getItem(3));
}

TEST_F(ListViewTest, ATapOnAnItemEndsButADragScrollsAndCancelsIt)
{
    Strings events;
    record(list->getItem(1), events);
    // Item 1 shows at world y 100 + 330 - 240 .. +100 = 190..290.
    h.tap(Vec2(200, 240));
    EXPECT_EQ(events, (Strings{"BEGAN", "ENDED"}));
    events.clear();
    h.drag(Vec2(200, 240), Vec2(200, 300), 0.2f);
    EXPECT_EQ(events, (Strings{"BEGAN", "MOVED", "CANCELED"}));
    // The first 6-point move stays under the hand-over distance; the other nine move the list.
    EXPECT_FLOAT_EQ(offset(), -240 + 54);
    EXPECT_EQ(caughtBelow, 0);
}

TEST_F(ListViewTest, ButtonsInsideItemsHandTheirTouchToTheList)
{
    writePicture("button.png", 40, 40);
    auto* button = engine::ui::Button::create("button.png");
    // The button sits in the middle of item 1, at world (200, 240), which is where the drag
    // begins.
    button->setPosition(Vec2(50, 50));
    list->getItem(1)->addChild(button);
    Strings events;
    record(button, events);
    // Each of the five moves is 12 points: the first already hands the touch over.
    h.drag(Vec2(200, 240), Vec2(200, 300), 0.1f);
    EXPECT_EQ(events, (Strings{"BEGAN", "CANCELED"}));
    // The move that hands the touch over counts in full, so all 60 points reach the list.
    EXPECT_FLOAT_EQ(offset(), -240 + 60);
}

TEST_F(ListViewTest, WidgetsThatLetTheTouchThroughMoveTheListOnceAndAllCancel)
{
    // The button, its item and the list itself all hear the touch; each move counts once.
    writePicture("button.png", 40, 40);
    auto* button = engine::ui::Button::create("button.png");
    button->setPosition(Vec2(50, 50));
    button->setSwallowTouches(false);
    list->getItem(1)->setSwallowTouches(false);
    list->getItem(1)->addChild(button);
    Strings buttonEvents;
    Strings itemEvents;
    record(button, buttonEvents);
    record(list->getItem(1), itemEvents);
    h.drag(Vec2(200, 240), Vec2(200, 300), 0.1f);
    // Counting the move once for each of the three listeners would give 180 points instead of 60.
    EXPECT_FLOAT_EQ(offset(), -240 + 60);
    EXPECT_EQ(buttonEvents, (Strings{"BEGAN", "CANCELED"}));
    EXPECT_EQ(itemEvents, (Strings{"BEGAN", "CANCELED"}));
}

TEST_F(ListViewTest, WithTheListTouchOffItemsKeepTheirTouches)
{
    list->setTouchEnabled(false);
    Strings events;
    record(list->getItem(1), events);
    // The finger lifts at y 280, still inside item 1 (190..290), and the five moves of 8 points
    // all stay with the item.
    h.drag(Vec2(200, 240), Vec2(200, 280), 0.1f);
    EXPECT_EQ(events, (Strings{"BEGAN", "MOVED", "MOVED", "MOVED", "MOVED", "MOVED", "ENDED"}));
    EXPECT_FLOAT_EQ(offset(), -240);
}

TEST_F(ListViewTest, ClippedItemsOutsideTheViewTakeNoTouches)
{
    Strings events;
    record(list->getItem(3), events);
    // Item 3 spans world y -30..70, below the view's bottom edge at 100.
    h.tap(Vec2(200, 50));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(caughtBelow, 1);
}

} // namespace
