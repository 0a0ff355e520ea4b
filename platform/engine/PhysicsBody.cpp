/*
 * Wraps a Chipmunk body with its shapes and keeps it in step with a node. joinSpace places the
 * body at the node's anchor point and adds it to the space; followNode then carries changes of the
 * node to the body, and moveNode carries a dynamic body's motion back. Both compare or record
 * syncedPosition_ and syncedRotation_, which tell a move made by other code from one made by the
 * simulation. Mass and moment are kept in fields besides, so that they can be applied again when
 * the body's type or rotation setting changes.
 */
#include "engine/PhysicsBody.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool isFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Positive finite lengths pass; anything else (negative, zero, NaN, infinite) becomes 0.
float lengthOrZero(float value) { return value > 0 && std::isfinite(value) ? value : 0; }

Vec2 finiteOrZero(const Vec2& v) { return isFinite(v) ? v : Vec2::ZERO; }

// Restitution and friction per shape; NaN counts as 0.
float clampUnit(float value) { return value > 0 ? std::min(value, 1.0f) : 0; }

cpVect toCp(const Vec2& v) { return cpv(v.x, v.y); }

Vec2 fromCp(const cpVect& v) { return Vec2(static_cast<float>(v.x), static_cast<float>(v.y)); }

// Velocity integration of bodies whose gravity is disabled.
void integrateWithoutGravity(cpBody* body, cpVect, cpFloat damping, cpFloat dt)
{
    // Passes zero in place of the space's gravity; damping and applied forces still act.
    cpBodyUpdateVelocity(body, cpvzero, damping, dt);
}

float radians(float degrees) { return degrees * kPi / 180; }

} // namespace

PhysicsBody::~PhysicsBody()
{
    // Shapes refer to the body, so they go first. Chipmunk needs both to be out of the space by
    // now, which leaveSpace sees to.
    for (cpShape* shape : shapes_) cpShapeFree(shape);
    if (body_) cpBodyFree(body_);
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return createWith<PhysicsBody>([&](PhysicsBody* body) { return body->initCircle(radius, material, offset); });
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return createWith<PhysicsBody>([&](PhysicsBody* body) { return body->initBox(size, material, offset); });
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float borderWidth,
                                        const Vec2& offset)
{
    return createWith<PhysicsBody>(
        [&](PhysicsBody* body) { return body->initEdgeBox(size, material, borderWidth, offset); });
}

// --- construction -----------------------------------------------------------------------------

bool PhysicsBody::initBody()
{
    // Provisional values: each init method ends up in setMassProperties, which puts in the real
    // ones.
    body_ = cpBodyNew(1, std::numeric_limits<cpFloat>::infinity());
    return body_ != nullptr;
}

bool PhysicsBody::initCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    if (!initBody()) return false;
    float r = lengthOrZero(radius);
    Vec2 centre = finiteOrZero(offset);
    // A radius of 0 or an unusable one gives a body without shapes, not a failure.
    if (r > 0) addShape(cpCircleShapeNew(body_, r, toCp(centre)), material);
    // Moment for a mass of 1, including the offset: radius 10 at offset (3, 4) gives 50 + 25 = 75.
    // getMoment multiplies it by the mass.
    float unitMoment = r > 0 ? static_cast<float>(cpMomentForCircle(1, 0, r, toCp(centre))) : 0;
    setMassProperties(material.density * kPi * r * r, unitMoment);
    return true;
}

bool PhysicsBody::initBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    if (!initBody()) return false;
    float w = lengthOrZero(size.width);
    float h = lengthOrZero(size.height);
    Vec2 centre = finiteOrZero(offset);
    float unitMoment = 0;
    if (w > 0 && h > 0) {
        cpBB box = cpBBNew(centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2);
        addShape(cpBoxShapeNew2(body_, box, 0), material);
        // cpMomentForBox covers a centred box, so the squared offset is added: 12 x 6 gives 15,
        // and an offset of (3, 4) makes it 40.
        unitMoment = static_cast<float>(cpMomentForBox(1, w, h)) + centre.lengthSquared();
    } else if (w > 0 || h > 0) {
        // With one side at 0 the box shrinks to a line: 10 x 0 becomes one segment from -5 to 5 on
        // x.
        Vec2 half(w / 2, h / 2);
        unitMoment = addSegments({centre - half, centre + half}, 0, material);
    }
    setMassProperties(material.density * w * h, unitMoment);
    // A flat or empty box has no area and is made static. Its mass falls back to 1, which counts
    // if it is made dynamic later.
    if (!(w > 0 && h > 0)) setDynamic(false);
    return true;
}

