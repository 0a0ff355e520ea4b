/*
 * Runs engine actions on real nodes and compares position, scale, rotation, opacity and running
 * count after chosen numbers of frames. A default h.step() is one frame of 0.02 s, and the
 * durations are picked so that the expected frame can be worked out by hand. Results in mid-flight
 * are mostly compared with a tolerance, end values mostly exactly, because a finishing step has to
 * land on the end. The ease curves are instead driven directly with chosen times, through a probe
 * that records what reaches the inner action.
 */
#include "EngineFixture.h"

#include "engine/Action.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::Action;
using engine::Actions;
using engine::Node;
using engine::Vec2;

namespace {

// The node state that actions write.
struct Look {
    // With a start away from zero, a relative and an absolute action given the same argument end
    // in different places, so mixing them up shows.
    Vec2 position{10, 20};
    float scaleX = 2;
    float scaleY = 3;
    float rotation = 30;
    uint8_t opacity = 100;
    bool visible = true;
};

void applyLook(Node* node, const Look& look)
{
    node->setPosition(look.position);
    node->setScaleX(look.scaleX);
    node->setScaleY(look.scaleY);
    node->setRotation(look.rotation);
    node->setOpacity(look.opacity);
    node->setVisible(look.visible);
}

void expectLook(const Node* node, const Look& expected, const std::string& kind)
{
    // Exact: the last step of every kind lands on its end value.
    EXPECT_EQ(node->getPositionX(), expected.position.x) << kind;
    EXPECT_EQ(node->getPositionY(), expected.position.y) << kind;
    EXPECT_EQ(node->getScaleX(), expected.scaleX) << kind;
    EXPECT_EQ(node->getScaleY(), expected.scaleY) << kind;
    EXPECT_EQ(node->getRotation(), expected.rotation) << kind;
    EXPECT_EQ(node->getOpacity(), expected.opacity) << kind;
    EXPECT_EQ(node->isVisible(), expected.visible) << kind;
}

// Records the times its update gets; shows how the interval base drives a subclass.
class Probe : public engine::ActionInterval {
public:
    // Sits where a real action would, so that the raw progress values passed to update() can be
    // read back, including values outside 0 to 1.
    explicit Probe(float duration) : ActionInterval(duration) {}
    static Probe* create(float duration)
    {
        auto* probe = new Probe(duration);
        probe->autorelease();
        return probe;
    }
    void update(float t) override { times.push_back(t); }
    // Copies the duration only; the recorded times stay with the original.
    Action* clone() const override { return create(duration_); }
    std::string getKind() const override { return "Probe"; }

