/*
 * Checks the scene graph base class: coordinate conversion, cascading values, draw order, life
 * cycle and child lookup. Geometry tests build nodes with makeNode and compare points within a
 * small tolerance. Life-cycle tests add nodes to a running scene, step frames, and watch the hook
 * records of Probe or the counters raised by timers and touch listeners. A recurring rule is that
 * a removed node is not deleted at once but when the frame's autorelease pool is drained.
 */
#include "EngineFixture.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <cmath>
#include <utility>

using engine::AffineTransform;
using engine::DrawList;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

class NodeTest : public harness::EngineFixture {};

// Rotation is in degrees and turns clockwise. The defaults give an unscaled, unrotated node.
Node* makeNode(const Vec2& position, const Size& size, const Vec2& anchor, float scaleX = 1, float scaleY = 1,
               float rotation = 0)
{
    Node* node = Node::create();
    node->setContentSize(size);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScale(scaleX, scaleY);
    node->setRotation(rotation);
    return node;
}

// Rotation goes through sine and cosine in floating point, so exact comparison would fail on
// rounding.
void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

void expectNear(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-3);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

// One node set-up with a point in its own space, the same point in the world, and the upright box
// around the node in its parent.
struct TransformCase {
    const char* name;
    Vec2 position;
    Size size;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Vec2 local;
    Vec2 world;
    Rect box;
};

TEST_F(NodeTest, TransformsPointsAndBoundingBoxes)
{
    // A world point is the position plus the scaled and rotated distance from the anchor. For
    // "scaled", (100, 50) is (50, 25) from the anchor, times (2, 3) is (100, 75), which gives
    // (300, 175). For "rotated 90" the same (50, 25) turns into (25, -50), which gives (225, 50).
    const TransformCase cases[] = {
        {"plain", {10, 20}, {100, 50}, {0, 0}, 1, 1, 0, {5, 5}, {15, 25}, {10, 20, 100, 50}},
        {"anchored", {200, 100}, {100, 50}, {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {150, 75}, {150, 75, 100, 50}},
        {"scaled", {200, 100}, {100, 50}, {0.5f, 0.5f}, 2, 3, 0, {100, 50}, {300, 175}, {100, 25, 200, 150}},
        // Positive rotation turns clockwise on screen: the top-right corner goes down-right.
        {"rotated 90", {200, 100}, {100, 50}, {0.5f, 0.5f}, 1, 1, 90, {100, 50}, {225, 50}, {175, 50, 50, 100}},
        {"rotated -90", {200, 100}, {100, 50}, {0.5f, 0.5f}, 1, 1, -90, {100, 50}, {175, 150}, {175, 50, 50, 100}},
        {"rotated 45 scaled",
         {0, 0},
         {10, 10},
         {0, 0},
         2,
         2,
         45,
         {10, 0},
         {14.1421f, -14.1421f},
         {0, -14.1421f, 28.2843f, 28.2843f}},
        {"flip by negative scale", {50, 50}, {20, 10}, {0.5f, 0.5f}, -1, 1, 0, {20, 10}, {40, 55}, {40, 45, 20, 10}},
    };
    // The nodes have no parent, so the world and the parent space are the same here. The second
    // check runs the conversion backwards and catches a wrong inverse.
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = makeNode(c.position, c.size, c.anchor, c.scaleX, c.scaleY, c.rotation);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        expectNear(node->convertToNodeSpace(c.world), c.local);
        expectNear(node->getBoundingBox(), c.box);
    }
}

TEST_F(NodeTest, NestedConversionsFollowTheWholeChain)
{
    Node* parent = makeNode({100, 100}, {200, 200}, {0.5f, 0.5f}, 2, 2, 90);
    Node* child = makeNode({50, 50}, {20, 10}, {0, 0}, 0.5f, 0.5f, 0);
    parent->addChild(child);
    // Child origin in the parent: (50, 50) relative to the parent's anchor (100, 100) is
    // (-50, -50); scale 2 gives (-100, -100); clockwise 90 gives (-100, 100).
    expectNear(child->convertToWorldSpace({0, 0}), {0, 200});
    // One child point further right in child space moves down on screen.
    expectNear(child->convertToWorldSpace({10, 0}), {0, 190});
    // A round trip through both nodes' scales and the rotation must give the starting point back.
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace({7, 3})), {7, 3});
    // AR variants measure from the anchor.
    child->setAnchorPoint({0.5f, 0.5f});
    expectNear(child->convertToNodeSpaceAR(child->convertToWorldSpaceAR({1, 2})), {1, 2});
}