bool PhysicsBody::initEdgeBox(const Size& size, const PhysicsMaterial& material, float borderWidth, const Vec2& offset)
{
    if (!initBody()) return false;
    float w = lengthOrZero(size.width);
    float h = lengthOrZero(size.height);
    Vec2 centre = finiteOrZero(offset);
    Vec2 bottomLeft = centre - Vec2(w / 2, h / 2);
    Vec2 bottomRight = bottomLeft + Vec2(w, 0);
    Vec2 topLeft = bottomLeft + Vec2(0, h);
    Vec2 topRight = bottomLeft + Vec2(w, h);
    // The border width is the full thickness and Chipmunk takes a radius, so 4 becomes 2.
    float radius = lengthOrZero(borderWidth) / 2;
    float unitMoment = 0;
    // The first corner is repeated at the end to close the loop, giving four segments. With one
    // side at 0 the diagonal below is already the whole line.
    if (w > 0 && h > 0)
        unitMoment = addSegments({bottomLeft, bottomRight, topRight, topLeft, bottomLeft}, radius, material);
    else if (w > 0 || h > 0)
        unitMoment = addSegments({bottomLeft, topRight}, radius, material);
    setMassProperties(0, unitMoment);
    setDynamic(false);
    return true;
}

float PhysicsBody::addSegments(const std::vector<Vec2>& points, float radius, const PhysicsMaterial& material)
{
    // The moment is averaged by length: in a 30 x 10 outline of length 80, a long side counts
    // 0.375 and a short one 0.125. Callers pass points that do not all coincide, so the total is
    // above 0.
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += points[i].distance(points[i - 1]);
    float unitMoment = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        cpVect a = toCp(points[i - 1]);
        cpVect b = toCp(points[i]);
        addShape(cpSegmentShapeNew(body_, a, b, radius), material);
        float share = points[i].distance(points[i - 1]) / total;
        unitMoment += share * static_cast<float>(cpMomentForSegment(1, a, b, radius));
    }
    return unitMoment;
}

void PhysicsBody::addShape(cpShape* shape, const PhysicsMaterial& material)
{
    if (!shape) return;
    cpShapeSetElasticity(shape, clampUnit(material.restitution));
    cpShapeSetFriction(shape, clampUnit(material.friction));
    shapes_.push_back(shape);
    // Gives the new shape the current bitmasks, which may have been set before it existed.
    applyFilter();
}

void PhysicsBody::setMassProperties(float mass, float unitMoment)
{
    // Mass must be positive and finite, so zero density or area gives 1. An unusable moment is
    // stored as 0, which getMoment turns into infinity.
    mass_ = mass > 0 && std::isfinite(mass) ? mass : 1;
    unitMoment_ = unitMoment > 0 && std::isfinite(unitMoment) ? unitMoment : 0;
    applyMass();
}

float PhysicsBody::getMoment() const
{
    // Mass 2 with a unit moment of 75 gives 150. An infinite moment keeps collisions and forces
    // from turning the body.
    float moment = mass_ * unitMoment_;
    if (rotationEnabled_ && moment > 0 && std::isfinite(moment)) return moment;
    return kInfinity;
}

void PhysicsBody::applyMass()
{
    // Chipmunk takes mass and moment for dynamic bodies only. The fields keep the values until
    // setDynamic(true) applies them.
    if (!dynamic_) return;
    cpBodySetMass(body_, mass_);
    cpBodySetMoment(body_, getMoment());
}

void PhysicsBody::applyFilter()
{
    // Two shapes collide only if each one's category shares a bit with the other's mask. The cast
    // turns -1 into all bits set.
    cpShapeFilter filter = cpShapeFilterNew(CP_NO_GROUP, static_cast<cpBitmask>(categoryBitmask_),
                                            static_cast<cpBitmask>(collisionBitmask_));
    for (cpShape* shape : shapes_) cpShapeSetFilter(shape, filter);
}

// --- settings ---------------------------------------------------------------------------------

