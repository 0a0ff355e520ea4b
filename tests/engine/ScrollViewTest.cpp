/*
 * Checks where a scroll view puts its inner container, by reading the container's position after
 * touches, timed scrolls and jumps. The fixture adds one vertical view to the scene and clears the
 * event counter, so each test starts at rest with y = -400, the top of the content; y = 0 is the
 * bottom. Frames last 0.02 s, so 50 steps make one second. The parameterised suites run one body
 * over tables of drags and percentages.
 */
#include "UiFixture.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/ui/ScrollView.h"

#include <ostream>
#include <string>
#include <vector>

using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::ui::ScrollView;
using Direction = ScrollView::Direction;

namespace {

// A 200 x 100 view at (100, 100) with a 200 x 500 inner container (vertical room 400).
class ScrollViewTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        view = ScrollView::create();
        view->setContentSize(Size(200, 100));
        view->setInnerContainerSize(Size(200, 500));
        view->setPosition(Vec2(100, 100));
        scene->addChild(view);
        view->addEventListener([this](engine::Ref*, ScrollView::EventType) { ++scrollEvents; });
        // One frame lets events caused by this setup fire before the counter is cleared, so tests
        // count only their own movement.
        h.step();
        scrollEvents = 0;
    }

    float y() const { return view->getInnerContainerPosition().y; }

    ScrollView* view = nullptr;
    int scrollEvents = 0;
};

TEST_F(ScrollViewTest, ANewContainerIsTopAlignedAndAtLeastTheViewSize)
{
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
    // A request smaller than the view grows to 200 x 100, which leaves no room to scroll, so y
    // becomes 100 - 100 = 0.
    view->setInnerContainerSize(Size(50, 50));
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 100));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

    ScrollView* horizontal = ScrollView::create();
    horizontal->setDirection(Direction::HORIZONTAL);
    horizontal->setContentSize(Size(200, 100));
    horizontal->setInnerContainerSize(Size(600, 300));
    EXPECT_EQ(horizontal->getInnerContainerPosition(), Vec2(0, -200));
    EXPECT_EQ(horizontal->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(horizontal->isClippingEnabled());
    EXPECT_TRUE(horizontal->isTouchEnabled());
}

TEST_F(ScrollViewTest, ChildrenAndLookupsGoToTheInnerContainer)
{
    Node* child = Node::create();
    view->addChild(child, 3, "child");
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByName("child"), child);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    ASSERT_EQ(view->getChildren().size(), 1u);
    EXPECT_EQ(view->getChildren()[0], child);
    view->removeChild(child);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    // The inner container is itself a child of the view, yet the forwarded count of 0 above leaves
    // it out.
    EXPECT_EQ(view->getInnerContainer()->getParent(), view);
}

struct DragCase {
    const char* name;
    bool bounce;
    float dragY;
    float whileHeld;
    float afterRelease;
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class ScrollViewDragTest : public ScrollViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollViewDragTest, DragsByTheTouchDeltaClampedOrBouncing)
{
    const DragCase& c = GetParam();
    view->setBounceEnabled(c.bounce);
    h.touchDown(Vec2(200, 150));
    // The 5 units sideways must not show up in x, because this view scrolls vertically only.
    h.touchMove(Vec2(205, 150 + c.dragY));
    EXPECT_FLOAT_EQ(y(), c.whileHeld);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    h.touchUp(Vec2(205, 150 + c.dragY));
    h.run(ScrollView::kSpringBackSeconds);
    EXPECT_FLOAT_EQ(y(), c.afterRelease);
}