// The point is brought into the node's space, where the node is an upright rectangle again.
// Testing against the upright bounding box instead would also accept the empty corners around the
// tilted node.
TEST_F(NodeTest, HitTestInNodeSpaceWorksOnRotatedScaledNodes)
{
    Node* node = makeNode({300, 300}, {100, 20}, {0.5f, 0.5f}, 1.5f, 1, 30);
    Rect own(0, 0, 100, 20);
    struct Probe {
        Vec2 local;
        // The inside points stay half a point from the edges, so rounding in the conversion cannot
        // push them across.
        bool inside;
    } probes[] = {{{0.5f, 0.5f}, true}, {{99.5f, 19.5f}, true}, {{50, 10}, true}, {{-1, 10}, false}, {{50, 21}, false}};
    for (const Probe& p : probes) {
        Vec2 world = node->convertToWorldSpace(p.local);
        EXPECT_EQ(own.containsPoint(node->convertToNodeSpace(world)), p.inside) << p.local.x << "," << p.local.y;
    }
}

TEST_F(NodeTest, ScenesAndLayersIgnoreTheAnchor)
{
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(10, 20);
    // The layer's own origin lands exactly on its position, with no shift for an anchor.
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
    EXPECT_EQ(layer->getContentSize(), engine::Director::getInstance()->getVisibleSize());
}

TEST_F(NodeTest, PlainNodesScenesAndLayersDefaultToTheBottomLeftAnchor)
{
    const std::pair<const char*, engine::RefPtr<Node>> nodes[] = {
        {"node", Node::create()},
        {"scene", engine::Scene::create()},
        {"layer", engine::Layer::create()},
        {"colour layer", engine::LayerColor::create()},
    };
    for (const auto& [kind, node] : nodes) {
        EXPECT_EQ(node->getAnchorPoint(), Vec2::ZERO) << kind;
        // The anchor in points is the anchor times the size, and layers start with a size of their
        // own, so a nonzero default would show here too.
        EXPECT_EQ(node->getAnchorPointInPoints(), Vec2::ZERO) << kind;
    }
}

TEST_F(NodeTest, NormalisedPositionFollowsTheParentUntilAPlainPositionIsSet)
{
    Node* parent = makeNode({0, 0}, {200, 100}, {0, 0});
    Node* child = Node::create();
    // The fractions are set while there is no parent to measure against and take effect once the
    // child is added: 0.5 * 200 = 100 and 0.25 * 100 = 25.
    child->setNormalizedPosition({0.5f, 0.25f});
    parent->addChild(child);
    expectNear(child->getPosition(), {100, 25});
    parent->setContentSize({400, 400});
    expectNear(child->getPosition(), {200, 100});
    child->setPosition(1, 1);
    // If the fractions still counted, this resize would move the child to (5, 2.5).
    parent->setContentSize({10, 10});
    expectNear(child->getPosition(), {1, 1});
}

TEST_F(NodeTest, DisplayedOpacityAndColourCascadeOnRead)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 255) << "cascading is off by default";
    // The child's value changes without a call on the child, since the parent's share is taken in
    // when the value is asked for.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    Node* late = Node::create();
    late->setOpacity(128);
    parent->addChild(late);
    // Opacities multiply as parts of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(late->getDisplayedOpacity(), 64) << "children added later follow too";
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));
}

// Collects the drawn nodes from back to front by visiting the tree as a root with no parent
// transform. Hidden nodes add no entry, so the list also shows what is left out.
std::vector<Node*> drawOrder(Node* root)
{
    DrawList list;
    root->visitAt(list, AffineTransform::identity(), nullptr);
    std::vector<Node*> order;
    for (const auto& item : list.items()) order.push_back(item.node);
    return order;
}

