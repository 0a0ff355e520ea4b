/*
 * Runs a live Director with a scene, injects touches, keys and custom events into its dispatcher,
 * and compares the exact sequence of callbacks with an expected list. The fixture's helpers build
 * listeners that append labelled entries to one shared record, which a test takes and empties
 * between steps. That record is read straight after an injection with no frame in between, so the
 * tests count on delivery happening inside the inject call. Scene changes are different: they need
 * the main loop stepped before their effect can be checked. The parameterised suites run one test
 * body over a table of cases, while the remaining tests each build their own small node tree.
 */
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventCustom.h"
#include "engine/EventDispatcher.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using engine::AutoreleasePool;
using engine::Director;
using engine::Event;
using engine::EventCustom;
using engine::EventDispatcher;
using engine::EventKeyboard;
using engine::EventListener;
using engine::EventListenerKeyboard;
using engine::EventListenerTouchAllAtOnce;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using engine::Touch;
using engine::Vec2;
using engine::testing::LogCapture;
using Strings = std::vector<std::string>;

namespace {

// A node that reports its destruction through a flag it does not own.
class TrackedNode : public Node {
public:
    explicit TrackedNode(bool* destroyed) : destroyed_(destroyed) {}
    // The flag has to outlive the node. The tests keep it in a local variable, so a node that
    // lived on until TearDown would write into a stack frame that is already gone; both users
    // therefore check that the flag is set before their body ends.
    ~TrackedNode() override { *destroyed_ = true; }

    static TrackedNode* create(bool* destroyed)
    {
        auto* node = new TrackedNode(destroyed);
        // Leaves the only reference with the autorelease pool, so the node must get a parent or
        // another holder before the pool is drained. It also lets a test free the node at a chosen
        // moment, by unparenting it and draining.
        node->autorelease();
        return node;
    }

private:
    bool* destroyed_;
};

// A running scene, a record of what every listener heard ("label:phase"), and helpers that
// build labelled nodes and listeners.
class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Capture starts before the director is first used here, and is cleared so that messages
        // from an earlier test cannot satisfy a LogCapture::contains check.
        LogCapture::start();
        LogCapture::clear();
        director()->runWithScene(Scene::create());
        // Steps one frame before asking for the running scene, so the tests start from a director
        // that has already been through its loop.
        director()->mainLoop(0.02f);
        scene_ = director()->getRunningScene();
        // A fatal failure here makes googletest skip the test body, so the bodies can use scene_
        // without testing it for null.
        ASSERT_NE(scene_, nullptr);
    }

    void TearDown() override
    {
        // Destroys the director while the fixture, and with it heard_, still exists, since many
        // listeners hold a pointer to the fixture. Capture is stopped only afterwards, so it is
        // still on while the engine shuts down. The next test's getInstance call then has no state
        // left over from this one.
        Director::destroyInstance();
        LogCapture::stop();
        LogCapture::clear();
    }

    static Director* director() { return Director::getInstance(); }
    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // The parent is what keeps the node alive after the pool drains. Among siblings with the same
    // z, the order of addNode calls matters, because later arrivals are drawn later and so are
    // offered touches earlier.
    static Node* addNode(Node* parent, const std::string& name, int z = 0)
    {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }

    // A single-touch listener that records every phase under `label` and claims when `claim`
    // says so.
    EventListenerTouchOneByOne* touchListener(
        const std::string& label, bool swallow, const std::function<bool(Touch*)>& claim = [](Touch*) { return true; })
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Captures label by value because the parameter is a reference that may be gone when the
        // callback runs. The phase pointers are string literals, so they need no copy. With label
        // "a", a began of touch 0 is recorded as "a:b0" and its end as "a:e0".
        auto record = [this, label](const char* phase, Touch* touch) {
            heard_.push_back(label + ":" + phase + std::to_string(touch->getId()));
        };
        listener->onTouchBegan = [record, claim](Touch* touch, Event*) {
            // Records before asking claim, so an offer that the listener turns down still shows
            // up. That is how the tests tell "offered but refused" from "never offered".
            record("b", touch);
            return claim(touch);
        };
        listener->onTouchMoved = [record](Touch* touch, Event*) { record("m", touch); };
        listener->onTouchEnded = [record](Touch* touch, Event*) { record("e", touch); };
        listener->onTouchCancelled = [record](Touch* touch, Event*) { record("c", touch); };
        return listener;
    }

    EventListenerTouchOneByOne* listenOn(Node* node, bool swallow = false)
    {
        // The label is the node's name at this moment, so the name must be set before the call;
        // renaming the node later does not change what is recorded.
        EventListenerTouchOneByOne* listener = touchListener(node->getName(), swallow);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    EventListenerKeyboard* keyListener(const std::string& label)
    {
        auto* listener = EventListenerKeyboard::create();
        // The key code is recorded as a number: pressing key 6 on label "n" gives "n:down6", and
        // releasing it gives "n:up6".
        listener->onKeyPressed = [this, label](EventKeyboard::KeyCode key, Event*) {
            heard_.push_back(label + ":down" + std::to_string(static_cast<int>(key)));
        };
        listener->onKeyReleased = [this, label](EventKeyboard::KeyCode key, Event*) {
            heard_.push_back(label + ":up" + std::to_string(static_cast<int>(key)));
        };
        return listener;
    }

    EventListener* customListener(const std::string& eventName, const std::string& label)
    {
        // Records the bare label with no phase or id. The event name selects what the listener
        // hears and does not appear in the record.
        return engine::EventListenerCustom::create(eventName, [this, label](EventCustom*) { heard_.push_back(label); });
    }

    // Began and ended share one id and one point, so the touch is up again afterwards and the same
    // id can be tapped repeatedly without a cancel.
    static void tap(int id = 0)
    {
        dispatcher()->injectTouchBegan(id, Vec2(10, 10));
        dispatcher()->injectTouchEnded(id, Vec2(10, 10));
    }

    // Hands over the record and leaves it empty, so each call returns only what was heard since
    // the previous one. Forgetting a call between two steps would mix their entries.
    Strings takeHeard() { return std::exchange(heard_, {}); }

    Scene* scene_ = nullptr;
    Strings heard_;
};

