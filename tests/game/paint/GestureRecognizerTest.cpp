/*
 * Drives the gesture recogniser with hand-made touches and checks which gestures come out, in
 * which order and with what values. The down, move, up and cancel helpers pass touch phases
 * straight to the recogniser, while h.step and h.run let game time pass for the timed gestures.
 * The recogniser calls back into a recording handler, whose `fired` list the tests then read. A
 * touch has to go down before it is moved, lifted or cancelled, because the helpers look it up by
 * finger id. The last test stands apart and checks NodeContainsPoint.
 */
#include "GameFixture.h"

#include "paint/NodeContainsPoint.h"
#include "paint/TGestureHandler.h"
#include "paint/TGestureLongPress.h"
#include "paint/TGesturePan.h"
#include "paint/TGesturePinch.h"
#include "paint/TGestureRotation.h"
#include "paint/TGestureSwipe.h"
#include "paint/TGestureTap.h"
#include "paint/TSimpleGestureRecognizer.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// One gesture as the handler received it.
struct Fired {
    std::string kind;
    // Ids count up separately for each kind: the cancel test sees pan#0 after a first pinch and
    // then pinch 1. Gestures sharing a kind and an id are updates of one continuous gesture.
    int id;
    // The point depends on the kind: a pan gives the finger's current position, a swipe its start,
    // a pinch or rotation the midpoint of the two touch-down points.
    Vec2 location;
    // Scale, degrees, clicks, threshold or duration, by kind.
    float value;
    // Translation or swipe end.
    Vec2 vector;
};

// Records every gesture it receives.
class RecordingHandler : public TGestureHandler {
public:
    bool onGestureTap(TGestureTap* g) override
    {
        return add({"tap", g->getID(), g->getLocation(), float(g->getNumClicks()), {}});
    }
    bool onGestureLongPress(TGestureLongPress* g) override
    {
        return add({"longPress", g->getID(), g->getLocation(), g->getThreshold(), {}});
    }
    bool onGesturePan(TGesturePan* g) override
    {
        return add({"pan", g->getID(), g->getLocation(), 0, g->getTranslation()});
    }
    bool onGesturePinch(TGesturePinch* g) override
    {
        return add({"pinch", g->getID(), g->getLocation(), g->getScale(), {}});
    }
    bool onGestureRotation(TGestureRotation* g) override
    {
        return add({"rotation", g->getID(), g->getLocation(), g->getRotation(), {}});
    }
    bool onGestureSwipe(TGestureSwipe* g) override
    {
        // The vector here is an end point, not a displacement: a stroke from (100, 100) to (200,
        // 120) records (200, 120).
        return add({"swipe", g->getID(), g->getLocation(), g->getDuration(), g->getEndLocation()});
    }

    size_t count(const std::string& kind) const
    {
        size_t n = 0;
        for (const Fired& f : fired) n += f.kind == kind;
        return n;
    }
    // "kind#id" of every gesture, in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Fired& f : fired) out.push_back(f.kind + "#" + std::to_string(f.id));
        return out;
    }

    std::vector<Fired> fired;

private:
    bool add(const Fired& f)
    {
        fired.push_back(f);
        return false;
    }
};

class GestureRecognizerTest : public GameFixture {
protected:
    void SetUp() override
    {
        bootServices();
        recognizer = TSimpleGestureRecognizer::create();
        recognizer->setGestureHandler(&handler);
    }

    // Touches and recogniser are released before the base fixture is torn down, so they do not
    // outlive what it set up.
    void TearDown() override
    {
        touches.clear();
        recognizer.reset();
        GameFixture::TearDown();
    }

    // The paint scene's settings: tap and pan, pinch; no double tap, long press, rotation, swipe.
    void usePaintSettings()
    {
        recognizer->setDoubleTapEnabled(false);
        recognizer->setLongPressEnabled(false);
        recognizer->setRotationEnabled(false);
        recognizer->setSwipeEnabled(false);
        // With double tap off there is nothing to wait for, so a tap is reported at the lift.
        recognizer->setTapRequiresDoubleTapRecognitionToFail(false);
    }

