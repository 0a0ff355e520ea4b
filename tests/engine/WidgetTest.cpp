/*
 * Checks which touches a widget claims, what it reports to its listener and what passes through to
 * whatever lies below. Tests send synthetic touches at world points, then compare the recorded
 * names, such as BEGAN and ENDED, and the count of touches caught below. WidgetTest supplies one
 * plain widget, which the parameterised suites reuse with gesture scripts and refusal set-ups.
 * ClippingTest puts a wide child in a smaller layout to test hits and drawing at the clip edge.
 * The last test checks destruction after the director is gone.
 */
#include "UiFixture.h"

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::Widget;
using Strings = std::vector<std::string>;

namespace {

// A touch-enabled 100 x 50 widget with its bottom-left corner at (100, 100).
class WidgetTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the scene used below belongs to it.
        UiFixture::SetUp();
        widget = Widget::create();
        widget->setContentSize(Size(100, 50));
        widget->setAnchorPoint(Vec2(0, 0));
        widget->setPosition(Vec2(100, 100));
        widget->setTouchEnabled(true);
        scene->addChild(widget);
        record(widget, events);
    }

    // Counts the dispatcher's listeners tied to this widget by pointer, so listeners of other
    // nodes in the scene do not disturb the result.
    size_t registeredListeners() const
    {
        size_t count = 0;
        for (engine::EventListener* listener : widget->getEventDispatcher()->getListeners())
            if (listener->getAssociatedNode() == widget) ++count;
        return count;
    }

    // A plain pointer that relies on the scene's reference. A test that takes the widget out of
    // the scene and goes on using it must hold a RefPtr first.
    Widget* widget = nullptr;
    Strings events;
};

TEST_F(WidgetTest, DefaultsSuitAControl)
{
    Widget* plain = Widget::create();
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(plain->isCascadeOpacityEnabled());
    EXPECT_TRUE(plain->isCascadeColorEnabled());
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_FALSE(plain->isTouchEnabled());
    EXPECT_TRUE(plain->isSwallowTouches());
    EXPECT_TRUE(plain->isPropagateTouchEvents());
    // A layout is anchored at its bottom-left corner, not its centre, which is why the position
    // set in ClippingTest is the corner of the clip rectangle.
    EXPECT_EQ(Layout::create()->getAnchorPoint(), Vec2(0, 0));
}

// A gesture written as a string of one-letter steps, with the touch names it must produce in
// order.
struct GestureCase {
    const char* name;
    // Steps: 'd' down at the centre, 'o' move outside, 'i' move inside, 'u' up where the finger
    // is, 'c' cancel.
    const char* steps;
    Strings expected;
};

void PrintTo(const GestureCase& c, std::ostream* out) { *out << c.name; }

// WidgetTest already derives from ::testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class WidgetGestureTest : public WidgetTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(WidgetGestureTest, EndedOnlyForALiftInsideTheHitArea)
{
    // The centre of the widget: 100 + 100 / 2 and 100 + 50 / 2.
    const Vec2 inside(150, 125);
    const Vec2 outside(300, 300);
    // Remembers the last point, because lifts and cancels happen where the finger already is. In
    // "dou" the lift therefore lands at (300, 300).
    Vec2 finger = inside;
    for (const char* step = GetParam().steps; *step; ++step) {
        switch (*step) {
        case 'd': h.touchDown(finger = inside); break;
        case 'o': h.touchMove(finger = outside); break;
        case 'i': h.touchMove(finger = inside); break;
        case 'u': h.touchUp(finger); break;
        case 'c': h.touchCancel(finger); break;
        }
    }
    EXPECT_EQ(events, GetParam().expected);
    // However the gesture ends, the highlight must be gone, and a claimed touch must not have been
    // seen below.
    EXPECT_FALSE(widget->isHighlighted());
    EXPECT_EQ(caughtBelow, 0);
}