    std::vector<float> times;
};

class ActionsTest : public harness::SceneFixture {
protected:
    engine::ActionManager* manager() { return engine::Director::getInstance()->getActionManager(); }
};

// Each case gets its own node and is checked at three moments: before any frame, one frame before
// its end, and on its last frame.
TEST_F(ActionsTest, EveryKindEndsOnItsEndValueAtItsLastFrame)
{
    struct Case {
        // Compared with the kind the manager lists, and used as the label in failure messages.
        std::string kind;
        std::function<Action*()> make;
        // The end look, from the start look.
        std::function<void(Look&)> end;
        // Needed for Show: on a node that is already visible it would change nothing, and the case
        // would prove nothing.
        bool startHidden = false;
    };
    const std::vector<Case> cases = {
        {"MoveBy",
         [] {
             return Actions::moveBy(0.1f, {5, -7});
         },
         [](Look& l) {
             l.position = {15, 13};
         }},
        {"MoveTo",
         [] {
             return Actions::moveTo(0.1f, {100, 50});
         },
         [](Look& l) {
             l.position = {100, 50};
         }},
        {"JumpBy",
         [] {
             return Actions::jumpBy(0.1f, {30, -4}, 40, 2);
         },
         [](Look& l) {
             // (10, 20) plus (30, -4); the height and the number of jumps have no part in the end
             // position.
             l.position = {40, 16};
         }},
        {"JumpTo",
         [] {
             return Actions::jumpTo(0.1f, {-3, 8}, 40, 3);
         },
         [](Look& l) {
             l.position = {-3, 8};
         }},
        {"SplineBy",
         [] {
             return Actions::splineBy(0.1f, {{0, 0}, {10, 10}, {20, -5}}, 0.5f);
         },
         [](Look& l) {
             // The points are offsets from the start, so the last one, (20, -5), leads to (30,
             // 15).
             l.position = {30, 15};
         }},
        {"Place",
         [] {
             return Actions::place({7, 8});
         },
         [](Look& l) {
             l.position = {7, 8};
         }},
        {"ScaleTo", [] { return Actions::scaleTo(0.1f, 0.5f); }, [](Look& l) { l.scaleX = l.scaleY = 0.5f; }},
        {"ScaleTo", [] { return Actions::scaleTo(0.1f, 0.5f, 1.5f); },
         [](Look& l) {
             l.scaleX = 0.5f;
             l.scaleY = 1.5f;
         }},
        {"ScaleBy", [] { return Actions::scaleBy(0.1f, 2); },
         [](Look& l) {
             // The factor multiplies the start scale: 2 x 2 and 3 x 2.
             l.scaleX = 4;
             l.scaleY = 6;
         }},
        {"ScaleBy", [] { return Actions::scaleBy(0.1f, 0.5f, 2); },
         [](Look& l) {
             l.scaleX = 1;
             l.scaleY = 6;
         }},
        {"RotateBy", [] { return Actions::rotateBy(0.1f, 450); }, [](Look& l) { l.rotation = 480; }},
        {"RotateTo", [] { return Actions::rotateTo(0.1f, 90); }, [](Look& l) { l.rotation = 90; }},
        {"FadeIn", [] { return Actions::fadeIn(0.1f); }, [](Look& l) { l.opacity = 255; }},
        {"FadeOut", [] { return Actions::fadeOut(0.1f); }, [](Look& l) { l.opacity = 0; }},
        {"FadeTo", [] { return Actions::fadeTo(0.1f, 42); }, [](Look& l) { l.opacity = 42; }},
        {"Show", [] { return Actions::show(); }, [](Look& l) { l.visible = true; }, true},
        {"Hide", [] { return Actions::hide(); }, [](Look& l) { l.visible = false; }},
        {"Delay", [] { return Actions::delay(0.1f); }, [](Look&) {}},
        {"Sequence",
         [] {
             return Actions::sequence(Actions::moveBy(0.06f, {1, 0}), Actions::fadeOut(0.04f));
         },
         [](Look& l) {
             // The two steps last 0.06 + 0.04 = 0.1 s, three frames and two.
             l.position.x = 11;
             l.opacity = 0;
         }},
        {"Spawn", [] { return Actions::spawn(Actions::scaleBy(0.1f, 2), Actions::rotateBy(0.04f, -30)); },
         [](Look& l) {
             l.scaleX = 4;
             l.scaleY = 6;
             // The turn of -30 is over after 0.04 s, and its result must survive until the scaling
             // ends at 0.1 s.
             l.rotation = 0;
         }},
        {"Repeat",
         [] {
             return Actions::repeat(Actions::moveBy(0.025f, {1, 1}), 4);
         },
         [](Look& l) {
             // Four rounds of 0.025 s, none of which ends on a frame boundary except the last, add
             // (4, 4).
             l.position = {14, 24};
         }},
        {"EaseElasticIn",
         [] {
             return Actions::easeElasticIn(Actions::moveBy(0.1f, {50, 0}));
         },
         [](Look& l) { l.position.x = 60; }},
        {"EaseElasticOut", [] { return Actions::easeElasticOut(Actions::scaleTo(0.1f, 1), 0.6f); },
         [](Look& l) { l.scaleX = l.scaleY = 1; }},
        {"EaseElasticInOut",
         [] {
             return Actions::easeElasticInOut(Actions::jumpBy(0.1f, {0, 10}, 5, 1), 0.9f);
         },
         [](Look& l) { l.position.y = 30; }},
        {"EaseBackOut", [] { return Actions::easeBackOut(Actions::rotateTo(0.1f, 0)); },
         [](Look& l) { l.rotation = 0; }},
    };
    for (const Case& c : cases) {
        Node* target = addNode();
        Look start;
        start.visible = !c.startHidden;
        applyLook(target, start);
        Action* action = target->runAction(c.make());
        // Guards the dereferences below; a null action would otherwise crash the run instead of
        // naming the case.
        ASSERT_NE(action, nullptr) << c.kind;
        ASSERT_EQ(manager()->listActions(target).size(), 1u);
        EXPECT_EQ(manager()->listActions(target)[0].kind, c.kind);
        // runAction() alone must not change the node, not even for instant kinds such as Place.
        expectLook(target, start, c.kind + " before its first frame");

        // Rounding absorbs the float error in 0.1 / 0.02, which gives 5. Instant kinds have
        // duration 0 and are raised to one frame, so the next line steps 0 frames for them. The
        // duration is read before stepping because the manager releases finished actions.
        const int frames = std::max(1, static_cast<int>(std::lround(action->getDuration() / 0.02f)));
        h.step(frames - 1);
        EXPECT_EQ(target->getNumberOfRunningActions(), 1u) << c.kind << " ends early";
        h.step();
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << c.kind << " ends late";
        // Only the fields a case names are changed in this copy of the start, so the comparison
        // also catches an action that writes a property it should leave alone.
        Look end = start;
        c.end(end);
        expectLook(target, end, c.kind);
    }
}

// The action lasts two frames, so the first step shows the direction of the turn and the second
// its end.
TEST_F(ActionsTest, RotateToTurnsTheShortWayFromTheReducedStart)
{
    struct Case {
        float start, target, half, end;
    };
    // The start loses its whole turns but keeps its sign: 400 becomes 40, half way to 90 is 65.
    // From -350 the short way to 90 is +80, which ends at -270, the same direction as 90. From 0
    // to 270 it turns by -90. A difference of exactly half a turn keeps its sign: 0 to 180 goes
    // up, 90 to -90 goes down.
    const Case cases[] = {
        {30, 90, 60, 90},  {400, 90, 65, 90}, {-350, 90, -310, -270}, {0, 270, -45, -90},
        {0, 180, 90, 180}, {90, -90, 0, -90}, {10, -170, -80, -170},  {720, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Node* target = addNode();
        target->setRotation(c.start);
        target->runAction(Actions::rotateTo(0.04f, c.target));
        h.step();
        EXPECT_FLOAT_EQ(target->getRotation(), c.half) << c.start << " to " << c.target;
        h.step();
        EXPECT_FLOAT_EQ(target->getRotation(), c.end) << c.start << " to " << c.target;
    }
}

// Checks points in the middle of a path, which the end values above cannot show. The nodes start
// at (0, 0), so the expected positions are the offsets themselves.
TEST_F(ActionsTest, PathsPassThroughTheirDefiningPoints)
{
    struct Case {
        const char* name;
        std::function<Action*()> make;
        int frames;
        Vec2 expected;
    };
    // 0.08 s actions: one frame is t = 0.25, two are t = 0.5.
    const std::vector<Case> cases = {
        {"jump top",
         [] {
             // One jump is a parabola over the whole time, so its top of 40 lies at t = 0.5, half
             // of the way along x.
             return Actions::jumpBy(0.08f, {100, 0}, 40, 1);
         },
         2,
         {50, 40}},
        {"second jump top",
         [] {
             // With two jumps each takes half the time, so t = 0.25 is the top of the first.
             return Actions::jumpBy(0.08f, {100, 0}, 40, 2);
         },
         1,
         {25, 40}},
        {"between two jumps",
         [] {
             // At t = 0.5 the first jump has landed and the second has not left the ground.
             return Actions::jumpBy(0.08f, {100, 0}, 40, 2);
         },
         2,
         {50, 0}},
        {"move to",
         [] {
             return Actions::moveTo(0.08f, {40, -8});
         },
         1,
         {10, -2}},
        {"spline knot",
         [] {
             // Three points make two segments of equal time, so t = 0.5 falls exactly on the
             // middle point.
             return Actions::splineBy(0.08f, {{0, 0}, {10, 0}, {20, 10}}, 0);
         },
         2,
         {10, 0}},
        // Catmull-Rom midpoint with the first point repeated: p0/2 + 9/16 p1 - 1/16 p2.
        {"spline first half",
         [] {
             // In numbers: x is 9/16 of 10 minus 1/16 of 20, or 5.625 - 1.25 = 4.375, and y is
             // -10/16 = -0.625. The curve dips below the line before it climbs.
             return Actions::splineBy(0.08f, {{0, 0}, {10, 0}, {20, 10}}, 0);
         },
         1,
         {4.375f, -0.625f}},
        // Tension 1: no tangents, the midpoint lies halfway.
        {"tense spline half",
         [] {
             return Actions::splineBy(0.08f, {{0, 0}, {10, 0}, {20, 10}}, 1);
         },
         1,
         {5, 0}},
        // The path starts at p0, not at the start: the first step goes there.
        {"spline away from start",
         [] {
             // With two points both end tangents are half of 10. A quarter of the way, the blend
             // of the points gives 1.5625 and the tangents add 0.703125 - 0.234375, so x is 30 +
             // 2.03125.
             return Actions::splineBy(0.08f, {{30, 30}, {40, 30}}, 0);
         },
         1,
         {32.03125f, 30}},
    };
    for (const Case& c : cases) {
        Node* target = addNode();
        target->runAction(c.make());
        h.step(c.frames);
        EXPECT_NEAR(target->getPositionX(), c.expected.x, 1e-4) << c.name;
        EXPECT_NEAR(target->getPositionY(), c.expected.y, 1e-4) << c.name;
    }
}

TEST_F(ActionsTest, EasesFollowTheirCurves)
{
    constexpr double kPi = 3.14159265358979323846;
    // The reference curves are worked out in double, apart from the engine's own code. `p` is the
    // period of the wave and p / 4 its phase shift.
    auto elasticIn = [&](double t, double p) {
        return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * kPi / p);
    };
    auto elasticOut = [&](double t, double p) {
        return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
    };
    auto elasticInOut = [&](double t, double p) {
        // Doubling the time splits the curve at t = 0.5. There u is 1, the sine is -1, and the
        // second branch gives -0.5 + 1 = 0.5, which is also what the first branch tends to.
        const double u = 2 * t;
        const double wave = std::sin((u - 1 - p / 4) * 2 * kPi / p);
        return u < 1 ? -0.5 * std::pow(2, 10 * (u - 1)) * wave : 0.5 * std::pow(2, -10 * (u - 1)) * wave + 1;
    };
    auto backOut = [](double t, double) {
        const double k = 1.70158;
        return (t - 1) * (t - 1) * ((k + 1) * (t - 1) + k) + 1;
    };
    struct Case {
        const char* name;
        std::function<Action*(Action*)> wrap;
        std::function<double(double, double)> curve;
        // The period the wrapped ease is expected to use; where the wrapper passes none, 0.3
        // checks the default. Back out has no period and ignores the value.
        double period;
    };
    const std::vector<Case> cases = {
        {"elastic in", [](Action* a) { return Actions::easeElasticIn(a); }, elasticIn, 0.3},
        {"elastic out", [](Action* a) { return Actions::easeElasticOut(a, 0.6f); }, elasticOut, 0.6},
        {"elastic in-out", [](Action* a) { return Actions::easeElasticInOut(a, 0.5f); }, elasticInOut, 0.5},
        {"elastic in-out default", [](Action* a) { return Actions::easeElasticInOut(a); }, elasticInOut, 0.3},
        {"back out", [](Action* a) { return Actions::easeBackOut(a); }, backOut, 0},
    };
    // The last two lie outside 0 to 1: an ease must follow its formula there too and not clamp,
    // since an outer ease can hand it such times.
    const float times[] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f, -0.2f, 1.2f};
    for (const Case& c : cases) {
        Probe* probe = Probe::create(1);
        Action* ease = c.wrap(probe);
        // Started and updated by hand, without the manager, so the ease gets exactly these times
        // and no frame lengths come in.
        ease->startWithTarget(node);
        ease->update(0);
        ease->update(1);
        ASSERT_EQ(probe->times.size(), 2u);
        // The ends must be exact, though the formula is not: elastic in with period 0.3 works out
        // to about -0.0005 at 0. Without this an eased action would miss its start or end value.
        EXPECT_EQ(probe->times[0], 0.0f) << c.name;
        EXPECT_EQ(probe->times[1], 1.0f) << c.name;
        for (float t : times) {
            ease->update(t);
            EXPECT_NEAR(probe->times.back(), c.curve(t, c.period), 1e-5) << c.name << " at " << t;
        }
        ease->stop();
    }
    // By hand: (t - 1) squared is 0.25, the bracket is 2.70158 x -0.5 + 1.70158 = 0.35079, and
    // 0.25 x 0.35079 + 1 = 1.0876975. This pins the reference curve itself.
    EXPECT_NEAR(backOut(0.5, 0), 1.0876975, 1e-6) << "back out overshoots";
}

