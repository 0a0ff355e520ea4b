#include "engine/PhysicsWorld.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/PhysicsBody.h"
#include "engine/RefPtr.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// A new space. The physics library prints a start-up banner on standard output when it makes
// its first space; standard output is the host's answer channel and the player's terminal, so
// the first space is made with standard output sent to /dev/null.
cpSpace* newSpace()
{
    static bool bannerShown = false;
    if (bannerShown) return cpSpaceNew();
    bannerShown = true;
    std::fflush(stdout);
    int saved = ::dup(STDOUT_FILENO);
    int sink = ::open("/dev/null", O_WRONLY);
    bool silenced = saved >= 0 && sink >= 0 && ::dup2(sink, STDOUT_FILENO) >= 0;
    cpSpace* space = cpSpaceNew();
    std::fflush(stdout);
    if (silenced) ::dup2(saved, STDOUT_FILENO);
    if (sink >= 0) ::close(sink);
    if (saved >= 0) ::close(saved);
    return space;
}

} // namespace

PhysicsWorld* PhysicsWorld::create() { return createWithInit<PhysicsWorld>(); }

bool PhysicsWorld::init()
{
    space_ = newSpace();
    return space_ != nullptr;
}

PhysicsWorld::~PhysicsWorld()
{
    // Bodies leave while the space still exists; freeing it first would hand them a dead pointer.
    for (PhysicsBody* body : bodies_) {
        body->leaveSpace(space_);
        body->release();
    }
    bodies_.clear();
    if (space_) cpSpaceFree(space_);
}

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        log("physics: non-finite gravity ignored");
        return;
    }
    cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y));
}

Vec2 PhysicsWorld::getGravity() const
{
    cpVect gravity = cpSpaceGetGravity(space_);
    return Vec2(static_cast<float>(gravity.x), static_cast<float>(gravity.y));
}

void PhysicsWorld::step(float dt)
{
    // Node setters are virtual and may change the world; work on a retained snapshot.
    std::vector<RefPtr<PhysicsBody>> bodies(bodies_.begin(), bodies_.end());
    // The world_ test runs again for each body, since an earlier body's setter may have removed
    // this one.
    for (const RefPtr<PhysicsBody>& body : bodies)
        if (body->world_ == this) body->followNode(space_);
    // A zero, negative or NaN dt skips the simulation; a longer dt is cut to MAX_STEP, so
    // simulated time lags.
    if (dt > 0) cpSpaceStep(space_, std::min(dt, MAX_STEP));
    for (const RefPtr<PhysicsBody>& body : bodies)
        if (body->world_ == this) body->moveNode();
}

void PhysicsWorld::addBody(PhysicsBody* body)
{
    if (!body || body->world_ == this) return;
    if (!body->node_) {
        log("physics: a body without a node cannot join a world");
        return;
    }
    body->removeFromWorld();
    body->retain();
    bodies_.push_back(body);
    body->joinSpace(this, space_);
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    body->leaveSpace(space_);
    body->release();
}

} // namespace engine