    void down(int id, Vec2 at)
    {
        touches[id] = engine::Touch::create(id, at);
        // The recogniser answers false even for touches it follows, so the result says nothing
        // about whether a gesture will come.
        EXPECT_FALSE(recognizer->onTouchBegan(touches[id].get(), nullptr));
    }
    // Needs an earlier down() with the same id, as operator[] would otherwise insert an empty
    // pointer that is dereferenced here. The touch is moved before the recogniser is told, so it
    // reads the new position.
    void move(int id, Vec2 to)
    {
        touches[id]->moveTo(to);
        recognizer->onTouchMoved(touches[id].get(), nullptr);
    }
    void up(int id)
    {
        recognizer->onTouchEnded(touches[id].get(), nullptr);
        // Erased only after the call, since the recogniser is handed a raw pointer and the map
        // holds the fixture's reference.
        touches.erase(id);
    }
    void cancel(int id)
    {
        recognizer->onTouchCancelled(touches[id].get(), nullptr);
        touches.erase(id);
    }
    void tapAt(Vec2 at)
    {
        down(0, at);
        h.step();
        up(0);
    }
    // Two fingers 100 points apart about (500, 400) spread to `ratio` times that distance
    // along the x axis.
    void spread(float ratio)
    {
        down(0, {450, 400});
        down(1, {550, 400});
        move(0, {500 - 50 * ratio, 400});
        move(1, {500 + 50 * ratio, 400});
    }

    RecordingHandler handler;
    engine::RefPtr<TSimpleGestureRecognizer> recognizer;
    std::map<int, engine::RefPtr<engine::Touch>> touches;
};

TEST_F(GestureRecognizerTest, DistanceRatioChoosesPinchRotationOrBoth)
{
    struct Case {
        float ratio;
        bool pinch;
        bool rotation;
    };
    // The fingers stay on a horizontal line, so the angle is 0 throughout and the distance ratio
    // alone decides. Near 1 only rotation is reported, far from 1 only pinch, and in between both:
    // 1.5 ends 150 points apart and gives one of each.
    for (const Case& c : {Case{1.05f, false, true}, Case{1.5f, true, true}, Case{2.0f, true, false},
                          Case{0.8f, true, true}, Case{0.5f, true, false}, Case{3.0f, true, false}}) {
        SCOPED_TRACE(c.ratio);
        handler.fired.clear();
        spread(c.ratio);
        EXPECT_EQ(handler.count("pinch") == 1, c.pinch);
        EXPECT_EQ(handler.count("rotation") == 1, c.rotation);
        // Both fingers are lifted so that the next ratio is measured from a new touch-down
        // distance.
        up(1);
        up(0);
    }
}

TEST_F(GestureRecognizerTest, PinchScalesFromTouchDownAndKeepsItsGesture)
{
    down(0, {400, 300});
    down(1, {600, 300});
    move(0, {300, 300});
    move(1, {700, 300});
    move(1, {900, 300});
    ASSERT_EQ(handler.count("pinch"), 2u);
    const Fired& last = handler.fired.back();
    EXPECT_EQ(last.id, 0);
    // The scale compares with the touch-down distance, not the previous move: 900 - 300 = 600
    // against 200 gives 3. The location stays at the starting midpoint (500, 300), although the
    // fingers' midpoint is now (600, 300).
    EXPECT_FLOAT_EQ(last.value, 3.0f);
    EXPECT_EQ(last.location, Vec2(500, 300));
    EXPECT_EQ(handler.fired[0].id, handler.fired[1].id);
    EXPECT_EQ(handler.count("pan"), 0u) << "no pan while two fingers are down";

    up(1);
    // Finger 0 has stayed down, so its first point (400, 300) still counts, not the (300, 300) it
    // has reached. With the new finger at (600, 500) the midpoint is (500, 400).
    down(1, {600, 500});
    move(0, {200, 300});
    move(1, {600, 700});
    ASSERT_EQ(handler.fired.back().kind, "pinch");
    EXPECT_EQ(handler.fired.back().id, 1) << "a lifted finger ends the pinch";
    EXPECT_EQ(handler.fired.back().location, Vec2(500, 400)) << "midpoint of the fingers' touch-down points";
}

