#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"

#include <vector>

struct cpSpace;

namespace engine {

class PhysicsBody;

// The physics world of one physics scene: gravity and the bodies of the scene's running nodes.
// Invariants: each body is listed (and retained) once, in order of joining, and is exactly the
// set of bodies in the Chipmunk space; bodies join and leave through their nodes' enter and exit.
class PhysicsWorld : public Ref {
public:
    // Longest step in seconds; longer frames are cut to it.
    static constexpr float MAX_STEP = 0.1f;

    static PhysicsWorld* create();
    bool init();

    // Points per second squared, y up; (0, 0) by default. A non-finite value is logged and ignored.
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;

    // One frame: bodies whose nodes were moved or turned are put at them (velocity kept), the
    // world advances min(dt, MAX_STEP) seconds (nothing for dt <= 0), then each dynamic body's
    // node takes the body's position, and its rotation when rotation is enabled.
    void step(float dt);

    // Bodies in the world, in order of joining.
    const std::vector<PhysicsBody*>& getAllBodies() const { return bodies_; }
    // A body joins only with a node; one in another world leaves that first. Adding a body
    // already here or removing an absent one does nothing.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);

    PhysicsWorld() = default;
    ~PhysicsWorld() override;

private:
    // Owned; exists once init succeeded.
    cpSpace* space_ = nullptr;
    // Retained references.
    std::vector<PhysicsBody*> bodies_;
};

} // namespace engine