// The inner action has to accept eased times above 1 and below 0 and still finish exactly on its
// end value.
TEST_F(ActionsTest, EasedTimeOutsideTheUnitRangeExtrapolates)
{
    node->setPosition(0, 0);
    node->runAction(Actions::easeBackOut(Actions::moveBy(1, {100, 0})));
    Node* grower = addNode();
    grower->runAction(Actions::easeElasticIn(Actions::scaleTo(0.5f, 2)));
    float furthest = 0;
    float smallest = 1;
    // 50 frames make 1 s, the full length of the move and twice that of the scaling.
    for (int frame = 0; frame < 50; ++frame) {
        h.step();
        furthest = std::max(furthest, node->getPositionX());
        smallest = std::min(smallest, grower->getScaleX());
    }
    // At half time the eased progress is already about 1.088, which puts the node near 108.8; a
    // clamped move would stop at 100.
    EXPECT_GT(furthest, 105) << "the move overshoots with the eased time";
    EXPECT_LT(smallest, 1) << "the scale goes below its start with negative eased time";
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(grower->getScaleX(), 2);
}

// The eased time runs over the whole sequence, so a swing back could lead into a step that has
// already ended. Ended steps must stay ended, while the current step follows time backwards.
TEST_F(ActionsTest, EasedSequenceStartsAndEndsEachStepOnceWhileTimeSwingsBack)
{
    std::vector<std::string> calls;
    node->setPosition(0, 0);
    auto mark = [&calls](const char* name) { return Actions::call([&calls, name] { calls.push_back(name); }); };
    // Elastic in-out overshoots 1 early and then swings back below it, inside the last move.
    node->runAction(Actions::easeElasticInOut(
        Actions::sequence(mark("a"), Actions::moveBy(0.5f, {100, 0}), mark("b"), Actions::moveBy(0.5f, {0, 100})),
        0.3f));
    bool firstMoveHeld = true;
    bool overshot = false;
    bool swungBack = false;
    for (int frame = 0; frame < 50; ++frame) {
        h.step();
        // Two calls mean that the first move is over; from then on x has to stay at 100 whatever
        // the eased time does.
        if (calls.size() == 2) firstMoveHeld = firstMoveHeld && node->getPositionX() == 100;
        overshot = overshot || node->getPositionY() > 100;
        // Near t = 0.65 the curve is down at 1 - 0.5 / 8 = 0.9375 of the sequence, which is 87.5
        // of the second move's 100, well below the limit of 99.
        swungBack = swungBack || (overshot && node->getPositionY() < 99);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(firstMoveHeld) << "an ended step is not entered again";

    // A trailing call step stays current while eased time goes past 1 and back; it runs once.
    Node* tail = addNode();
    tail->runAction(Actions::easeElasticOut(Actions::sequence(Actions::moveBy(0.5f, {10, 0}), mark("c"))));
    // 25 frames are the full 0.5 s, so the overshoots and the returns of the curve are all
    // included.
    h.step(25);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(swungBack) << "eased time that moves back goes to the current step";
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

// Scaled frames do not always meet the step borders. At scale 0.6 a frame is 0.012 s, so 0.3 s
// takes exactly 25 frames; at 1.3 it is 0.026 s, so 0.3 s takes 11.5 and ends in frame 12, and
// 0.48 s takes 18.5 and ends in frame 19. Rounding errors must not cost an extra frame.
TEST_F(ActionsTest, SequenceFinishesAtTheRightFrameUnderTimeScale)
{
    struct Case {
        float scale;
        // Frames of 0.02 s x scale to reach 0.3 s (the middle call) and 0.48 s (the end).
        int middleFrame;
        int endFrame;
    };
    const Case cases[] = {{1, 15, 24}, {0.6f, 25, 40}, {1.3f, 12, 19}};
    for (const Case& c : cases) {
        engine::Director::getInstance()->getScheduler()->setTimeScale(c.scale);
        Node* target = addNode();
        target->setPosition(0, 0);
        int frame = 0;
        int middleFrame = 0;
        int endFrame = 0;
        target->runAction(Actions::sequence(Actions::moveBy(0.3f, {30, 0}), Actions::call([&] { middleFrame = frame; }),
                                            Actions::delay(0.18f), Actions::call([&] { endFrame = frame; })));
        // The limit of 100 frames turns an action that never ends into a failed check instead of a
        // hang.
        while (target->getNumberOfRunningActions() > 0 && frame < 100) {
            // Counted up before the step, so the calls inside it see the number of the frame they
            // run in.
            ++frame;
            h.step();
        }
        EXPECT_EQ(middleFrame, c.middleFrame) << "scale " << c.scale;
        EXPECT_EQ(endFrame, c.endFrame) << "scale " << c.scale;
        EXPECT_EQ(frame, c.endFrame) << "scale " << c.scale;
        EXPECT_EQ(target->getPositionX(), 30) << "scale " << c.scale;
    }
}

TEST_F(ActionsTest, PositionActionsStackWithOutsideMoves)
{
    // A drag during a move is kept.
    node->setPosition(0, 0);
    node->runAction(Actions::moveBy(0.1f, {100, 0}));
    h.step(2);
    // Changes y in the middle of the move. The remaining steps must add to the current position;
    // writing start plus progress would put y back to 0.
    node->setPosition(node->getPositionX(), 50);
    h.step(3);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));

    // Two moves at once add up.
    Node* both = addNode();
    both->runAction(Actions::moveBy(0.1f, {100, 0}));
    both->runAction(Actions::moveBy(0.2f, {0, 40}));
    h.step(5);
    EXPECT_FLOAT_EQ(both->getPositionX(), 100);
    // Half of the 0.2 s move is done after five frames, hence 20 of 40, while the other move has
    // just finished.
    EXPECT_FLOAT_EQ(both->getPositionY(), 20);
    h.step(5);
    EXPECT_FLOAT_EQ(both->getPositionX(), 100);
    EXPECT_FLOAT_EQ(both->getPositionY(), 40);

    // A move-to takes its delta at the start, so an outside move shifts its end.
    Node* mover = addNode();
    mover->runAction(Actions::moveTo(0.1f, {100, 0}));
    h.step();
    mover->setPosition(mover->getPositionX(), 50);
    h.step(4);
    // An absolute write would end at (100, 0); the y offset of 50 set from outside is kept.
    EXPECT_EQ(mover->getPosition(), Vec2(100, 50));
}