TEST_F(NodeTest, DrawOrderFollowsLocalZThenArrival)
{
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* back = Node::create();
    root->addChild(a, 1);
    root->addChild(b, 0);
    root->addChild(c, 1);
    root->addChild(back, -1);
    // Children with a negative z are drawn before their parent, the others after it. Equal z keeps
    // the order of arrival, so a precedes c.
    EXPECT_EQ(drawOrder(root), (std::vector<Node*>{back, root, b, a, c}));
    // Changing to a different z gives the latest arrival; setting the same z changes nothing.
    a->setLocalZOrder(0);
    c->setLocalZOrder(1);
    EXPECT_EQ(drawOrder(root), (std::vector<Node*>{back, root, b, a, c}));
    // Going to 5 and back to 0 leaves the number as it was, but b now counts as arrived after a.
    b->setLocalZOrder(5);
    b->setLocalZOrder(0);
    EXPECT_EQ(drawOrder(root), (std::vector<Node*>{back, root, a, b, c}));
    c->setVisible(false);
    EXPECT_EQ(drawOrder(root), (std::vector<Node*>{back, root, a, b}));
}

// A node that records its life-cycle hooks and its destruction.
class Probe : public Node {
public:
    // The events vector is not owned and must outlive the node, because the destructor still
    // writes to it.
    explicit Probe(std::vector<std::string>* events, std::string label) : events_(events), label_(std::move(label)) {}
    ~Probe() override { events_->push_back(label_ + ":deleted"); }
    void onEnter() override
    {
        // The base hook runs first, so a record means that the node has already been through the
        // base step.
        Node::onEnter();
        events_->push_back(label_ + ":enter");
    }
    void onExit() override
    {
        Node::onExit();
        events_->push_back(label_ + ":exit");
    }

private:
    std::vector<std::string>* events_;
    std::string label_;
};

TEST_F(NodeTest, ChildrenEnterWhenAddedToARunningNodeAndExitWhenRemoved)
{
    std::vector<std::string> events;
    engine::Scene* scene = runScene();
    auto* probe = new Probe(&events, "p");
    // Autorelease gives up the reference from new at the next drain; until then the node stays
    // alive even with no parent.
    probe->autorelease();
    scene->addChild(probe);
    EXPECT_TRUE(probe->isRunning());
    probe->removeFromParent();
    // The list holds no deletion yet, although the node has left the scene.
    EXPECT_EQ(events, (std::vector<std::string>{"p:enter", "p:exit"}));
    h.step();
    EXPECT_EQ(events.back(), "p:deleted");
}

TEST_F(NodeTest, ANodeRemovedInsideItsOwnCallbackStaysValidUntilTheDrain)
{
    std::vector<std::string> events;
    engine::Scene* scene = runScene();
    auto* probe = new Probe(&events, "p");
    probe->autorelease();
    scene->addChild(probe);
    bool usedAfterRemoval = false;
    // The callback removes the very node that its timer belongs to and then goes on using it. That
    // is allowed because deletion waits for the drain at the end of the frame.
    probe->scheduleOnce(
        [&](float) {
            probe->removeFromParent();
            probe->setPosition(5, 5);
            usedAfterRemoval = probe->getPositionX() == 5;
            EXPECT_NE(events.back(), "p:deleted");
        },
        0, "remove");
    h.step();
    EXPECT_TRUE(usedAfterRemoval);
    EXPECT_EQ(events.back(), "p:deleted");
}