// Moves outside the widget are still reported as MOVED once it has claimed the touch. The place of
// the lift alone decides between ENDED and CANCELED, so "doiu" ends normally after its trip
// outside.
INSTANTIATE_TEST_SUITE_P(
    Gestures, WidgetGestureTest,
    ::testing::Values(GestureCase{"Tap", "du", {"BEGAN", "ENDED"}},
                      GestureCase{"LiftOutside", "dou", {"BEGAN", "MOVED", "CANCELED"}},
                      GestureCase{"BackInsideBeforeLift", "doiu", {"BEGAN", "MOVED", "MOVED", "ENDED"}},
                      GestureCase{"Cancelled", "dc", {"BEGAN", "CANCELED"}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, HighlightFollowsTheFingerWhileClaimed)
{
    h.touchDown(Vec2(150, 125));
    EXPECT_TRUE(widget->isHighlighted());
    h.touchMove(Vec2(300, 300));
    EXPECT_FALSE(widget->isHighlighted());
    // One unit in from the bottom-left corner, so the highlight returns without the finger going
    // back to where it started.
    h.touchMove(Vec2(101, 101));
    EXPECT_TRUE(widget->isHighlighted());
    h.touchUp(Vec2(101, 101));
    EXPECT_FALSE(widget->isHighlighted());
}

// A change that should make the widget refuse a touch, and the point to tap. The function runs
// after the fixture's SetUp and so alters a widget that would otherwise accept.
struct RefusalCase {
    const char* name;
    std::function<void(Widget* widget, Node* scene)> setUp;
    Vec2 point;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class WidgetRefusalTest : public WidgetTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WidgetRefusalTest, TheTouchGoesOnBelow)
{
    GetParam().setUp(widget, scene);
    h.tap(GetParam().point);
    // Both halves matter: the widget reports nothing, and the tap is not lost but caught exactly
    // once below.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(caughtBelow, 1);
}

// The right edge lies at x = 200, so 200.5 just misses. The last two cases tap (100, 100), a
// corner that a widget of normal size accepts, to show that a widget with no area takes nothing
// even at its own anchor.
INSTANTIATE_TEST_SUITE_P(
    Refusals, WidgetRefusalTest,
    ::testing::Values(RefusalCase{"Disabled", [](Widget* w, Node*) { w->setEnabled(false); }, Vec2(150, 125)},
                      RefusalCase{"TouchDisabled", [](Widget* w, Node*) { w->setTouchEnabled(false); }, Vec2(150, 125)},
                      RefusalCase{"Hidden", [](Widget* w, Node*) { w->setVisible(false); }, Vec2(150, 125)},
                      RefusalCase{"HiddenAncestor",
                                  [](Widget* w, Node* scene) {
                                      // Removal drops the scene's reference, so without this one
                                      // the widget could be destroyed before its new parent takes
                                      // it.
                                      RefPtr<Widget> held(w);
                                      Node* parent = Node::create();
                                      w->removeFromParentAndCleanup(false);
                                      parent->addChild(w);
                                      scene->addChild(parent);
                                      parent->setVisible(false);
                                  },
                                  Vec2(150, 125)},
                      RefusalCase{"JustOutsideTheRect", [](Widget*, Node*) {}, Vec2(200.5f, 125)},
                      RefusalCase{"ScaledToNothing", [](Widget* w, Node*) { w->setScale(0); }, Vec2(100, 100)},
                      RefusalCase{"EmptyRect", [](Widget* w, Node*) { w->setContentSize(Size::ZERO); },
                                  Vec2(100, 100)}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, EdgesAreInsideAndOpacityDoesNotMatter)
{
    widget->setOpacity(0);
    // The top-right corner, 100 + 100 and 100 + 50; the next tap takes the opposite one. Points
    // exactly on the edge count as hits, and full transparency does not turn touches away.
    h.tap(Vec2(200, 150));
    h.tap(Vec2(100, 100));
    EXPECT_EQ(events, (Strings{"BEGAN", "ENDED", "BEGAN", "ENDED"}));
    EXPECT_EQ(caughtBelow, 0);
}

TEST_F(WidgetTest, HitTestsWorkOnRotatedAndScaledWidgets)
{
    widget->setAnchorPoint(Vec2(0.5f, 0.5f));
    widget->setPosition(Vec2(400, 400));
    widget->setRotation(90);
    widget->setScale(2);
    // Rotated a quarter turn and doubled, the widget covers 100 x 200 around its centre.
    h.tap(Vec2(400, 495));
    h.tap(Vec2(445, 400));
    // The covered area runs from 350 to 450 in x and from 300 to 500 in y. The taps at 495 and 445
    // are therefore hits, while 455 and 505 miss by 5 and are caught below.
    h.tap(Vec2(455, 400));
    h.tap(Vec2(400, 505));
    EXPECT_EQ(events, (Strings{"BEGAN", "ENDED", "BEGAN", "ENDED"}));
    EXPECT_EQ(caughtBelow, 2);
}

TEST_F(WidgetTest, WithoutSwallowingTheTouchAlsoReachesBelow)
{
    widget->setSwallowTouches(false);
    h.tap(Vec2(150, 125));
    EXPECT_EQ(events, (Strings{"BEGAN", "ENDED"}));
    EXPECT_EQ(caughtBelow, 1);
}

TEST_F(WidgetTest, TouchEnablingKeepsExactlyOneListener)
{
    EXPECT_EQ(registeredListeners(), 1u);
    // Enabling twice must not register a second listener, and the log check at the end makes sure
    // that no duplicate was even attempted.
    widget->setTouchEnabled(true);
    EXPECT_EQ(registeredListeners(), 1u);
    widget->setTouchEnabled(false);
    EXPECT_EQ(registeredListeners(), 0u);
    widget->setTouchEnabled(true);
    EXPECT_EQ(registeredListeners(), 1u);
    EXPECT_FALSE(h.logged("listener already registered"));
}

TEST_F(WidgetTest, AWidgetBackFromARemovalWithCleanupStillTakesTouches)
{
    // Keeps the widget alive between leaving the scene and being added again.
    RefPtr<Widget> held(widget);
    widget->removeFromParent();
    EXPECT_EQ(registeredListeners(), 0u);
    // Adding the widget back must restore its listener without another call to setTouchEnabled.
    scene->addChild(widget);
    h.tap(Vec2(150, 125));
    EXPECT_EQ(events, (Strings{"BEGAN", "ENDED"}));
}

TEST_F(WidgetTest, RemovingTheWidgetOrItsAncestorInItsOwnCallbackIsSafe)
{
    Node* parent = Node::create();
    scene->addChild(parent);
    Widget* inner = Widget::create();
    inner->setContentSize(Size(50, 50));
    // With the default centre anchor this is the middle of the inner widget, so the tap at the
    // same point hits it.
    inner->setPosition(Vec2(600, 600));
    inner->setTouchEnabled(true);
    parent->addChild(inner);
    RefPtr<Widget> held(widget);
    Strings seen;
    widget->addTouchEventListener([&](engine::Ref* sender, uitest::TouchType type) {
        seen.push_back(uitest::touchName(type));
        // The widget leaves the tree while its own BEGAN is still being delivered. The RefPtr
        // above keeps it valid for the parent check at the end.
        static_cast<Node*>(sender)->removeFromParent();
    });
    inner->addTouchEventListener([&](engine::Ref*, uitest::TouchType type) {
        seen.push_back(std::string("inner ") + uitest::touchName(type));
        // Here nothing in the test holds the parent or the inner widget, so the dispatch itself
        // has to survive their removal.
        parent->removeFromParent();
    });
    h.touchDown(Vec2(150, 125));
    h.touchUp(Vec2(150, 125));
    h.tap(Vec2(600, 600));
    h.step();
    // Neither widget hears of the lift: once removed, it gets no ENDED and no CANCELED.
    EXPECT_EQ(seen, (Strings{"BEGAN", "inner BEGAN"}));
    EXPECT_EQ(widget->getParent(), nullptr);
}

// A clipping 100 x 100 layout at (500, 100) holding a widget that reaches 100 further right.
class ClippingTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        clip = Layout::create();
        clip->setContentSize(Size(100, 100));
        clip->setPosition(Vec2(500, 100));
        clip->setClippingEnabled(true);
        scene->addChild(clip);
        child = Widget::create();
        child->setAnchorPoint(Vec2(0, 0));
        // In world space the child covers x from 500 to 700 and the layout stops at 600. The point
        // (550, 150) is thus in both, and (650, 150) in the clipped part of the child.
        child->setContentSize(Size(200, 100));
        child->setTouchEnabled(true);
        clip->addChild(child);
        record(child, events);
    }

    Layout* clip = nullptr;
    Widget* child = nullptr;
    Strings events;
};

TEST_F(ClippingTest, AClippingAncestorBlocksHitsOutsideItsRect)
{
    h.tap(Vec2(550, 150));
    h.tap(Vec2(650, 150));
    EXPECT_EQ(events, (Strings{"BEGAN", "ENDED"}));
    EXPECT_EQ(caughtBelow, 1);
}

TEST_F(ClippingTest, ALiftInTheClippedPartCancels)
{
    h.touchDown(Vec2(550, 150));
    h.touchMove(Vec2(650, 150));
    h.touchUp(Vec2(650, 150));
    // The move into the clipped part is still reported, but the lift there counts as outside
    // although it is within the child's own rectangle.
    EXPECT_EQ(events, (Strings{"BEGAN", "MOVED", "CANCELED"}));
}

TEST_F(ClippingTest, WithoutClippingTheWholeChildTakesTouches)
{
    clip->setClippingEnabled(false);
    h.tap(Vec2(650, 150));
    EXPECT_EQ(events, (Strings{"BEGAN", "ENDED"}));
}

TEST_F(ClippingTest, DrawingOfTheSubtreeIsClippedToTheLayout)
{
    clip->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    clip->setBackGroundColor(engine::Color3B(10, 20, 30));
    clip->setBackGroundColorOpacity(128);
    clip->setBackGroundImage(writePicture("wide.png", 300, 20), Widget::TextureResType::LOCAL);
    auto calls = uitest::RecordingRenderer::render(clip);
    // Stops the test before the indexing below if a draw call is absent. The solid fill must come
    // before the picture, or it would cover it.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].solid);
    EXPECT_EQ(calls[0].box, engine::Rect(500, 100, 100, 100));
    EXPECT_EQ(calls[0].color, engine::Color4B(10, 20, 30, 128));
    // The background picture is centred at its own size and clipped with the rest.
    EXPECT_EQ(calls[1].textureKey, "wide.png");
    // The layout's centre is (550, 150), so a 300 x 20 picture starts at 550 - 150 = 400 and 150 -
    // 10 = 140. It sticks out on both sides, and the clip cuts it back to the layout.
    EXPECT_EQ(calls[1].box, engine::Rect(400, 140, 300, 20));
    EXPECT_TRUE(calls[1].clipped);
    EXPECT_EQ(calls[1].clip, engine::Rect(500, 100, 100, 100));
    engine::Rect ownClip;
    EXPECT_TRUE(clip->getClipRectInTarget(clip->getNodeToWorldTransform(), ownClip));
    EXPECT_EQ(ownClip, engine::Rect(500, 100, 100, 100));
}

TEST_F(ClippingTest, LayoutsNeverMoveTheirChildren)
{
    child->setPosition(Vec2(7, 9));
    clip->setLayoutType(Layout::Type::VERTICAL);
    clip->setContentSize(Size(300, 300));
    // Gives a layout pass two frames in which to show up. The type is stored and can be read back,
    // but the child stays at (7, 9).
    h.step(2);
    EXPECT_EQ(child->getPosition(), Vec2(7, 9));
    EXPECT_EQ(clip->getLayoutType(), Layout::Type::VERTICAL);
    EXPECT_FALSE(Layout::create()->isTouchEnabled());
}

TEST_F(WidgetTest, AWidgetOutlivingTheDirectorGoesWithoutMakingANewOne)
{
    RefPtr<Widget> held = widget;
    RefPtr<engine::ui::Button> button = engine::ui::Button::create();
    // The director goes first while the two references keep the controls alive. Their destructors
    // then run without a director and must not ask for one in a way that creates it, so the final
    // check uses the getter that does not create.
    engine::Director::destroyInstance();
    held.reset();
    button.reset();
    EXPECT_EQ(engine::Director::getInstanceIfExists(), nullptr);
}

} // namespace