// Time left over when a step ends goes on to the next step in the same frame, and calls in between
// run at their place in the order.
TEST_F(ActionsTest, AFrameCrossingSeveralStepsFinishesEachInOrder)
{
    std::vector<int> calls;
    auto mark = [&calls](int n) { return Actions::call([&calls, n] { calls.push_back(n); }); };
    node->setPosition(0, 0);
    node->runAction(Actions::sequence({mark(1), Actions::delay(0.005f), mark(2), Actions::moveBy(0.01f, {10, 0}),
                                       mark(3), Actions::moveBy(0.1f, {100, 0}), mark(4)}));
    EXPECT_TRUE(calls.empty()) << "leading call steps never run inside runAction";
    h.step();
    // The frame's 0.02 s pay for the delay of 0.005 s and the short move of 0.01 s, with calls 1
    // to 3 around them.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    // The frame's remaining 0.005 s went into the long move.
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    // One frame of a whole second, far more than the long move still needs; it must end at 10 +
    // 100 without overshooting.
    h.step(1, 1.0f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(node->getPositionX(), 110);
}

TEST_F(ActionsTest, RepeatsCarryOverflowIntoTheNextCycle)
{
    int cycles = 0;
    node->setPosition(0, 0);
    node->runAction(
        Actions::repeat(Actions::sequence(Actions::moveBy(0.03f, {1, 0}), Actions::call([&cycles] { ++cycles; })), 5));
    int forever = 0;
    Node* ticker = addNode();
    ticker->runAction(
        Actions::repeatForever(Actions::sequence(Actions::delay(0.03f), Actions::call([&forever] { ++forever; }))));
    int everyFrame = 0;
    Node* spinner = addNode();
    // An endless repeat of a child without length must run it once a frame; repeating until the
    // frame's time is used up would never end.
    spinner->runAction(Actions::repeatForever(Actions::call([&everyFrame] { ++everyFrame; })));

    // Cycles of 0.03 s end at frames 2, 3, 5, 6, 8: a lost remainder would give one per 2 frames.
    const int expected[] = {0, 1, 2, 2, 3, 4, 4, 5};
    for (int frame = 1; frame <= 8; ++frame) {
        h.step();
        EXPECT_EQ(cycles, expected[frame - 1]) << "frame " << frame;
    }
    EXPECT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    for (int frame = 9; frame <= 300; ++frame) {
        h.step();
        // Frame n is at n x 0.02 s, so n x 2 / 3 cycles of 0.03 s are complete; integer division
        // drops the unfinished one. At frame 10 that is 6. Over 300 frames even a small loss per
        // cycle would show.
        ASSERT_EQ(forever, 2 * frame / 3) << "frame " << frame;
    }
    EXPECT_EQ(everyFrame, 300);
}

// Covers lengths of zero and lengths below one frame: everything here has to be complete, and gone
// from the node, after a single step.
TEST_F(ActionsTest, ZeroLengthActionsCompleteAtTheirFirstStep)
{
    int calls = 0;
    node->setPosition(0, 0);
    node->runAction(Actions::moveBy(0, {5, 5}));
    // All three rounds fall into the same step, as none of them uses up time.
    node->runAction(Actions::repeat(Actions::call([&calls] { ++calls; }), 3));
    // A sequence without steps must finish like any other and not stay on the node.
    node->runAction(Actions::sequence(std::vector<Action*>{}));
    node->runAction(Actions::fadeOut(0.01f));
    h.step();
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestChild)
{
    node->setPosition(0, 0);
    int calls = 0;
    node->runAction(
        Actions::spawn(Actions::moveBy(0.04f, {10, 0}), Actions::fadeOut(0.1f), Actions::call([&calls] { ++calls; })));
    h.step(2);
    EXPECT_EQ(calls, 1);
    // The move is over after two frames, but the spawn stays until the fade ends at 0.1 s.
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    h.step(3);
    EXPECT_EQ(node->getOpacity(), 0);
    // The finished children are not run again while the longest one goes on: the move neither
    // repeats nor drifts.
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Frames of 0.02 s on a length of 0.05 s give 0.4, 0.8 and then 1.2, which has to arrive as
// exactly 1.
TEST_F(ActionsTest, IntervalBaseGivesExactlyOneOnTheFinishingStep)
{
    // Held: the manager releases finished actions.
    engine::RefPtr<Probe> probe = Probe::create(0.05f);
    node->runAction(probe.get());
    engine::RefPtr<Probe> instant = Probe::create(0);
    node->runAction(instant.get());
    h.step(3);
    ASSERT_EQ(probe->times.size(), 3u);
    EXPECT_NEAR(probe->times[0], 0.4f, 1e-5) << "the first step counts its full dt";
    EXPECT_NEAR(probe->times[1], 0.8f, 1e-5);
    EXPECT_EQ(probe->times[2], 1.0f);
    // With length 0 there is no progress to divide out; the probe gets a single 1 and nothing
    // before it.
    EXPECT_EQ(instant->times, std::vector<float>{1.0f});
}

TEST_F(ActionsTest, ClonesAreIndependentCopies)
{
    int calls = 0;
    node->setPosition(0, 0);
    Action* original =
        node->runAction(Actions::sequence(Actions::repeat(Actions::easeBackOut(Actions::moveBy(0.05f, {5, 0})), 2),
                                          Actions::call([&calls] { ++calls; })));
    h.step(2);
    Node* other = addNode();
    other->setPosition(0, 0);
    // Cloned 0.04 s into a run of 0.1 s: the copy takes over the settings but not the progress.
    Action* copy = other->runAction(original->clone());
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->getKind(), "Sequence");
    // Compared before the next steps, in which the original finishes and is released by the
    // manager.
    EXPECT_EQ(copy->getDuration(), original->getDuration());
    h.step(3);
    EXPECT_EQ(node->getPositionX(), 10) << "the original went on from where it was";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u) << "the copy starts fresh";
    h.step(2);
    EXPECT_EQ(other->getPositionX(), 10);
    // The copied call still refers to the same counter, so the copy's end raises it to 2.
    EXPECT_EQ(calls, 2);
}