void PhysicsBody::setDynamic(bool dynamic)
{
    if (dynamic == dynamic_) return;
    dynamic_ = dynamic;
    // The type has to change before applyMass: Chipmunk clears mass and moment when a body becomes
    // dynamic, and applyMass reads the new dynamic_.
    cpBodySetType(body_, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    applyMass();
}

void PhysicsBody::setRotationEnable(bool enable)
{
    rotationEnabled_ = enable;
    applyMass();
}

void PhysicsBody::setGravityEnable(bool enable)
{
    gravityEnabled_ = enable;
    // cpBodyUpdateVelocity is Chipmunk's own integrator, so enabling restores the normal
    // behaviour.
    cpBodySetVelocityUpdateFunc(body_, enable ? cpBodyUpdateVelocity : integrateWithoutGravity);
}

void PhysicsBody::setCategoryBitmask(int bitmask)
{
    categoryBitmask_ = bitmask;
    applyFilter();
}

void PhysicsBody::setCollisionBitmask(int bitmask)
{
    collisionBitmask_ = bitmask;
    applyFilter();
}

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    // A NaN or infinite velocity would spread into the body's position; the old velocity stays.
    if (!isFinite(velocity)) {
        log("physics: non-finite velocity ignored");
        return;
    }
    cpBodySetVelocity(body_, toCp(velocity));
}

Vec2 PhysicsBody::getVelocity() const { return fromCp(cpBodyGetVelocity(body_)); }

Vec2 PhysicsBody::getPosition() const { return fromCp(cpBodyGetPosition(body_)); }

void PhysicsBody::removeFromWorld()
{
    if (world_) world_->removeBody(this);
}

// --- node and world ---------------------------------------------------------------------------

void PhysicsBody::detachFromNode()
{
    // Done before node_ is cleared, because followNode and moveNode use the node without testing
    // it.
    removeFromWorld();
    node_ = nullptr;
}

void PhysicsBody::joinSpace(PhysicsWorld* world, cpSpace* space)
{
    world_ = world;
    // Placed before being added, so the shapes enter the space where the node is. Null skips the
    // reindexing, as the space does not know the shapes yet.
    placeAtNode(nullptr);
    cpSpaceAddBody(space, body_);
    for (cpShape* shape : shapes_) cpSpaceAddShape(space, shape);
}

void PhysicsBody::leaveSpace(cpSpace* space)
{
    // The reverse of joinSpace: shapes leave before the body they hang on.
    for (cpShape* shape : shapes_) cpSpaceRemoveShape(space, shape);
    cpSpaceRemoveBody(space, body_);
    world_ = nullptr;
}

void PhysicsBody::followNode(cpSpace* space)
{
    // Nothing has moved the node since the last sync, so the body keeps its simulated place.
    if (node_->getPosition() == syncedPosition_ && node_->getRotation() == syncedRotation_) return;
    placeAtNode(space);
}

void PhysicsBody::placeAtNode(cpSpace* space)
{
    syncedPosition_ = node_->getPosition();
    syncedRotation_ = node_->getRotation();
    Vec2 origin = nodeOrigin();
    if (!isFinite(origin) || !std::isfinite(syncedRotation_)) {
        log("physics: node at a non-finite place, body left where it was");
        return;
    }
    cpBodySetPosition(body_, toCp(origin));
    // Nodes turn clockwise in degrees, bodies counterclockwise in radians: 90 becomes about
    // -1.571.
    cpBodySetAngle(body_, -radians(syncedRotation_));
    // A step refreshes the shapes of moving bodies by itself but not those of static ones, which
    // would still collide at their old place.
    if (space && !dynamic_) cpSpaceReindexShapesForBody(space, body_);
}

void PhysicsBody::moveNode()
{
    if (!dynamic_) return;
    Vec2 target = getPosition();
    if (!isFinite(target)) return;
    // Set before nodeOrigin is measured, because turning can shift the anchor's world place when
    // the node ignores its anchor for positioning.
    if (rotationEnabled_) node_->setRotation(-static_cast<float>(cpBodyGetAngle(body_)) * 180 / kPi);
    // Moving the position moves the anchor point by the same amount in the parent's space.
    Node* parent = node_->getParent();
    Vec2 now = nodeOrigin();
    // Subtracting two converted points leaves the pure shift in the parent's space: 10 world units
    // to the right under an unrotated parent of scale 2 give (5, 0).
    Vec2 delta = parent ? parent->convertToNodeSpace(target) - parent->convertToNodeSpace(now) : target - now;
    node_->setPosition(node_->getPosition() + delta);
    // Recorded so that the next followNode does not take this move for one made by other code.
    syncedPosition_ = node_->getPosition();
    syncedRotation_ = node_->getRotation();
}

// The node's anchor point in world space, where the body's origin sits.
Vec2 PhysicsBody::nodeOrigin() const { return node_->convertToWorldSpace(node_->getAnchorPointInPoints()); }

} // namespace engine