// --- touch order and swallowing ---------------------------------------------------------------

struct SwallowCase {
    // Matched against the labels given at registration. A label that no listener carries would
    // silently behave like the case with no swallower.
    const char* swallower; // label of the one swallowing listener; "" for none
    // Includes the swallower itself as the last offer, and also "c", which is offered the touch
    // but refuses it.
    Strings offered;       // began offers, in order
};

// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// type; otherwise a failure would print the parameter as raw bytes.
void PrintTo(const SwallowCase& c, std::ostream* os) { *os << "swallower '" << c.swallower << "'"; }

class TouchOfferTest : public EventDispatcherTest, public ::testing::WithParamInterface<SwallowCase> {};

// Tree (local z in brackets): scene { a[0] { a1[-1], a2[1] }, b[0] hidden, c[-5], d[2] }, two
// listeners on a, four fixed priorities registered out of order. Everyone claims but c.
TEST_P(TouchOfferTest, OffersByFixedNegativeThenReverseDrawOrderThenFixedPositive)
{
    const SwallowCase& param = GetParam();
    const std::string swallower = param.swallower;
    scene_->setName("scene");
    Node* a = addNode(scene_, "a", 0);
    Node* a1 = addNode(a, "a1", -1);
    Node* a2 = addNode(a, "a2", 1);
    Node* b = addNode(scene_, "b", 0);
    // Hidden and fully transparent, yet "b" stays in the expected offers: neither visibility nor
    // opacity takes a node out of touch delivery.
    b->setVisible(false);
    b->setOpacity(0);
    Node* c = addNode(scene_, "c", -5);
    Node* d = addNode(scene_, "d", 2);

    auto onNode = [&](Node* node, const std::string& label) {
        bool claims = label != "c";
        dispatcher()->addEventListenerWithSceneGraphPriority(
            touchListener(label, label == swallower, [claims](Touch*) { return claims; }), node);
    };
    // Deliberately unsorted, so that the expected order -2, -1, 1, 3 can come only from the
    // priorities and not from the order of registration.
    const std::vector<std::pair<std::string, int>> fixed = {{"f+3", 3}, {"f-1", -1}, {"f+1", 1}, {"f-2", -2}};
    for (const auto& [label, priority] : fixed)
        dispatcher()->addEventListenerWithFixedPriority(touchListener(label, label == swallower), priority);
    onNode(scene_, "scene");
    onNode(a, "a");
    // A second listener on the same node. The two are offered the touch in registration order, "a"
    // before "a#2", and a swallowing claim by "a" keeps it from "a#2" as well.
    onNode(a, "a#2");
    onNode(a1, "a1");
    onNode(a2, "a2");
    onNode(b, "b");
    onNode(c, "c");
    onNode(d, "d");
    // Bound to "d", the topmost node, yet expected after the last single-touch listener, even
    // after "f+3". All-at-once listeners come behind the whole one-by-one round, whatever node
    // they sit on.
    auto* multi = EventListenerTouchAllAtOnce::create();
    multi->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { heard_.push_back("multi:b0"); };
    multi->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) { heard_.push_back("multi:e0"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(multi, d);

    dispatcher()->injectTouchBegan(0, Vec2(1, 1));
    Strings expectedBegan;
    Strings expectedEnded;
    for (const std::string& label : param.offered) {
        expectedBegan.push_back(label + ":b0");
        // "c" returned false from began, so it holds no claim and must not hear the end of the
        // touch.
        if (label != "c") expectedEnded.push_back(label + ":e0");
    }
    // A swallowed touch never gets to the all-at-once listener, so its entries are expected only
    // when nobody swallows.
    if (swallower.empty()) {
        expectedBegan.push_back("multi:b0");
        expectedEnded.push_back("multi:e0");
    }
    EXPECT_EQ(takeHeard(), expectedBegan);

    dispatcher()->injectTouchEnded(0, Vec2(1, 1));
    EXPECT_EQ(takeHeard(), expectedEnded);
}

// Reading the tree in reverse draw order gives the middle part. "d" has z 2 and comes first; "b"
// and "a" both have z 0, and "b" arrived later. Within "a", child "a2" with z 1 is drawn over its
// parent, and "a1" with z -1 under it. "c" has z -5, which places it under the scene node itself,
// so it comes after "scene".
const Strings kFullOffer = {"f-2", "f-1", "d", "b", "a2", "a", "a#2", "a1", "scene", "c", "f+1", "f+3"};

// The "f+3" case has the same offers as the case without a swallower, because that listener is
// last in line. What it checks is that the all-at-once listener hears nothing even then.
INSTANTIATE_TEST_SUITE_P(Swallowing, TouchOfferTest,
                         ::testing::Values(SwallowCase{"", kFullOffer}, SwallowCase{"f-1", {"f-2", "f-1"}},
                                           SwallowCase{"b", {"f-2", "f-1", "d", "b"}},
                                           SwallowCase{"a", {"f-2", "f-1", "d", "b", "a2", "a"}},
                                           SwallowCase{"f+3", kFullOffer}));

// Global z reorders the whole tree; equal local z falls back to order of arrival, which a
// change of local z renews.
TEST_F(EventDispatcherTest, TouchOrderIsTheReverseOfDrawOrderWithGlobalZAndArrival)
{
    scene_->setName("scene");
    Node* p = addNode(scene_, "p", 0);
    Node* p1 = addNode(p, "p1", 0);
    Node* p2 = addNode(p, "p2", 0);
    Node* p3 = addNode(p, "p3", 0);
    // Both calls change the value and it ends at 0 again, but "p1" now counts as the latest
    // arrival. The draw order of the children becomes p2, p3, p1, so touches go to p1, p3, p2.
    p1->setLocalZOrder(1);
    p1->setLocalZOrder(0);
    Node* q = addNode(scene_, "q", -1);
    q->setGlobalZOrder(1);
    Node* r = addNode(scene_, "r", 5);
    Node* r1 = addNode(r, "r1", 0);
    // Global z outranks the tree: "r1" at -1 is offered the touch last, even after the scene,
    // although its parent "r" is near the front. In the same way "q" at 1 comes first in spite of
    // its local z of -1.
    r1->setGlobalZOrder(-1);
    // Registers in an order unlike the expected one, so a dispatcher that followed registration
    // order would fail.
    for (Node* node : std::vector<Node*>{r1, p3, scene_, q, p, p2, r, p1}) listenOn(node);

    dispatcher()->injectTouchBegan(0, Vec2::ZERO);

    EXPECT_EQ(takeHeard(), (Strings{"q:b0", "r:b0", "p1:b0", "p3:b0", "p2:b0", "p:b0", "scene:b0", "r1:b0"}));
}

// --- touch phases -----------------------------------------------------------------------------

TEST_F(EventDispatcherTest, LaterPhasesGoOnlyToClaimersWithTheLiveTouch)
{
    Node* top = addNode(scene_, "top", 1);
    Node* bottom = addNode(scene_, "bottom", 0);
    std::vector<std::pair<Vec2, Vec2>> seen; // (previous, start) locations in moved
    auto* claimer = touchListener("top", false);
    // Replaces the recording callback from touchListener, which is why no "top:m3" entry appears
    // in the expected record; the moves are checked through seen instead.
    claimer->onTouchMoved = [&](Touch* touch, Event* event) {
        EXPECT_EQ(event->getCurrentTarget(), top);
        EXPECT_EQ(touch->getDelta(), touch->getLocation() - touch->getPreviousLocation());
        seen.emplace_back(touch->getPreviousLocation(), touch->getStartLocation());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(claimer, top);
    dispatcher()->addEventListenerWithSceneGraphPriority(touchListener("bottom", false, [](Touch*) { return false; }),
                                                         bottom);

    dispatcher()->injectTouchBegan(3, Vec2(1, 2));
    dispatcher()->injectTouchMoved(3, Vec2(5, 6));
    dispatcher()->injectTouchMoved(3, Vec2(9, 9));
    dispatcher()->injectTouchEnded(3, Vec2(9, 9));
    // Touch 3 has already ended, so this move must reach nobody and only leave a log line. If it
    // were delivered, seen would have three entries.
    dispatcher()->injectTouchMoved(3, Vec2(0, 0));

    EXPECT_EQ(takeHeard(), (Strings{"top:b3", "bottom:b3", "top:e3"}));
    // Fatal on purpose: the next two checks index into seen.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(Vec2(1, 2), Vec2(1, 2)));
    // On the second move, previous is the location of the first move, (5, 6), while start remains
    // the began point, (1, 2).
    EXPECT_EQ(seen[1], std::make_pair(Vec2(5, 6), Vec2(1, 2)));
    EXPECT_TRUE(LogCapture::contains("touch 3 is not down"));
}

TEST_F(EventDispatcherTest, ABeganForATouchThatIsDownCancelsTheEarlierOne)
{
    listenOn(addNode(scene_, "n"));

    dispatcher()->injectTouchBegan(0, Vec2::ZERO);
    // No end came for the first began, so the dispatcher has to close it itself. The claimer hears
    // "n:c0" before the second "n:b0", which keeps its began and cancel calls paired.
    dispatcher()->injectTouchBegan(0, Vec2(4, 4));
    dispatcher()->injectTouchCancelled(0, Vec2(4, 4));

    EXPECT_EQ(takeHeard(), (Strings{"n:b0", "n:c0", "n:b0", "n:c0"}));
}

TEST_F(EventDispatcherTest, MultiTouchListenersHearOnlyTouchesNoSwallowingClaimTook)
{
    Node* node = addNode(scene_, "single");
    dispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener("single", true, [](Touch* touch) { return touch->getId() == 0; }), node);
    auto* multi = EventListenerTouchAllAtOnce::create();
    auto record = [this](const char* phase) {
        return [this, phase](const std::vector<Touch*>& touches, Event*) {
            // A fatal assertion needs an enclosing function that returns void, which holds for
            // this inner lambda. It also guards the access to touches[0].
            ASSERT_EQ(touches.size(), 1u);
            heard_.push_back(std::string("multi:") + phase + std::to_string(touches[0]->getId()));
        };
    };
    multi->onTouchesBegan = record("b");
    multi->onTouchesMoved = record("m");
    multi->onTouchesEnded = record("e");
    dispatcher()->addEventListenerWithFixedPriority(multi, 1);

    dispatcher()->injectTouchBegan(0, Vec2::ZERO);
    dispatcher()->injectTouchBegan(1, Vec2::ZERO);
    dispatcher()->injectTouchMoved(0, Vec2(1, 1));
    dispatcher()->injectTouchMoved(1, Vec2(1, 1));
    dispatcher()->injectTouchEnded(1, Vec2(1, 1));
    dispatcher()->injectTouchEnded(0, Vec2(1, 1));

    // Touch 0 appears under "single" alone, and touch 1 only under "multi" after its refused
    // offer. Interleaving the two ids shows that the claim is kept per touch, not per listener.
    EXPECT_EQ(takeHeard(),
              (Strings{"single:b0", "single:b1", "multi:b1", "single:m0", "multi:m1", "multi:e1", "single:e0"}));
}

// --- changes during a dispatch ----------------------------------------------------------------

TEST_F(EventDispatcherTest, ListenerAndNodeRemovedInTheirOwnCallbackStayValidForIt)
{
    bool destroyed = false;
    Node* top = TrackedNode::create(&destroyed);
    top->setName("top");
    scene_->addChild(top, 2);
    Node* middle = addNode(scene_, "middle", 1);
    listenOn(addNode(scene_, "bottom", 0));
    EventListener* middleListener = listenOn(middle);
    auto* self = touchListener("top", false);
    self->onTouchBegan = [&, self](Touch*, Event* event) {
        Node* target = event->getCurrentTarget();
        // From here on the callback's own listener is unregistered, its node has no parent, and
        // the pool has been drained. Only references held by the running dispatch can still keep
        // the target and this lambda alive, and the lines below the drain rely on both.
        dispatcher()->removeEventListener(self);
        // "middle" lies between "top" and "bottom" and has not had its turn yet; being removed
        // now, it must be skipped in the current round.
        dispatcher()->removeEventListener(middleListener);
        target->removeFromParent();
        AutoreleasePool::getInstance().drain();
        EXPECT_FALSE(destroyed);
        heard_.push_back(target->getName() + ":b");
        // Returns a claim although the listener is gone. No ended call may follow from it, so the
        // record holds "top:b" but no end for "top".
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(self, top);

    dispatcher()->injectTouchBegan(0, Vec2::ZERO);
    // The node must be freed as soon as the injection returns, which shows that the dispatch kept
    // it only for its own duration.
    EXPECT_TRUE(destroyed);
    dispatcher()->injectTouchEnded(0, Vec2::ZERO);
    tap();

    EXPECT_EQ(takeHeard(), (Strings{"top:b", "bottom:b0", "bottom:e0", "bottom:b0", "bottom:e0"}));
    // The listener on "bottom" is the sole survivor.
    EXPECT_EQ(dispatcher()->getListeners().size(), 1u);
}

TEST_F(EventDispatcherTest, ListenersAddedOrReRegisteredDuringADispatchJoinFromTheNextOne)
{
    Node* top = addNode(scene_, "top", 1);
    Node* below = addNode(scene_, "below", 0);
    EventListener* later = touchListener("later", false);
    dispatcher()->addEventListenerWithFixedPriority(later, 5);
    auto* adder = touchListener("top", false);
    bool added = false;
    adder->onTouchBegan = [&](Touch*, Event*) {
        heard_.push_back("top");
        // Makes the changes below happen in the first dispatch only; without it the second one
        // would register the new listeners again.
        if (added) return false;
        added = true;
        dispatcher()->addEventListenerWithSceneGraphPriority(touchListener("new-node", false), below);
        dispatcher()->addEventListenerWithFixedPriority(touchListener("new-fixed", false), -5);
        // Holds the listener across the gap between removal and registration, when the dispatcher
        // may have given up the last reference to it.
        RefPtr<EventListener> keep(later);
        dispatcher()->removeEventListener(later);
        // Although "later" was registered before this dispatch began, registering it again makes
        // it count as new, so it too sits out the current round.
        dispatcher()->addEventListenerWithFixedPriority(later, 5);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(adder, top);

    dispatcher()->injectTouchBegan(0, Vec2::ZERO);
    EXPECT_EQ(takeHeard(), (Strings{"top"}));
    // Uses a new id because touch 0 was never lifted; a second began with id 0 would take the
    // cancel path. The order is now "new-fixed" at -5, then "top", "new-node" on the lower node,
    // and "later" at 5.
    dispatcher()->injectTouchBegan(1, Vec2::ZERO);
    EXPECT_EQ(takeHeard(), (Strings{"new-fixed:b1", "top", "new-node:b1", "later:b1"}));
}

TEST_F(EventDispatcherTest, CustomListenerRemovedByAnEarlierOneIsSkipped)
{
    EventListener* second = customListener("go", "second");
    auto* first = engine::EventListenerCustom::create("go", [&](EventCustom*) {
        heard_.push_back("first");
        dispatcher()->removeEventListener(second);
        // Added with the same priority as the running listener, hence behind it in order, yet it
        // must not be called until the next dispatch.
        dispatcher()->addEventListenerWithFixedPriority(customListener("go", "added"), 1);
    });
    dispatcher()->addEventListenerWithFixedPriority(first, 1);
    dispatcher()->addEventListenerWithFixedPriority(second, 1);

    dispatcher()->dispatchCustomEvent("go");
    EXPECT_EQ(takeHeard(), (Strings{"first"}));
    // Removed so that the second dispatch does not run its callback again, which would use second
    // after its removal and add another listener.
    dispatcher()->removeEventListener(first);
    dispatcher()->dispatchCustomEvent("go");
    EXPECT_EQ(takeHeard(), (Strings{"added"}));
}

// --- who is deliverable -----------------------------------------------------------------------

struct StateCase {
    // Doubles as the generated test name, so it must be unique and made of letters, digits and
    // underscores.
    const char* label;
    // Brings the tree or the listeners into the state under test after both have been registered,
    // so the cases cover changes made later and not conditions at registration.
    std::function<void(Node* parent, Node* node, EventListener* touch, EventListener* key)> apply;
    // One answer for both kinds: the touch and the key listener must either both hear their events
    // or both stay silent.
    bool heard;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.label; }

class DeliverabilityTest : public EventDispatcherTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(DeliverabilityTest, TouchesAndKeysReachOnlyDeliverableListeners)
{
    Node* parent = addNode(scene_, "parent");
    // Some cases take the node out of its parent; this reference keeps it alive so that silence
    // comes from its state and not from its destruction.
    RefPtr<Node> node(addNode(parent, "n"));
    EventListener* touch = listenOn(node.get());
    EventListener* key = keyListener("n");
    dispatcher()->addEventListenerWithSceneGraphPriority(key, node.get());

    GetParam().apply(parent, node.get(), touch, key);
    tap();
    dispatcher()->injectKey(6, true);

    Strings expected = GetParam().heard ? Strings{"n:b0", "n:e0", "n:down6"} : Strings{};
    EXPECT_EQ(takeHeard(), expected);
}

// The cases work in contrasting pairs. Pausing the parent alone leaves the child's listeners
// active, while the recursive form silences them, and the matching recursive resume brings them
// back.
INSTANTIATE_TEST_SUITE_P(
    States, DeliverabilityTest,
    ::testing::Values(
        StateCase{"hidden_and_transparent",
                  [](Node*, Node* n, EventListener*, EventListener*) {
                      n->setVisible(false);
                      n->setOpacity(0);
                  },
                  true},
        StateCase{"node_paused", [](Node*, Node* n, EventListener*, EventListener*) { n->pause(); }, false},
        StateCase{"listeners_paused",
                  [](Node*, Node* n, EventListener*, EventListener*) {
                      n->getEventDispatcher()->pauseEventListenersForTarget(n);
                  },
                  false},
        StateCase{"parent_paused_recursively",
                  [](Node* p, Node*, EventListener*, EventListener*) {
                      p->getEventDispatcher()->pauseEventListenersForTarget(p, true);
                  },
                  false},
        StateCase{"parent_paused_alone",
                  [](Node* p, Node*, EventListener*, EventListener*) {
                      p->getEventDispatcher()->pauseEventListenersForTarget(p);
                  },
                  true},
        StateCase{"paused_then_resumed",
                  [](Node* p, Node*, EventListener*, EventListener*) {
                      p->getEventDispatcher()->pauseEventListenersForTarget(p, true);
                      p->getEventDispatcher()->resumeEventListenersForTarget(p, true);
                  },
                  true},
        StateCase{"disabled",
                  [](Node*, Node*, EventListener* t, EventListener* k) {
                      t->setEnabled(false);
                      k->setEnabled(false);
                  },
                  false},
        StateCase{"removed_without_cleanup",
                  [](Node*, Node* n, EventListener*, EventListener*) { n->removeFromParentAndCleanup(false); }, false},
        StateCase{"moved_to_a_scene_not_running",
                  [](Node*, Node* n, EventListener*, EventListener*) {
                      // Detaches first, since the node already has a parent. Without cleanup its
                      // listeners stay registered, so it is the new scene not being the running
                      // one that must silence them.
                      n->removeFromParentAndCleanup(false);
                      Scene::create()->addChild(n);
                  },
                  false}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.label); });

TEST_F(EventDispatcherTest, PausedClaimerLosesFollowUpsWhilePaused)
{
    Node* node = addNode(scene_, "n");
    listenOn(node);

    dispatcher()->injectTouchBegan(0, Vec2::ZERO);
    dispatcher()->pauseEventListenersForTarget(node);
    // Lost for good: the record goes from "n:b0" straight to "n:e0", so the move is not queued for
    // later. The claim itself survives the pause, which is why the end arrives after the resume.
    dispatcher()->injectTouchMoved(0, Vec2(1, 1));
    dispatcher()->resumeEventListenersForTarget(node);
    dispatcher()->injectTouchEnded(0, Vec2(2, 2));

    EXPECT_EQ(takeHeard(), (Strings{"n:b0", "n:e0"}));
}

TEST_F(EventDispatcherTest, NodeBoundListenersHearNothingWhileTheirNodeIsNotRunning)
{
    RefPtr<Node> loose(Node::create());
    // This node never gets a parent. Its listener can be registered but stays silent through both
    // custom dispatches.
    dispatcher()->addEventListenerWithSceneGraphPriority(customListener("go", "loose"), loose.get());
    RefPtr<Node> node(addNode(scene_, "n"));
    listenOn(node.get());
    dispatcher()->addEventListenerWithSceneGraphPriority(customListener("go", "n-custom"), node.get());

    dispatcher()->injectTouchBegan(0, Vec2::ZERO);
    // The node is detached while its listener holds a claim on touch 0, so the end that follows
    // must not be delivered.
    node->removeFromParentAndCleanup(false);
    dispatcher()->injectTouchEnded(0, Vec2::ZERO);
    dispatcher()->dispatchCustomEvent("go");
    EXPECT_EQ(takeHeard(), Strings{"n:b0"});

    // Putting the node back is enough to make its listeners heard again, with no new registration.
    scene_->addChild(node.get());
    dispatcher()->dispatchCustomEvent("go");
    EXPECT_EQ(takeHeard(), Strings{"n-custom"});
}

// Removal without cleanup keeps the listeners registered; freeing the node must drop them.
TEST_F(EventDispatcherTest, ListenersOfAFreedNodeAreRemovedAndNeverCalled)
{
    bool destroyed = false;
    Node* node = TrackedNode::create(&destroyed);
    node->setName("n");
    scene_->addChild(node);
    listenOn(node);
    dispatcher()->addEventListenerWithSceneGraphPriority(customListener("go", "custom"), node);
    // An observer with no node, which must remain when the freed node's listeners go. Its empty
    // callback adds nothing to the record.
    EventListener* unrelated = dispatcher()->addCustomEventListener("go", [](EventCustom*) {});
    dispatcher()->injectTouchBegan(0, Vec2::ZERO);

    node->removeFromParentAndCleanup(false);
    // With the parent's reference gone, the pool holds the last one, so draining destroys the node
    // while touch 0 is still claimed by its listener. The end injected below would then reach a
    // dead target if the claim were kept.
    AutoreleasePool::getInstance().drain();
    ASSERT_TRUE(destroyed);
    dispatcher()->injectTouchEnded(0, Vec2::ZERO);
    dispatcher()->dispatchCustomEvent("go");

    EXPECT_EQ(takeHeard(), (Strings{"n:b0"}));
    EXPECT_EQ(dispatcher()->getListeners(), std::vector<EventListener*>{unrelated});
}

// --- custom events, keys, clones, registration --------------------------------------------------

TEST_F(EventDispatcherTest, CustomEventsRunByPriorityWithNodeListenersAtZeroAndBorrowedData)
{
    Node* node = addNode(scene_, "node");
    float value = 42.5f;
    // "p2" and "p2b" share priority 2, so their order in the result comes from registration alone.
    std::vector<std::pair<std::string, int>> fixed = {{"p2", 2}, {"n1", -1}, {"p2b", 2}};
    for (const auto& [label, priority] : fixed)
        dispatcher()->addEventListenerWithFixedPriority(customListener("go", label), priority);
    auto* onNode = engine::EventListenerCustom::create("go", [&](EventCustom* event) {
        EXPECT_EQ(event->getCurrentTarget(), node);
        // Compares addresses, not just values: the event passes on the caller's pointer, so the
        // pointed-to data has to live until the dispatch returns.
        EXPECT_EQ(event->getUserData(), &value);
        EXPECT_EQ(*static_cast<float*>(event->getUserData()), 42.5f);
        heard_.push_back("node");
    });
    dispatcher()->addEventListenerWithSceneGraphPriority(onNode, node);
    // No priority is passed here; the expected order places this listener after the node-bound one
    // and before those at 2. It has no node, hence the null current target.
    dispatcher()->addCustomEventListener("go", [&](EventCustom* event) {
        EXPECT_EQ(event->getCurrentTarget(), nullptr);
        heard_.push_back("p1");
    });
    dispatcher()->addEventListenerWithFixedPriority(customListener("other", "other"), 1);

    dispatcher()->dispatchCustomEvent("go", &value);
    // An event nobody listens for is simply ignored and leaves no entry.
    dispatcher()->dispatchCustomEvent("nobody");
    EXPECT_EQ(takeHeard(), (Strings{"n1", "node", "p1", "p2", "p2b"}));

    // Removes by name across both kinds, fixed priority and node-bound, and must leave "other"
    // registered.
    dispatcher()->removeCustomEventListeners("go");
    dispatcher()->dispatchCustomEvent("go");
    EXPECT_EQ(takeHeard(), Strings{});
    EXPECT_FALSE(dispatcher()->hasEventListener("go"));
    EXPECT_TRUE(dispatcher()->hasEventListener("other"));
}

TEST_F(EventDispatcherTest, BackKeyReachesEveryKeyboardListenerInTouchOrder)
{
    Node* bottom = addNode(scene_, "bottom", 0);
    Node* top = addNode(scene_, "top", 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyListener("bottom"), bottom);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyListener("top"), top);
    dispatcher()->addEventListenerWithFixedPriority(keyListener("f1"), 1);
    dispatcher()->addEventListenerWithFixedPriority(keyListener("f-1"), -1);

    dispatcher()->injectKey(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), false);

    // One release is heard by all four listeners, so unlike a swallowed touch a key is not used up
    // by the first one. The order is negative priority, nodes from the top down, then positive
    // priority.
    EXPECT_EQ(takeHeard(), (Strings{"f-1:up6", "top:up6", "bottom:up6", "f1:up6"}));
}