// Unusable parts are dropped or replaced while the rest of the action still runs; none of these
// inputs may crash or leave an action running for good.
TEST_F(ActionsTest, BadInputIsLoggedAndSkipped)
{
    int calls = 0;
    Action* endless = Actions::repeatForever(Actions::delay(1));
    node->setPosition(0, 0);
    // Only the call remains of these three; an endless step would keep everything after it from
    // being reached.
    node->runAction(Actions::sequence({nullptr, endless, Actions::call([&calls] { ++calls; })}));
    EXPECT_TRUE(h.logged("sequence: null action left out"));
    EXPECT_TRUE(h.logged("sequence: endless RepeatForever left out"));
    EXPECT_EQ(Actions::repeatForever(nullptr), nullptr);
    // An ease needs an end to scale its time to, so an endless action comes back unwrapped.
    EXPECT_EQ(Actions::easeBackOut(endless), endless);
    node->runAction(Actions::easeElasticOut(Actions::moveBy(0.1f, {10, 0}), 0));
    EXPECT_TRUE(h.logged("easeElasticOut: period 0 is not positive"));
    // Neither a spline without points nor zero repeats may move the node, so x ends at the 10 of
    // the eased move; a single round of the repeat would add 99.
    node->runAction(Actions::splineBy(0.1f, {}, 0));
    node->runAction(Actions::repeat(Actions::moveBy(0.1f, {99, 0}), 0));
    h.step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
