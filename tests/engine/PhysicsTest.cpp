/*
 * Runs bodies on scene nodes through real frames and compares where nodes and bodies end up with
 * values worked out by hand. A test starts a physics scene, places bodies on nodes in it, steps
 * frames and then reads both sides. Positions flow both ways: a node moved by code or by an action
 * carries its body along before the world steps, and the step then writes the body's motion back
 * to the node. Other tests cover when a body belongs to the world, which bodies collide, and how
 * extreme sizes, masks and materials behave.
 */
#include "EngineFixture.h"

#include "engine/Actions.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsWorld.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <climits>
#include <cstdio>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsMaterial;
using engine::PhysicsWorld;
using engine::Scene;
using engine::Size;
using engine::Vec2;

namespace {

// Expected distances are computed from this, so it has to equal the time that one harness step
// advances at time scale 1.
constexpr float kFrame = 0.02f;
// Density 1 with the other two material values at zero. It is the default for balls, so tests that
// need a bounce pass their own material.
const PhysicsMaterial kDead(1, 0, 0);

// A running physics scene and helpers to put bodies on plain nodes in it.
class PhysicsTest : public harness::EngineFixture {
protected:
    // Each call runs a new scene in place of the previous one and points both members at it. Tests
    // that loop over cases call it per case to begin with an empty world.
    void startScene(const Vec2& gravity)
    {
        scene = Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        world = scene->getPhysicsWorld();
        ASSERT_NE(world, nullptr);
        world->setGravity(gravity);
        runScene(scene);
    }