TEST_F(EventDispatcherTest, ClonesAreIndependentWithSameCallbacksAndSwallowFlag)
{
    Node* a = addNode(scene_, "a", 1);
    Node* b = addNode(scene_, "b", 0);
    RefPtr<EventListenerTouchOneByOne> prototype(EventListenerTouchOneByOne::create());
    prototype->setSwallowTouches(true);
    prototype->onTouchBegan = [this](Touch*, Event* event) {
        heard_.push_back(event->getCurrentTarget()->getName());
        return true;
    };
    // Held in a RefPtr because it is used again after being removed from the dispatcher.
    RefPtr<EventListenerTouchOneByOne> cloneA(prototype->clone());
    EventListenerTouchOneByOne* cloneB = prototype->clone();
    EXPECT_TRUE(cloneA->isSwallowTouches());
    EXPECT_FALSE(cloneA->isRegistered());
    dispatcher()->addEventListenerWithSceneGraphPriority(cloneA.get(), a);
    dispatcher()->addEventListenerWithSceneGraphPriority(cloneB, b);

    tap();
    // The prototype was never registered and cloneA is removed twice; both calls must have no
    // effect on the rest.
    dispatcher()->removeEventListener(prototype.get());
    dispatcher()->removeEventListener(cloneA.get());
    dispatcher()->removeEventListener(cloneA.get());
    tap();

    // The first tap stops at "a" because the clone carries the swallow flag, and the second
    // reaches "b" once cloneA is gone. Had the flag not been copied, the record would read "a",
    // "b", "b".
    EXPECT_EQ(takeHeard(), (Strings{"a", "b"}));
    EXPECT_EQ(dispatcher()->getListeners(), std::vector<EventListener*>{cloneB});
}