TEST_F(NodeTest, RemovalWithCleanupStopsSchedulesWithoutCleanupPausesThem)
{
    engine::Scene* scene = runScene();
    // This reference keeps the node alive through the removals, so it can be added again.
    engine::RefPtr<Node> kept = Node::create();
    int ticks = 0;
    scene->addChild(kept.get());
    kept->schedule([&](float) { ++ticks; }, "tick");
    h.step();
    EXPECT_EQ(ticks, 1);
    // Without cleanup the timer stays registered but is paused, and entering a running scene
    // resumes it: ticks stays 1, then becomes 2.
    kept->removeFromParentAndCleanup(false);
    h.step();
    EXPECT_EQ(ticks, 1) << "paused while out of the tree";
    scene->addChild(kept.get());
    h.step();
    EXPECT_EQ(ticks, 2) << "resumed in its new place";
    // Plain removal cleans up, so adding the node again brings no timer back and ticks stays 2.
    kept->removeFromParent();
    scene->addChild(kept.get());
    h.step();
    EXPECT_EQ(ticks, 2) << "cleanup removed the schedule";
    EXPECT_FALSE(kept->isScheduled("tick"));
}

// Removing an ancestor: with cleanup a grandchild's action, timer and touch listener are gone
// for good; without, they wait and go on once the ancestor is back in the running tree.
class NodeSubtreeRemovalTest : public NodeTest, public ::testing::WithParamInterface<bool> {};

// The schedule, the action and the listener sit two levels below the node that is removed, so a
// removal that only treated the direct node or its children would be noticed.
TEST_P(NodeSubtreeRemovalTest, CleanupReachesTheWholeSubtree)
{
    const bool cleanup = GetParam();
    engine::Scene* scene = runScene();
    engine::RefPtr<Node> parent = Node::create();
    Node* grandchild = Node::create();
    grandchild->setContentSize({50, 50});
    Node* child = Node::create();
    child->addChild(grandchild);
    parent->addChild(child);
    scene->addChild(parent.get());
    int ticks = 0;
    int touches = 0;
    grandchild->schedule([&](float) { ++ticks; }, "tick");
    grandchild->runAction(engine::Actions::moveBy(1, {50, 0}));
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and returns true to claim it.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++touches > 0; };
    grandchild->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, grandchild);

    // No frame has run since the set-up, so the counters are still 0 and the action has not moved
    // anything.
    parent->removeFromParentAndCleanup(cleanup);
    h.step();
    h.tap({10, 10});
    EXPECT_EQ(ticks + touches, 0) << "nothing runs while out of the tree";
    scene->addChild(parent.get());
    // Without cleanup this one frame gives one tick and moves the node by one point, and the tap
    // that follows at (10, 10) still falls inside its 50 x 50 area.
    h.step();
    h.tap({10, 10});

    const int expected = cleanup ? 0 : 1;
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(touches, expected);
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), static_cast<size_t>(expected));
    // The position tells a paused action from a lost one: 1 if it went on after the return, 0 if
    // it was removed.
    EXPECT_FLOAT_EQ(grandchild->getPositionX(), cleanup ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Removal, NodeSubtreeRemovalTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithCleanup" : "WithoutCleanup");
                         });

TEST_F(NodeTest, LookupsUseTheFirstDirectChildInOrderOfAddition)
{
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* grandchild = Node::create();
    // The first child has the higher z, so draw order would put b first; finding a shows that
    // lookup goes by order of addition.
    root->addChild(a, 5, "same");
    root->addChild(b, 0, "same");
    a->addChild(grandchild, 0, 7);
    EXPECT_EQ(root->getChildByName("same"), a);
    EXPECT_EQ(root->getChildByTag(7), nullptr) << "only direct children";
    EXPECT_EQ(a->getChildByTag(7), grandchild);
    EXPECT_EQ(root->getChildrenCount(), 2u);
    // Removal by name takes one child, the first match, and leaves the other one with that name in
    // place.
    root->removeChildByName("same");
    EXPECT_EQ(root->getChildByName("same"), b);
}

TEST_F(NodeTest, AChildThatHasAParentIsRefusedAndKeepsItsTagAndName)
{
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child, 0, "kept");
    child->setTag(3);
    // Both forms of addChild, with a tag and with a name, must refuse before storing anything, or
    // the child would lose the tag 3 or the name "kept" while staying with its first parent.
    second->addChild(child, 0, 9);
    second->addChild(child, 0, "other");
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(child->getTag(), 3);
    EXPECT_EQ(first->getChildByName("kept"), child);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

} // namespace
