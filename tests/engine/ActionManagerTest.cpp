/*
 * Drives node actions through the engine's action manager and checks when they wait, step, stop
 * and get released. A test hands actions to a node with runAction, steps whole frames of 0.02 s,
 * then reads the node, the manager's listing or the count of live objects. Expected numbers follow
 * from the frame length, so a 0.1 s move takes five frames. Actions and nodes are reference
 * counted, and the manager lets go of an action once it finishes or is stopped.
 */
#include "EngineFixture.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <functional>
#include <string>
#include <vector>

using engine::Action;
using engine::Actions;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

// A node that reports its destruction.
class WatchedNode : public Node {
public:
    // The flag belongs to the test and is written from the destructor, so it must outlive the
    // node.
    explicit WatchedNode(bool* destroyed) : destroyed_(destroyed) {}
    ~WatchedNode() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

class ActionManagerTest : public harness::SceneFixture {
protected:
    engine::ActionManager* manager() { return engine::Director::getInstance()->getActionManager(); }
};

TEST_F(ActionManagerTest, ActionsOfANodeWaitUntilItRunsAndIsNotPaused)
{
    RefPtr<Node> loose = Node::create();
    loose->setPosition(5, 0);
    loose->runAction(Actions::moveBy(0.1f, {10, 0}));
    h.step(3);
    EXPECT_EQ(loose->getPositionX(), 5);
    ASSERT_EQ(manager()->listActions(loose.get()).size(), 1u);
    EXPECT_EQ(manager()->listActions(loose.get())[0].elapsed, 0);

    // The start is taken when it first runs; its first frame counts in full.
    loose->setPosition(20, 0);
    scene->addChild(loose.get());
    // One frame is a fifth of the move: 20 + 10 x 0.02 / 0.1 = 22. The paused frames add nothing,
    // so four more end it at 30.
    h.step();
    EXPECT_FLOAT_EQ(loose->getPositionX(), 22);
    loose->pause();
    h.step(2);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 22);
    loose->resume();
    h.step(4);
    EXPECT_EQ(loose->getPositionX(), 30);
    EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StoppingFromItsOwnCallStepIsSafeAndFinal)
{
    struct Case {
        const char* name;
        std::function<void(Node*, Action*)> stop;
    };
    const std::vector<Case> cases = {
        {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
        {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
        {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(7); }},
        {"stopAllActionsByTag", [](Node* n, Action*) { n->stopAllActionsByTag(7); }},
        {"removeFromParent", [](Node* n, Action*) { n->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        // Held here because the removeFromParent case takes the node out of the scene, and it is
        // read afterwards.
        RefPtr<Node> target = addNode();
        target->setPosition(0, 0);
        bool after = false;
        // Captured by reference, since the action's address is known only after runAction returns;
        // the call step reads it two frames later.
        Action* self = nullptr;
        Node* raw = target.get();
        self = target->runAction(Actions::sequence(
            // The delay lets the pool drop its reference first: only the manager holds the action.
            Actions::delay(0.04f), Actions::call([raw, &self, &c] { c.stop(raw, self); }),
            Actions::call([&after] { after = true; }), Actions::moveBy(0.1f, {10, 0})));
        self->setTag(7);
        Node* bystander = addNode();
        bystander->setPosition(0, 0);
        bystander->runAction(Actions::moveBy(0.1f, {10, 0}));
        // Six frames are 0.12 s. The stop comes at 0.04 s, so a sequence that went on would have
        // moved the target by 8, while the bystander needs 0.1 s to reach 10.
        h.step(6);
        EXPECT_FALSE(after) << c.name;
        EXPECT_EQ(target->getPositionX(), 0) << c.name;
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << c.name;
        EXPECT_EQ(bystander->getPositionX(), 10) << c.name << ": other nodes go on";
    }
}

TEST_F(ActionManagerTest, ANodeRemovedInItsOwnCallStepLivesUntilThePoolDrains)
{
    bool destroyed = false;
    auto* watched = new WatchedNode(&destroyed);
    scene->addChild(watched);
    watched->release();
    bool after = false;
    watched->runAction(Actions::sequence(Actions::call([watched] {
                                             // The callback goes on using the node after removing
                                             // it, so the memory has to last until the callback
                                             // returns.
                                             watched->removeFromParent();
                                             watched->stopAllActions();
                                             watched->setPosition(1, 1);
                                         }),
                                         Actions::call([&after] { after = true; })));
    // Updates the manager directly instead of stepping a frame, so the pool drain stays a separate
    // step and the node can be seen alive before it.
    manager()->update(0.02f);
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(after);
    EXPECT_EQ(watched->getParent(), nullptr);
    EXPECT_EQ(watched->getNumberOfRunningActions(), 0u);
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, RemoveSelfWithAndWithoutCleanup)
{
    RefPtr<Node> keep = node;
    node->runAction(Actions::sequence(Actions::delay(0.04f), Actions::removeSelf()));
    h.step();
    EXPECT_EQ(node->getParent(), scene);
    h.step();
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Without cleanup the node's other actions pause and go on once it is added again.
    RefPtr<Node> held = addNode();
    held->setPosition(0, 0);
    held->runAction(Actions::repeatForever(Actions::moveBy(0.02f, {1, 0})));
    // Acts in its first frame, in which the endless move also steps once, to x = 1. Three frames
    // outside the scene add nothing, and two more after the return give 3.
    held->runAction(Actions::removeSelf(false));
    h.step();
    EXPECT_EQ(held->getParent(), nullptr);
    h.step(3);
    EXPECT_EQ(held->getPositionX(), 1);
    EXPECT_EQ(held->getNumberOfRunningActions(), 1u);
    scene->addChild(held.get());
    h.step(2);
    EXPECT_EQ(held->getPositionX(), 3);
}

TEST_F(ActionManagerTest, RunningARunningActionIsLoggedAndIgnored)
{
    node->setPosition(0, 0);
    Action* move = node->runAction(Actions::moveBy(0.04f, {10, 0}));
    // Keeps the action alive past its end, when the manager releases it; the second run below
    // needs the same instance.
    RefPtr<Action> held = move;
    node->runAction(move);
    Node* other = addNode();
    other->runAction(move);
    EXPECT_EQ(h.logCount("action already running"), 2u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    h.step(2);
    EXPECT_EQ(node->getPositionX(), 10);

    // Once finished, the same instance runs again from the new start.
    node->runAction(move);
    h.step(2);
    EXPECT_EQ(node->getPositionX(), 20);
    EXPECT_EQ(h.logCount("action already running"), 2u);
}

TEST_F(ActionManagerTest, TagsFindAndStopTheFirstOrAll)
{
    Action* first = node->runAction(Actions::delay(1));
    first->setTag(7);
    node->runAction(Actions::moveBy(1, {1, 0}))->setTag(7);
    node->runAction(Actions::fadeOut(1))->setTag(8);
    node->runAction(Actions::rotateBy(1, 90));
    h.step();

    EXPECT_EQ(node->getActionByTag(7), first);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    const auto listing = manager()->listActions(node);
    ASSERT_EQ(listing.size(), 4u);
    EXPECT_EQ(listing[1].kind, "MoveBy");
    EXPECT_EQ(listing[1].tag, 7);
    EXPECT_FLOAT_EQ(listing[1].elapsed, 0.02f);
    EXPECT_EQ(listing[1].duration, 1);
    EXPECT_EQ(listing[3].tag, Action::INVALID_TAG);

    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(7)->getKind(), "MoveBy");
    // The rotation was given no tag and so carries INVALID_TAG. Stopping by that value removes it,
    // and the count drops from 3 to 2.
    node->stopAllActionsByTag(Action::INVALID_TAG);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(7);
    ASSERT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(manager()->listActions(node)[0].kind, "FadeOut");
}

TEST_F(ActionManagerTest, ActionsAddedDuringAPassStepFromTheNext)
{
    std::vector<std::string> order;
    Node* late = addNode();
    late->setPosition(0, 0);
    // The other node has no action when the pass begins. Its move, added from inside the pass,
    // misses this frame and covers its full 0.02 s in the next.
    node->runAction(Actions::call([&] {
        order.push_back("first");
        late->runAction(Actions::moveBy(0.02f, {1, 0}));
    }));
    h.step();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_EQ(late->getPositionX(), 0);
    h.step();
    EXPECT_EQ(late->getPositionX(), 1);
}

TEST_F(ActionManagerTest, FinishedAndStoppedActionsAreReleased)
{
    // Lets autoreleased objects from the setup go before the baseline is counted; their later
    // release could otherwise hide a leak.
    h.step();
    const long baseline = engine::Ref::liveObjectCount();
    // Nested so that releasing the outer action has to release its children too. It lasts 0.04 + 2
    // x 0.02 s, four frames, and is gone after five; the endless rotation, the delay and its clone
    // remain.
    node->runAction(Actions::sequence(Actions::spawn(Actions::moveBy(0.04f, {1, 0}), Actions::fadeOut(0.02f)),
                                      Actions::repeat(Actions::easeElasticOut(Actions::scaleTo(0.02f, 2)), 2),
                                      Actions::call([] {})));
    node->runAction(Actions::repeatForever(Actions::rotateBy(0.1f, 10)));
    node->runAction(node->runAction(Actions::delay(1))->clone());
    h.step(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    node->stopAllActions();
    h.step();
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline);
}

} // namespace