struct RefusalCase {
    const char* label;
    // Tries one refused registration of the registered listener or of a spare one.
    std::function<void(EventDispatcher*, Node*, EventListener* registered, EventListenerTouchOneByOne* spare)> attempt;
    // A part of the expected log message, enough to tell which rule refused the registration.
    const char* logged;
    // Gives the spare listener a began callback, which would show in the record if it were
    // registered.
    bool spareHasCallback = true;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class RefusedRegistrationTest : public EventDispatcherTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedRegistrationTest, LogsAndLeavesTheListenersAsTheyWere)
{
    Node* node = addNode(scene_, "n");
    EventListener* registered = listenOn(node);
    // A refused listener is not kept by the dispatcher, so the test holds its own reference.
    RefPtr<EventListenerTouchOneByOne> spare(EventListenerTouchOneByOne::create());
    if (GetParam().spareHasCallback) {
        spare->onTouchBegan = [this](Touch*, Event*) {
            heard_.push_back("spare");
            return true;
        };
    }

    GetParam().attempt(dispatcher(), node, registered, spare.get());
    tap();

    EXPECT_TRUE(LogCapture::contains(GetParam().logged));
    // The log line alone would not prove a refusal. The list must still hold exactly the one
    // listener, and the tap must be heard once, not twice as after a double registration.
    EXPECT_EQ(dispatcher()->getListeners(), std::vector<EventListener*>{registered});
    EXPECT_EQ(takeHeard(), (Strings{"n:b0", "n:e0"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRegistrationTest,
    ::testing::Values(RefusalCase{"again_on_its_node",
                                  [](EventDispatcher* d, Node* n, EventListener* l, EventListenerTouchOneByOne*) {
                                      d->addEventListenerWithSceneGraphPriority(l, n);
                                  },
                                  "listener already registered"},
                      RefusalCase{"again_with_a_priority",
                                  [](EventDispatcher* d, Node*, EventListener* l, EventListenerTouchOneByOne*) {
                                      d->addEventListenerWithFixedPriority(l, -3);
                                  },
                                  "listener already registered"},
                      RefusalCase{"without_callbacks",
                                  [](EventDispatcher* d, Node*, EventListener*, EventListenerTouchOneByOne* spare) {
                                      d->addEventListenerWithFixedPriority(spare, 1);
                                  },
                                  "without callbacks", false},
                      RefusalCase{"priority_zero",
                                  [](EventDispatcher* d, Node*, EventListener*, EventListenerTouchOneByOne* spare) {
                                      d->addEventListenerWithFixedPriority(spare, 0);
                                  },
                                  "fixed priority 0"},
                      RefusalCase{"null_node",
                                  [](EventDispatcher* d, Node*, EventListener*, EventListenerTouchOneByOne* spare) {
                                      d->addEventListenerWithSceneGraphPriority(spare, nullptr);
                                  },
                                  "null node"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.label); });

// --- transitions and hook-dispatched kinds -----------------------------------------------------

TEST_F(EventDispatcherTest, TouchesDuringATransitionAreDroppedWhileKeysReachOnlyTheIncomingScene)
{
    Node* old = addNode(scene_, "old");
    dispatcher()->addEventListenerWithSceneGraphPriority(keyListener("old"), old);
    dispatcher()->addEventListenerWithSceneGraphPriority(customListener("go", "old-custom"), old);
    Scene* next = Scene::create();
    Node* fresh = addNode(next, "fresh");
    listenOn(fresh);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyListener("fresh"), fresh);
    director()->replaceScene(engine::TransitionScene::createFade(1.0f, next));
    // The replacement takes effect in the loop, so one frame is stepped before checking that the
    // transition is running.
    director()->mainLoop(0.02f);
    ASSERT_NE(director()->getRunningTransition(), nullptr);

    tap();
    dispatcher()->injectKey(6, true);
    dispatcher()->dispatchCustomEvent("go");
    // The three kinds differ here: the tap reaches nobody, the key goes to the incoming scene
    // only, and the custom event still reaches a node of the outgoing scene.
    EXPECT_EQ(takeHeard(), (Strings{"fresh:down6", "old-custom"}));
    // The began and the ended of the single tap count separately.
    EXPECT_EQ(dispatcher()->getDroppedTouchCount(), 2u);

    // A fade of 1.0 second in steps of 0.02 takes about 50 frames. The limit of 60 leaves some
    // slack and ends the loop if the transition never finishes, which the assertion below then
    // reports.
    for (int frame = 0; frame < 60 && director()->getRunningTransition(); ++frame) director()->mainLoop(0.02f);
    ASSERT_EQ(director()->getRunningTransition(), nullptr);
    tap();
    EXPECT_EQ(takeHeard(), (Strings{"fresh:b0", "fresh:e0"}));
}

TEST_F(EventDispatcherTest, ATouchLiftedDuringATransitionIsNotDownAfterIt)
{
    listenOn(addNode(scene_, "old"));
    dispatcher()->injectTouchBegan(0, Vec2(10, 10));
    Scene* next = Scene::create();
    auto* multi = EventListenerTouchAllAtOnce::create();
    multi->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { heard_.push_back("multi:b"); };
    multi->onTouchesCancelled = [this](const std::vector<Touch*>&, Event*) { heard_.push_back("multi:c"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(multi, next);
    director()->replaceScene(engine::TransitionScene::create(0.1f, next));
    director()->mainLoop(0.02f);
    ASSERT_NE(director()->getRunningTransition(), nullptr);

    // Not delivered to any listener, since a transition is running, but the dispatcher must still
    // note that touch 0 is up.
    dispatcher()->injectTouchEnded(0, Vec2(10, 10));
    for (int frame = 0; frame < 10 && director()->getRunningTransition(); ++frame) director()->mainLoop(0.02f);
    ASSERT_EQ(director()->getRunningTransition(), nullptr);
    // If the touch still counted as down, this began would first send a cancel, giving "multi:c",
    // and log a message. Neither is expected.
    dispatcher()->injectTouchBegan(0, Vec2(10, 10));

    EXPECT_EQ(takeHeard(), (Strings{"old:b0", "multi:b"})) << "no cancel of a touch the new scene never saw";
    EXPECT_FALSE(LogCapture::contains("began while down"));
}

// An asset-update-kind listener: hears hook-dispatched events only.
class HookListener : public EventListener {
public:
    explicit HookListener(Strings* heard) : EventListener(Type::ASSETS_MANAGER, "__test_hook"), heard_(heard) {}
    // Returns null, so this listener must not be used where a copy is needed.
    EventListener* clone() const override { return nullptr; }
    void onEvent(Event* event) override
    {
        // Recording a different word for a wrong type makes a misrouted event fail the comparison
        // visibly.
        heard_->push_back(event->getType() == Event::Type::ASSETS_MANAGER ? "hook" : "wrong type");
    }

private:
    // Not owned; it points at the fixture's record, which must outlive the listener.
    Strings* heard_;
};

TEST_F(EventDispatcherTest, AssetUpdateKindListenersHearTheirEventTypeThroughTheHook)
{
    RefPtr<HookListener> hook(new HookListener(&heard_));
    // Gives up the reference that came with new, leaving the RefPtr's own as the one that keeps
    // the listener alive.
    hook->release();
    dispatcher()->addEventListenerWithFixedPriority(hook.get(), 1);
    Event assets(Event::Type::ASSETS_MANAGER);
    Event bareTouch(Event::Type::TOUCH);

    dispatcher()->dispatchEvent(&assets);
    dispatcher()->dispatchEvent(&bareTouch);
    // Uses the very name the listener was built with, but as a custom event. It must not arrive,
    // so a matching name is not enough without the matching event type.
    dispatcher()->dispatchCustomEvent("__test_hook");
    dispatcher()->injectKey(6, true);
    tap();

    // Of the five steps only the first may be heard; the bare touch event, the custom event, the
    // key and the tap all pass this listener by.
    EXPECT_EQ(takeHeard(), Strings{"hook"});
}

} // namespace