// Each drag starts at y = -400. Inside ends at -400 + 150 = -250. A move of 600 would reach 200,
// so it stops at 0 without bounce and at 20 with it, a fifth of the 100 high view. A move of -15
// overshoots the top to -415 and returns to -400.
INSTANTIATE_TEST_SUITE_P(Drags, ScrollViewDragTest,
                         ::testing::Values(DragCase{"Inside", false, 150, -250, -250},
                                           DragCase{"PastTheBottomClamped", false, 600, 0, 0},
                                           DragCase{"PastTheTopClamped", false, -50, -400, -400},
                                           DragCase{"BounceUpToAFifth", true, 600, 20, 0},
                                           DragCase{"BounceAtTheTop", true, -15, -415, -400},
                                           DragCase{"BounceInsideBounds", true, 100, -300, -300}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollViewTest, BounceSpringsBackInAFifthOfASecondWithoutInertia)
{
    view->setBounceEnabled(true);
    h.touchDown(Vec2(200, 150));
    h.touchMove(Vec2(200, 600));
    h.touchUp(Vec2(200, 600));
    ASSERT_FLOAT_EQ(y(), 20);
    // Five frames are 0.1 s, half of the spring-back, so the container must still be on its way;
    // five more end it exactly at 0.
    h.step(5);
    EXPECT_GT(y(), 0);
    EXPECT_LT(y(), 20);
    h.step(5);
    EXPECT_FLOAT_EQ(y(), 0);
    h.step(10);
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, ADragOfAScaledViewMovesByTheDeltaInItsOwnSpace)
{
    view->setScale(2);
    h.touchDown(Vec2(200, 150));
    // At scale 2, 100 units on screen are 50 in the view's own space, so y goes from -400 to -350.
    h.touchMove(Vec2(200, 250));
    EXPECT_FLOAT_EQ(y(), -350);
}

TEST_F(ScrollViewTest, TimedScrollsEaseOutAndEndExactlyOnTheClampedTarget)
{
    view->scrollToPercentVertical(100, 1.0f);
    h.step(25);
    // Half way in time: 1 - (1 - 0.5)^3 = 0.875 of the way.
    EXPECT_NEAR(y(), -400 + 0.875f * 400, 0.01f);
    EXPECT_TRUE(view->isAutoScrolling());
    h.step(25);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, ANewTimedScrollReplacesARunningOne)
{
    view->scrollToBottom(1.0f);
    h.step(25);
    float reached = y();
    view->scrollToTop(0.5f);
    // 25 frames are the new scroll's whole 0.5 s. The replaced scroll would have ended at 0 on
    // this same frame, so -400 shows that it no longer acts.
    h.step(25);
    EXPECT_FLOAT_EQ(y(), -400);
    EXPECT_LT(reached, 0);
}

TEST_F(ScrollViewTest, TimedScrollsRunInScaledTimeAndIgnoreStoppedActions)
{
    view->scrollToBottom(1.0f);
    view->stopAllActions();
    engine::Director::getInstance()->getScheduler()->setTimeScale(2);
    // 25 frames x 0.02 s x 2 = 1 s, so the scroll finishes in half the usual frames, although
    // stopAllActions was called after it began.
    h.step(25);
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, TheScrollingEventFiresOncePerFrameTheContainerMoved)
{
    h.step(3);
    EXPECT_EQ(scrollEvents, 0);
    view->scrollToBottom(0.1f);
    // The 0.1 s scroll takes five frames; the other five move nothing and add no event.
    h.step(10);
    EXPECT_EQ(scrollEvents, 5);
    h.touchDown(Vec2(200, 150));
    h.touchMove(Vec2(200, 140));
    h.touchMove(Vec2(200, 130));
    // Both moves come before this frame, so together they add one event. The scroll above left y
    // at 0, which gives the downward drag room to move.
    h.step();
    EXPECT_EQ(scrollEvents, 6);
}

struct PercentCase {
    const char* name;
    Vec2 percent;
    Vec2 position;
};

void PrintTo(const PercentCase& c, std::ostream* out) { *out << c.name; }

class ScrollViewPercentTest : public ScrollViewTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(ScrollViewPercentTest, JumpsPlaceTheContainerAtOnce)
{
    view->setDirection(Direction::BOTH);
    view->setInnerContainerSize(Size(600, 500));
    // Both axes have 400 of room: x = -4 x percent and y = -400 + 4 x percent, so (50, 25) gives
    // (-200, -300). Percentages are limited to 0 to 100, so (-20, 300) acts as (0, 100).
    view->jumpToPercentBothDirection(GetParam().percent);
    EXPECT_EQ(view->getInnerContainerPosition(), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Percents, ScrollViewPercentTest,
                         ::testing::Values(PercentCase{"TopLeft", Vec2(0, 0), Vec2(0, -400)},
                                           PercentCase{"BottomRight", Vec2(100, 100), Vec2(-400, 0)},
                                           PercentCase{"Middle", Vec2(50, 25), Vec2(-200, -300)},
                                           PercentCase{"OutOfRangeClamps", Vec2(-20, 300), Vec2(0, 0)}),
                         [](const ::testing::TestParamInfo<PercentCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScrollViewTest, EdgeJumpsAndAJumpStopsATimedScroll)
{
    view->scrollToBottom(1.0f);
    view->jumpToTop();
    // 60 frames are 1.2 s, longer than the stopped scroll, which would have reached 0 by now.
    h.step(60);
    EXPECT_FLOAT_EQ(y(), -400);
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, WithTouchOnItSwallowsTouchesInsideItsRect)
{
    h.tap(Vec2(150, 150));
    EXPECT_EQ(caughtBelow, 0);
    h.tap(Vec2(350, 150));
    EXPECT_EQ(caughtBelow, 1);
}

TEST_F(ScrollViewTest, WithTouchOffItClaimsNothingAndDragsDoNotMoveIt)
{
    view->setTouchEnabled(false);
    h.drag(Vec2(200, 150), Vec2(200, 250));
    EXPECT_EQ(caughtBelow, 1);
    EXPECT_FLOAT_EQ(y(), -400);
}

TEST_F(ScrollViewTest, ResizingTheViewKeepsTheTopGap)
{
    view->jumpToPercentVertical(50);
    ASSERT_FLOAT_EQ(y(), -200);
    // At y = -200 the container's top is at 300, which is 200 above the view's top edge at 100.
    // Keeping that gap at the new height gives 200 + 200 - 500 = -100.
    view->setContentSize(Size(200, 200));
    EXPECT_FLOAT_EQ(y(), -100);
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 500));
}

} // namespace