    // A node at `position` in the scene carrying `body`.
    Node* place(PhysicsBody* body, const Vec2& position, Node* parent = nullptr)
    {
        // The body is attached before the node gets its parent, so it joins the world on entry if
        // the parent is already running and stays out otherwise. A null body gives a plain node.
        Node* node = Node::create();
        node->setPosition(position);
        node->setPhysicsBody(body);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    PhysicsBody* ball(float radius = 20, const PhysicsMaterial& material = kDead)
    {
        return PhysicsBody::createCircle(radius, material);
    }

    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

bool finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Standard output is the host's answer channel: the physics library's start-up banner, printed
// with the first space of a process, must not reach it, and the channel must work afterwards.
TEST(PhysicsBannerTest, TheFirstWorldPrintsNothingAndLeavesStandardOutputWorking)
{
    ::testing::internal::CaptureStdout();
    // The banner comes with the first space of a process, so this check bites only if no earlier
    // test in the same process has made a world. The second world shows that creating another one
    // is just as quiet.
    engine::RefPtr<PhysicsWorld> first(PhysicsWorld::create());
    engine::RefPtr<PhysicsWorld> second(PhysicsWorld::create());
    std::printf("after\n");
    // Flushing pushes the buffered text out before the capture is read, so the comparison sees
    // exactly this one line.
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "after\n");
    // No frame is stepped in this test, so the pool is drained by hand. The two RefPtrs still hold
    // their worlds at this point and let go at the end of the scope.
    engine::AutoreleasePool::getInstance().drain();
}

TEST_F(PhysicsTest, PhysicsSceneHasAWorldWithoutGravityAndPlainSceneHasNone)
{
    EXPECT_EQ(Scene::create()->getPhysicsWorld(), nullptr);
    Scene* physics = Scene::createWithPhysics();
    ASSERT_NE(physics->getPhysicsWorld(), nullptr);
    EXPECT_EQ(physics->getPhysicsWorld()->getGravity(), Vec2::ZERO);
}

TEST_F(PhysicsTest, FreeBodyRisesHalfGTimesTSquared)
{
    struct Case {
        float gravity;
        bool gravityEnabled;
    };
    // 100 frames of 0.02 s make t = 2 s, so gravity 15 should lift the body 0.5 x 15 x 4 = 30
    // points and gravity 5 should lift it 10.
    const int frames = 100;
    std::vector<float> rises;
    for (Case c : {Case{15, true}, Case{5, true}, Case{15, false}}) {
        SCOPED_TRACE(testing::Message() << "gravity " << c.gravity << " enabled " << c.gravityEnabled);
        startScene(Vec2(0, c.gravity));
        PhysicsBody* body = ball();
        body->setGravityEnable(c.gravityEnabled);
        Node* node = place(body, Vec2(400, 200));
        h.step(frames);
        float t = frames * kFrame;
        float expected = c.gravityEnabled ? 0.5f * c.gravity * t * t : 0;
        float rise = node->getPositionY() - 200;
        // The 3 per cent allows for motion computed in discrete steps instead of continuously. The
        // small constant keeps a usable tolerance when gravity is off and the expected rise is 0.
        EXPECT_NEAR(rise, expected, 0.03f * expected + 1e-4f);
        EXPECT_FLOAT_EQ(node->getPositionX(), 400);
        EXPECT_NEAR(body->getVelocity().y, c.gravityEnabled ? c.gravity * t : 0, 1e-3f);
        rises.push_back(rise);
    }
    // Both runs take the same number of equal steps, so their stepping error cancels and the ratio
    // 15 / 5 = 3 can be checked far more tightly than the rises themselves. This relies on the
    // order of the cases above.
    EXPECT_NEAR(rises[0] / rises[1], 3, 1e-3);
}

TEST_F(PhysicsTest, StepIsCutAtATenthOfASecondAndNonPositiveStepsDoNothing)
{
    startScene(Vec2(0, 10));
    PhysicsBody* body = ball();
    place(body, Vec2(400, 200));
    body->setVelocity(Vec2::ZERO);
    for (float dt : {0.5f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(dt);
        // Clears the speed gained in the previous case, so that each check sees the effect of a
        // single step.
        body->setVelocity(Vec2::ZERO);
        world->step(dt);
        // A step of 0.5 s counts as only 0.1 s, giving a speed of 10 x 0.1 = 1. NaN compares false
        // with 0 and so falls in the group that must change nothing.
        float expected = dt > 0 ? 10 * PhysicsWorld::MAX_STEP : 0;
        EXPECT_NEAR(body->getVelocity().y, expected, 1e-5f);
    }
}

TEST_F(PhysicsTest, BodyInWorldOnlyWhileItsNodeRunsInThePhysicsScene)
{
    startScene(Vec2(0, 15));
    Node* holder = Node::create();
    PhysicsBody* body = ball();
    Node* node = place(body, Vec2(300, 300), holder);
    EXPECT_FALSE(body->isInWorld()) << "holder is not in the scene yet";
    scene->addChild(holder);
    EXPECT_EQ(body->getWorld(), world);
    EXPECT_EQ(world->getAllBodies(), std::vector<PhysicsBody*>{body});

    holder->removeChild(node, false);
    EXPECT_FALSE(body->isInWorld());
    EXPECT_TRUE(world->getAllBodies().empty());
    holder->addChild(node);
    EXPECT_TRUE(body->isInWorld()) << "re-entering joins again";

    // Holds the body across the scene change, since the replaced scene may release its nodes and
    // their bodies before the last check reads it.
    engine::RefPtr<PhysicsBody> kept(body);
    runScene(Scene::create());
    EXPECT_FALSE(kept->isInWorld()) << "the physics scene was replaced";
}

TEST_F(PhysicsTest, RemovedBodyStopsAndItsNodeCanStillBeMovedByCode)
{
    startScene(Vec2(0, 15));
    PhysicsBody* body = ball();
    Node* node = place(body, Vec2(300, 300));
    h.step(20);
    float stoppedAt = node->getPositionY();
    EXPECT_GT(stoppedAt, 300);
    body->removeFromWorld();
    body->removeFromWorld(); // a second removal is a no-op
    EXPECT_FALSE(body->isInWorld());
    // Leaving the world does not detach the body from its node. The exact comparisons below show
    // that the world no longer writes to the node.
    EXPECT_EQ(node->getPhysicsBody(), body);
    h.step(20);
    EXPECT_EQ(node->getPositionY(), stoppedAt);
    node->setPosition(10, 20);
    h.step(5);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
}

TEST_F(PhysicsTest, NodeMovedByCodeTakesItsBodyAlongWithItsVelocity)
{
    startScene(Vec2::ZERO);
    PhysicsBody* body = ball();
    Node* node = place(body, Vec2(100, 100));
    body->setVelocity(Vec2(50, 0));
    h.step();
    // The next frame first takes the body to (500, 400) and then steps it by 50 x 0.02 = 1 point,
    // so both end at x = 501. The move must not be read as motion, or the velocity would change.
    node->setPosition(500, 400);
    h.step();
    EXPECT_NEAR(body->getPosition().x, 500 + 50 * kFrame, 1e-3f);
    EXPECT_NEAR(body->getPosition().y, 400, 1e-3f);
    EXPECT_EQ(body->getVelocity(), Vec2(50, 0));
    EXPECT_NEAR(node->getPositionX(), 501, 1e-3f);
}

TEST_F(PhysicsTest, EachFrameStepsAfterActionsAndUpdatesInScaledTime)
{
    for (float timeScale : {1.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(timeScale);
        startScene(Vec2::ZERO);
        engine::Director::getInstance()->getScheduler()->setTimeScale(timeScale);
        PhysicsBody* byAction = ball();
        Node* actionNode = place(byAction, Vec2(100, 100));
        PhysicsBody* byUpdate = ball();
        Node* updateNode = place(byUpdate, Vec2(100, 500));
        byAction->setVelocity(Vec2(100, 0));
        byUpdate->setVelocity(Vec2(100, 0));
        // One node is moved by an action and the other by a scheduled callback, to show that both
        // kinds of move come before the step. At time scale 2 the result is 500 + 100 x 0.02 x 2 =
        // 504.
        actionNode->runAction(engine::Actions::place(Vec2(500, 100)));
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [updateNode](float) { updateNode->setPosition(500, 500); }, updateNode, 0, "move");
        h.step();
        // The frame's own moves are in the world before it steps by 0.02 s x the time scale.
        const float stepped = 500 + 100 * kFrame * timeScale;
        EXPECT_NEAR(actionNode->getPositionX(), stepped, 1e-3f);
        EXPECT_NEAR(updateNode->getPositionX(), stepped, 1e-3f);
        EXPECT_NEAR(byAction->getPosition().x, stepped, 1e-3f);
        // The scheduler is reached through the shared director, so its scale is put back before
        // the next scene starts.
        engine::Director::getInstance()->getScheduler()->setTimeScale(1);
    }
}

TEST_F(PhysicsTest, ActionMovesStackWithPhysicsAndOutlastTheBody)
{
    startScene(Vec2(0, 15));
    PhysicsBody* body = ball();
    Node* node = place(body, Vec2(100, 100));
    node->runAction(engine::Actions::moveBy(2, Vec2(400, 0)));
    // Half of the 2 s action has run: x has gained 200 of its 400 points, while gravity has added
    // about 0.5 x 15 x 1 = 7.5 to y. Neither movement may overwrite the other.
    h.step(50);
    EXPECT_NEAR(node->getPositionX(), 300, 0.1f);
    EXPECT_GT(node->getPositionY(), 107) << "gravity still lifts it";
    EXPECT_NEAR(body->getPosition().x, node->getPositionX(), 1e-3f);
    body->removeFromWorld();
    float y = node->getPositionY();
    h.step(60);
    EXPECT_NEAR(node->getPositionX(), 500, 1e-3f) << "the action goes on to its end";
    EXPECT_EQ(node->getPositionY(), y);
}

TEST_F(PhysicsTest, MovedStaticBodyBlocksAtItsNewPlace)
{
    startScene(Vec2::ZERO);
    PhysicsBody* wall = PhysicsBody::createBox(Size(20, 400), kDead);
    wall->setDynamic(false);
    Node* wallNode = place(wall, Vec2(1000, 1000));
    PhysicsBody* body = ball(10);
    Node* node = place(body, Vec2(100, 300));
    body->setVelocity(Vec2(200, 0));
    // One frame passes with the wall far away, so the later move has to update a wall that is
    // already in a stepped world.
    h.step();
    wallNode->setPosition(400, 300);
    h.step(150);
    // The ball stops when its edge meets the wall's face: 400 less half the wall's width of 20 and
    // less the ball's radius of 10 gives 380. At 200 points a second, 150 frames are ample to get
    // there.
    EXPECT_NEAR(node->getPositionX(), 400 - 10 - 10, 1.0f);
    EXPECT_EQ(wallNode->getPosition(), Vec2(400, 300)) << "static bodies never move their node";
}

TEST_F(PhysicsTest, BodyOriginIsTheAnchorPointInWorldSpace)
{
    startScene(Vec2::ZERO);
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    scene->addChild(parent);
    Node* node = Node::create();
    node->setContentSize(Size(40, 40));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(10, 20);
    PhysicsBody* body = ball();
    node->setPhysicsBody(body);
    parent->addChild(node);
    // The parent doubles the node's position and adds its own: 100 + 2 x 10 = 120 and 50 + 2 x 20
    // = 90. The position is right on entry, before any frame has run.
    EXPECT_EQ(body->getPosition(), Vec2(120, 90));

    body->setVelocity(Vec2(0, 100));
    h.step();
    // 2 world points up is 1 point in the parent's doubled space.
    EXPECT_NEAR(node->getPositionY(), 21, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
}

TEST_F(PhysicsTest, ShapesOfEveryKindAndDegenerateSizeNeverAssert)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = 3.14159265f;
    const PhysicsMaterial dense(2, 0, 0);
    struct Case {
        std::string name;
        std::function<PhysicsBody*()> make;
        size_t shapes;
        bool dynamic;
        float mass;
    };
    // Mass is area times density, such as 10 x 20 x 2 = 400 for the box, and falls back to 1 when
    // the area or density is zero or the body is static. A circle without a valid radius has no
    // shape but stays dynamic, while a box with one flat side keeps one shape and turns static.
    // NaN sizes count as zero.
    const std::vector<Case> cases = {
        {"circle", [&] { return PhysicsBody::createCircle(10, dense); }, 1, true, 2 * pi * 100},
        {"offset circle", [&] { return PhysicsBody::createCircle(10, dense, Vec2(5, 5)); }, 1, true, 2 * pi * 100},
        {"circle radius 0", [&] { return PhysicsBody::createCircle(0, dense); }, 0, true, 1},
        {"circle radius -5", [&] { return PhysicsBody::createCircle(-5, dense); }, 0, true, 1},
        {"circle radius NaN", [&] { return PhysicsBody::createCircle(nan, dense); }, 0, true, 1},
        {"box", [&] { return PhysicsBody::createBox(Size(10, 20), dense); }, 1, true, 400},
        {"box zero height", [&] { return PhysicsBody::createBox(Size(10, 0), dense); }, 1, false, 1},
        {"box zero width", [&] { return PhysicsBody::createBox(Size(0, 10), dense); }, 1, false, 1},
        {"box zero size", [&] { return PhysicsBody::createBox(Size(0, 0), dense); }, 0, false, 1},
        {"box NaN", [&] { return PhysicsBody::createBox(Size(nan, 10), dense, Vec2(nan, 0)); }, 1, false, 1},
        {"box zero density", [&] { return PhysicsBody::createBox(Size(10, 10), PhysicsMaterial(0, 0, 0)); }, 1, true,
         1},
        {"edge box", [&] { return PhysicsBody::createEdgeBox(Size(100, 50), dense, 2); }, 4, false, 1},
        {"edge box border 0", [&] { return PhysicsBody::createEdgeBox(Size(100, 50), dense, 0); }, 4, false, 1},
        {"edge box flat", [&] { return PhysicsBody::createEdgeBox(Size(100, 0), dense, -1); }, 1, false, 1},
        {"edge box zero size", [&] { return PhysicsBody::createEdgeBox(Size(0, 0), dense, 1); }, 0, false, 1},
    };
    startScene(Vec2(0, 15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsBody* body = c.make();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getShapeCount(), c.shapes);
        EXPECT_EQ(body->isDynamic(), c.dynamic);
        EXPECT_NEAR(body->getMass(), c.mass, 1e-2f);
        // Static bodies are made dynamic too, so that shapes without area also go through the
        // solver. The scene is shared by the cases, so each new body lands among those left at the
        // same point by earlier ones.
        body->setDynamic(true);
        place(body, Vec2(600, 300));
        PhysicsBody* probe = ball(5, PhysicsMaterial(1, 1, 1));
        place(probe, Vec2(600, 280))->setRotation(10);
        h.step(10);
        EXPECT_TRUE(finite(body->getPosition()));
        EXPECT_TRUE(finite(probe->getPosition()));
    }
}

TEST_F(PhysicsTest, RotationDisabledMeansInfiniteMomentAndAnUnturnedNode)
{
    struct Case {
        bool rotationEnabled;
        bool turns;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.rotationEnabled);
        startScene(Vec2::ZERO);
        PhysicsBody* box = PhysicsBody::createBox(Size(40, 40), PhysicsMaterial(1, 0, 0.5f));
        box->setRotationEnable(c.rotationEnabled);
        EXPECT_EQ(std::isinf(box->getMoment()), !c.rotationEnabled);
        if (c.rotationEnabled) {
            // The moment of a solid box is mass x (width squared + height squared) / 12. Here the
            // mass is 40 x 40 x 1 = 1600, which gives about 426667.
            EXPECT_NEAR(box->getMoment(), 1600 * (1600 + 1600) / 12.0f, 1);
        }
        Node* boxNode = place(box, Vec2(500, 400));
        PhysicsBody* hammer = ball(5, PhysicsMaterial(50, 0, 0.5f));
        // The hammer flies 15 points above the box's centre, within its half height of 20, so the
        // hit is off centre and turns a box that is free to rotate.
        place(hammer, Vec2(300, 415));
        hammer->setVelocity(Vec2(300, 0));
        h.step(60);
        EXPECT_EQ(boxNode->getRotation() != 0, c.turns) << boxNode->getRotation();
        EXPECT_GT(boxNode->getPositionX(), 500) << "the hit pushes the box either way";
    }
}

TEST_F(PhysicsTest, BitmasksDecideWhichBodiesCollide)
{
    struct Case {
        std::string name;
        int categoryA, collisionA, categoryB, collisionB;
        bool collide;
    };
    // Two bodies collide only if each one's category shares a bit with the other's collision mask.
    // In "one side only", B's category 2 meets A's mask 2, but A's category 1 misses B's mask 2,
    // so they pass. The last case leaves just the sign bit in common, so the masks must be tested
    // for non-zero, not for a positive value.
    const std::vector<Case> cases = {
        {"defaults", -1, -1, -1, -1, true},
        {"balloons: all categories, mask 1", -1, 1, -1, 1, true},
        {"A collides with nothing", -1, 0, -1, -1, false},
        {"disjoint groups", 1, 1, 2, 2, false},
        {"crossed groups", 1, 2, 2, 1, true},
        {"one side only", 1, 2, 2, 2, false},
        {"the 32nd bit", INT_MIN, -1, -1, INT_MIN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startScene(Vec2::ZERO);
        PhysicsBody* a = ball();
        PhysicsBody* b = ball();
        a->setCategoryBitmask(c.categoryA);
        a->setCollisionBitmask(c.collisionA);
        b->setCategoryBitmask(c.categoryB);
        b->setCollisionBitmask(c.collisionB);
        Node* nodeA = place(a, Vec2(300, 400));
        Node* nodeB = place(b, Vec2(700, 400));
        a->setVelocity(Vec2(200, 0));
        b->setVelocity(Vec2(-200, 0));
        h.step(100);
        // In 100 frames each body would travel 400 points, so bodies that ignore each other swap
        // places and only a collision keeps A on the left.
        EXPECT_EQ(nodeA->getPositionX() < nodeB->getPositionX(), c.collide)
            << nodeA->getPositionX() << " vs " << nodeB->getPositionX();
    }
}

TEST_F(PhysicsTest, ADozenBodiesOnOnePointSeparateWithoutBlowingUp)
{
    startScene(Vec2::ZERO);
    const float radius = 30;
    std::vector<PhysicsBody*> bodies;
    for (int i = 0; i < 12; ++i) {
        bodies.push_back(ball(radius));
        // All centres coincide, so the distance between any two is 0 and offers no direction in
        // which to push them apart.
        place(bodies.back(), Vec2(600, 400));
    }
    h.step(150);
    for (size_t i = 0; i < bodies.size(); ++i) {
        ASSERT_TRUE(finite(bodies[i]->getPosition()));
        EXPECT_LT(bodies[i]->getVelocity().length(), 1000);
        // Two touching balls are 60 apart, so the limit of 1.8 x 30 = 54 accepts a small remaining
        // overlap in each pair.
        for (size_t j = i + 1; j < bodies.size(); ++j)
            EXPECT_GT(bodies[i]->getPosition().distance(bodies[j]->getPosition()), 1.8f * radius) << i << "," << j;
    }
}

// The balloon reward: bouncy walls far out, a zero-height floor, big balloons spawned together.
TEST_F(PhysicsTest, BalloonsBetweenRestitution200WallsAndAFlatFloorStayInBounds)
{
    startScene(Vec2(0, 15));
    const Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h7 = visible.height * 7;
    const PhysicsMaterial walls(200, 200, 200);
    place(PhysicsBody::createEdgeBox(Size(5 * w, h7), walls, 1), Vec2(w / 2, visible.height / 2));
    PhysicsBody* floor = PhysicsBody::createBox(Size(5 * w, 0), walls);
    floor->setDynamic(false);
    place(floor, Vec2(w / 2, 85));
    std::vector<PhysicsBody*> balloons;
    for (int i = 0; i < 14; ++i) {
        PhysicsBody* balloon = PhysicsBody::createCircle(135, PhysicsMaterial(200, 0, 0));
        balloon->setRotationEnable(false);
        balloon->setCollisionBitmask(1);
        balloons.push_back(balloon);
        // With radius 135 at y = 150 the balloons start overlapping one another and reach down to
        // 15, below the floor at 85. Their centres are above it, so they have to be pushed out
        // upwards.
        place(balloon, Vec2(w / 2, 150));
    }
    // A bouncy one shows that no contact gains energy.
    PhysicsBody* bouncer = PhysicsBody::createCircle(20, walls);
    // Without gravity only contacts can change the bouncer's speed, so a rise above its starting
    // speed must come from a bounce.
    bouncer->setGravityEnable(false);
    place(bouncer, Vec2(w / 2, 600));
    bouncer->setVelocity(Vec2(900, 700));
    const float startSpeed = bouncer->getVelocity().length();

    const float top = visible.height / 2 + h7 / 2;
    for (int frame = 0; frame < 2500; ++frame) {
        h.step();
        EXPECT_LE(bouncer->getVelocity().length(), startSpeed * 1.01f);
        // Stops at the first bad frame instead of repeating the same failure for the rest of the
        // 2500 frames.
        if (HasFailure()) return;
    }
    for (PhysicsBody* balloon : balloons) {
        Vec2 p = balloon->getPosition();
        ASSERT_TRUE(finite(p));
        EXPECT_GT(p.y, 85) << "above the floor";
        EXPECT_LT(p.y, top);
        EXPECT_GT(p.x, w / 2 - 2.5f * w);
        EXPECT_LT(p.x, w / 2 + 2.5f * w);
        EXPECT_LT(balloon->getVelocity().length(), 1000);
    }
}

TEST_F(PhysicsTest, NewBodyReplacesTheOldOneInTheWorld)
{
    startScene(Vec2::ZERO);
    PhysicsBody* first = ball();
    Node* node = place(first, Vec2(100, 100));
    PhysicsBody* second = ball();
    node->setPhysicsBody(second);
    EXPECT_FALSE(first->isInWorld());
    EXPECT_EQ(first->getNode(), nullptr);
    EXPECT_EQ(second->getNode(), node);
    EXPECT_EQ(world->getAllBodies(), std::vector<PhysicsBody*>{second});

    Node* other = place(nullptr, Vec2(200, 200));
    // The second body already has a node, so this call is refused: the other node stays without a
    // body and the first owner keeps it.
    other->setPhysicsBody(second);
    EXPECT_EQ(other->getPhysicsBody(), nullptr) << "a body serves one node";
    EXPECT_EQ(second->getNode(), node);

    node->setPhysicsBody(nullptr);
    EXPECT_TRUE(world->getAllBodies().empty());
}

} // namespace
