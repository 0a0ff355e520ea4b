#pragma once

#include "engine/PhysicsMaterial.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <vector>

struct cpBody;
struct cpShape;
struct cpSpace;

namespace engine {

class Node;
class PhysicsWorld;

// A rigid body carried by one node: its shapes (in points, relative to the body origin, which
// is the node's anchor point in world space), its mass, its collision masks and its motion.
// Invariants: it belongs to at most one node and is in at most one world, and only while that
// node runs in a physics scene; mass is always positive; a body with rotation disabled has an
// infinite moment. Shapes ignore the node's scale.
class PhysicsBody : public Ref {
public:
    // A circle around `offset`. A radius <= 0 gives a body without a shape.
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PhysicsMaterial(),
                                     const Vec2& offset = Vec2::ZERO);
    // A solid box centred on `offset`. One side <= 0 gives a segment along the other side, both
    // a body without a shape; such a body is static.
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                  const Vec2& offset = Vec2::ZERO);
    // The four edges of a box centred on `offset`, as segments `borderWidth` thick (radius-0
    // segments when it is <= 0); one side <= 0 gives a single segment. Always static.
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                      float borderWidth = 1, const Vec2& offset = Vec2::ZERO);

    // Static bodies never move by themselves; they still follow their node when it is moved.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    // Disabled: the moment becomes infinite, so contacts never turn the body.
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotationEnabled_; }
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return gravityEnabled_; }

    // 32-bit masks, all bits (-1) by default. Two bodies collide only when each one's category
    // shares a bit with the other's collision mask. The contact-test mask is kept for callers;
    // no contact callbacks exist.
    void setCategoryBitmask(int bitmask);
    int getCategoryBitmask() const { return categoryBitmask_; }
    void setCollisionBitmask(int bitmask);
    int getCollisionBitmask() const { return collisionBitmask_; }
    void setContactTestBitmask(int bitmask) { contactTestBitmask_ = bitmask; }
    int getContactTestBitmask() const { return contactTestBitmask_; }

    // Points per second; a non-finite velocity is logged and ignored.
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // World position of the body origin, in points.
    Vec2 getPosition() const;
    // Mass used while dynamic: density x area, 1 for shapes without area (or a non-positive
    // product).
    float getMass() const { return mass_; }
    // Moment of inertia while dynamic; infinite with rotation disabled or without extent.
    float getMoment() const;
    size_t getShapeCount() const { return shapes_.size(); }

    // Takes the body out of its world; the node keeps it and it no longer moves. No-op when
    // out of any world.
    void removeFromWorld();
    // The world the body is in, or nullptr.
    PhysicsWorld* getWorld() const { return world_; }
    bool isInWorld() const { return world_ != nullptr; }
    // The node carrying the body, or nullptr.
    Node* getNode() const { return node_; }

    // Use the factories.
    PhysicsBody() = default;
    ~PhysicsBody() override;

private:
    friend class Node;
    friend class PhysicsWorld;

    bool initBody();
    bool initCircle(float radius, const PhysicsMaterial& material, const Vec2& offset);
    bool initBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset);
    bool initEdgeBox(const Size& size, const PhysicsMaterial& material, float borderWidth, const Vec2& offset);
    // Adds segments joining consecutive `points`; returns the moment per unit mass of the set.
    float addSegments(const std::vector<Vec2>& points, float radius, const PhysicsMaterial& material);
    void addShape(cpShape* shape, const PhysicsMaterial& material);
    void setMassProperties(float mass, float unitMoment);
    void applyMass();
    void applyFilter();

    // Node side (the node owns the body).
    void attachToNode(Node* node) { node_ = node; }
    void detachFromNode();

    // World side.
    void joinSpace(PhysicsWorld* world, cpSpace* space);
    void leaveSpace(cpSpace* space);
    // Puts the body at its node when the node was moved or turned since the last sync.
    void followNode(cpSpace* space);
    // Moves a dynamic body's node to the body (and turns it when rotation is enabled).
    void moveNode();
    void placeAtNode(cpSpace* space);
    Vec2 nodeOrigin() const;

    // Owned Chipmunk body and shapes; the body exists once initBody succeeded.
    cpBody* body_ = nullptr;
    std::vector<cpShape*> shapes_;
    // The carrying node (it owns this body); nullptr when none.
    Node* node_ = nullptr;
    // The world holding this body (it retains it); nullptr when out.
    PhysicsWorld* world_ = nullptr;

    bool dynamic_ = true;
    bool rotationEnabled_ = true;
    bool gravityEnabled_ = true;
    int categoryBitmask_ = -1;
    int collisionBitmask_ = -1;
    int contactTestBitmask_ = -1;
    // Positive.
    float mass_ = 1;
    // Moment per unit mass about the origin; 0 when the shapes have no extent.
    float unitMoment_ = 0;
    // The node's own position and rotation (degrees) when the body last matched them.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
};

} // namespace engine