TEST_F(GestureRecognizerTest, RotationIsTheLargerFingerAngleInDegrees)
{
    recognizer->setPinchEnabled(false);
    down(0, {400, 300});
    down(1, {600, 300});
    // The first finger turns 90 degrees counter-clockwise about (500, 300), the second 45; the
    // angle is measured from where the fingers are back to where they started.
    move(0, {500, 200});
    // 0.785398 is 45 degrees in radians, which puts the finger near (570.7, 370.7), still 100
    // points from the centre.
    move(1, {500 + 100 * std::cos(0.785398f), 300 + 100 * std::sin(0.785398f)});
    ASSERT_EQ(handler.count("rotation"), 1u);
    // Larger means larger in size with the sign kept: -90 wins over -45 although it is the smaller
    // number.
    EXPECT_NEAR(handler.fired.back().value, -90.0f, 0.01f);
    EXPECT_EQ(handler.fired.back().location, Vec2(500, 300));
}

TEST_F(GestureRecognizerTest, ThirdFingerIsIgnored)
{
    down(0, {450, 400});
    down(1, {550, 400});
    down(2, {100, 100});
    // A long move by the third finger must start neither a pan nor a pinch.
    move(2, {900, 100});
    EXPECT_TRUE(handler.fired.empty());
    move(0, {350, 400});
    move(1, {650, 400});
    move(2, {50, 100});
    ASSERT_EQ(handler.count("pinch"), 1u);
    // Fingers 0 and 1 went from 100 to 300 points apart, so the scale is 3 whatever finger 2 did.
    EXPECT_FLOAT_EQ(handler.fired.back().value, 3.0f);
    up(2);
    move(1, {750, 400});
    EXPECT_EQ(handler.count("pinch"), 2u) << "lifting the ignored finger leaves the pinch";
}

TEST_F(GestureRecognizerTest, TapTable)
{
    struct Case {
        const char* name;
        bool tap;
        bool doubleTap;
        bool requiresFail;
        bool twice;
        // Fired right after the last lift, and 0.3 s later.
        std::vector<std::string> atLift;
        std::vector<std::string> later;
    };
    // A double tap is also recorded as "tap", told apart by its click count of 2. That is why the
    // row that holds nothing back lists three taps: one for each lift, then the double tap.
    const std::vector<Case> cases = {
        {"paint settings, single", true, false, false, false, {"tap#0"}, {}},
        {"paint settings, twice", true, false, false, true, {"tap#0", "tap#1"}, {}},
        {"held back, single", true, true, true, false, {}, {"tap#0"}},
        {"held back, double", true, true, true, true, {"tap#0"}, {}},
        {"not held back, double", true, true, false, true, {"tap#0", "tap#1", "tap#2"}, {}},
        {"tap off, double", false, true, true, true, {"tap#0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row expects its first gesture to be #0, so the recogniser is initialised again
        // before the row's settings are applied.
        recognizer->init();
        recognizer->setGestureHandler(&handler);
        recognizer->setLongPressEnabled(false);
        recognizer->setTapEnabled(c.tap);
        recognizer->setDoubleTapEnabled(c.doubleTap);
        recognizer->setTapRequiresDoubleTapRecognitionToFail(c.requiresFail);
        handler.fired.clear();
        tapAt({300, 300});
        if (c.twice) {
            h.step(2);
            // About 11.2 points from the first tap, close enough for a double tap; the next test
            // uses 21 points as too far.
            tapAt({305, 310});
        }
        EXPECT_EQ(handler.names(), c.atLift);
        std::vector<std::string> all = c.atLift;
        all.insert(all.end(), c.later.begin(), c.later.end());
        h.run(0.4f);
        // The list still holds what fired at the lift, so a held-back tap must be added exactly
        // once and nothing may repeat.
        EXPECT_EQ(handler.names(), all);
        if (c.twice && c.doubleTap) {
            EXPECT_EQ(handler.fired.back().value, 2.0f) << "the last is the double tap";
            EXPECT_EQ(handler.fired.back().location, Vec2(305, 310));
        } else if (!all.empty()) {
            EXPECT_EQ(handler.fired.back().value, 1.0f);
        }
    }
}

TEST_F(GestureRecognizerTest, DoubleTapNeedsQuickNearSecondTap)
{
    struct Case {
        const char* name;
        float pause;
        Vec2 second;
        // A held-back tap still waiting when the next tap lifts is dropped.
        std::vector<std::string> fired;
    };
    // After 0.4 s the first tap has already fired by itself, so both are reported. With 0.04 s and
    // 21 points between them, only the second survives, as a single tap at its own position.
    for (const Case& c :
         {Case{"too late", 0.4f, {300, 300}, {"tap#0", "tap#1"}}, Case{"too far", 0.04f, {300, 321}, {"tap#0"}}}) {
        SCOPED_TRACE(c.name);
        recognizer->init();
        recognizer->setGestureHandler(&handler);
        recognizer->setLongPressEnabled(false);
        handler.fired.clear();
        tapAt({300, 300});
        h.run(c.pause);
        tapAt(c.second);
        h.run(0.4f);
        EXPECT_EQ(handler.names(), c.fired);
        EXPECT_EQ(handler.fired.back().value, 1.0f);
        EXPECT_EQ(handler.fired.back().location, c.second);
    }
}

TEST_F(GestureRecognizerTest, TapNeedsAQuickStillFinger)
{
    usePaintSettings();
    down(0, {300, 300});
    h.run(1.0f);
    up(0);
    EXPECT_EQ(handler.count("tap"), 0u) << "held for 1 s";

    down(0, {300, 300});
    move(0, {311, 300});
    up(0);
    EXPECT_EQ(handler.count("tap"), 0u) << "11 points in one move";

    down(0, {300, 300});
    // Each move is 9 points, under the limit that the 11-point move broke, though the total drift
    // is 54. The tap is still reported at the touch-down point.
    for (int i = 1; i <= 6; ++i) move(0, {300, 300.0f + float(9 * i)});
    up(0);
    ASSERT_EQ(handler.count("tap"), 1u) << "a slow drift stays a tap";
    EXPECT_EQ(handler.fired.back().location, Vec2(300, 300));
}

TEST_F(GestureRecognizerTest, PanCarriesEachMoveOfTheFirstFinger)
{
    usePaintSettings();
    down(0, {100, 100});
    move(0, {130, 90});
    move(0, {150, 95});
    ASSERT_EQ(handler.names(), std::vector<std::string>({"pan#0", "pan#0"}));
    // The translation covers the latest move only: (150, 95) minus (130, 90) is (20, 5).
    EXPECT_EQ(handler.fired[1].vector, Vec2(20, 5));
    EXPECT_EQ(handler.fired[1].location, Vec2(150, 95));
    up(0);
    down(0, {100, 100});
    // A single point of movement is enough to report a pan.
    move(0, {101, 100});
    EXPECT_EQ(handler.fired.back().id, 1) << "a new finger starts a new pan";
}

TEST_F(GestureRecognizerTest, LongPressFiresOnceForAStillFinger)
{
    recognizer->setTapEnabled(false);
    down(0, {200, 250});
    h.run(0.9f);
    EXPECT_EQ(handler.count("longPress"), 0u);
    // The total is now 1.1 s, past the 1 s threshold. The recorded value is that threshold, not
    // the time held.
    h.run(0.2f);
    ASSERT_EQ(handler.names(), std::vector<std::string>({"longPress#0"}));
    EXPECT_EQ(handler.fired[0].location, Vec2(200, 250));
    EXPECT_FLOAT_EQ(handler.fired[0].value, 1.0f);
    up(0);

    down(0, {200, 250});
    move(0, {201, 250});
    h.run(1.2f);
    up(0);
    down(0, {200, 250});
    h.run(0.5f);
    up(0);
    // By now 1.5 s have passed since touch-down, so a timer left running after the lift would show
    // up as a second long press.
    h.run(1.0f);
    EXPECT_EQ(handler.count("longPress"), 1u) << "a moved or lifted finger is no long press";
}

TEST_F(GestureRecognizerTest, SwipeIsAQuickMovedStroke)
{
    down(0, {100, 100});
    // Five steps are expected to last 0.1 s, the duration checked below.
    h.step(5);
    move(0, {200, 120});
    up(0);
    ASSERT_EQ(handler.fired.back().kind, "swipe");
    EXPECT_EQ(handler.fired.back().id, 0);
    EXPECT_EQ(handler.fired.back().location, Vec2(100, 100));
    EXPECT_EQ(handler.fired.back().vector, Vec2(200, 120));
    EXPECT_NEAR(handler.fired.back().value, 0.1f, 1e-4f);

    down(0, {100, 100});
    h.run(0.3f);
    move(0, {200, 120});
    up(0);
    EXPECT_EQ(handler.count("swipe"), 1u) << "0.3 s is too slow";
}

TEST_F(GestureRecognizerTest, CancelDropsTheGesturesOfTheTouchAndFiresNothing)
{
    usePaintSettings();
    spread(2.0f);
    size_t before = handler.fired.size();
    cancel(1);
    EXPECT_EQ(handler.fired.size(), before);
    move(0, {300, 400});
    EXPECT_EQ(handler.names().back(), "pan#0") << "the finger left alone pans";
    down(1, {600, 500});
    move(0, {250, 400});
    move(1, {600, 700});
    ASSERT_EQ(handler.fired.back().kind, "pinch");
    EXPECT_EQ(handler.fired.back().id, 1) << "the cancelled pinch is not continued";
    // Midpoint of (450, 400), where finger 0 first landed in spread(), and (600, 500): cancelling
    // finger 1 does not reset finger 0's starting point.
    EXPECT_EQ(handler.fired.back().location, Vec2(525, 450));

    cancel(0);
    cancel(1);
    handler.fired.clear();
    down(0, {100, 100});
    cancel(0);
    h.run(0.5f);
    EXPECT_TRUE(handler.fired.empty()) << "a cancelled tap fires nothing";

    down(0, {100, 100});
    move(0, {120, 100});
    cancel(0);
    down(0, {100, 100});
    move(0, {120, 100});
    // Clearing the handler's list does not restart the recogniser's ids, so these follow the pan#0
    // seen earlier.
    ASSERT_EQ(handler.names(), std::vector<std::string>({"pan#1", "pan#2"})) << "a cancelled pan is not continued";
}

TEST_F(GestureRecognizerTest, NodeContainsPointUsesTheNodesOwnRectangle)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setContentSize(engine::Size(100, 50));
    node->setPosition(Vec2(200, 300));
    // The position is the rectangle's lower-left corner, and scaling doubles 100 by 50 to 200 by
    // 100. It therefore spans x 200 to 400 and y 300 to 400, and the points below lie just inside
    // or outside.
    node->setScale(2);
    EXPECT_TRUE(NodeContainsPoint(node.get(), {200, 300}));
    EXPECT_TRUE(NodeContainsPoint(node.get(), {399, 399}));
    EXPECT_FALSE(NodeContainsPoint(node.get(), {401, 300}));
    EXPECT_FALSE(NodeContainsPoint(node.get(), {199, 300}));
    EXPECT_FALSE(NodeContainsPoint(nullptr, {0, 0}));
}

} // namespace
