#include "ride/EndlessDrift.h"

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsMaterial.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

#include <algorithm>

using engine::Actions;
using engine::Vec2;

namespace {

// Material of the carriers' bodies: density, restitution, friction.
const engine::PhysicsMaterial kCarrierMaterial{0.5f, 0, 0};
// Material of the walls.
const engine::PhysicsMaterial kWallMaterial{1, 200, 200};
// Collision bitmask of the carriers' bodies.
constexpr int kCarrierCollision = 1;

} // namespace

EndlessDrift::EndlessDrift(float w, float h, float bodyRadius) : w_(w), h_(h), bodyRadius_(bodyRadius) {}

int EndlessDrift::highestY() const { return std::max(kLowestY, static_cast<int>(h_) - kTopMargin); }

void EndlessDrift::launch(engine::Node* layer, engine::Sprite* carrier, int index, const Walls& walls)
{
    const float y = static_cast<float>(engine::Random::randomInt(kLowestY, highestY()));
    const Vec2 start(-kSpacing * static_cast<float>(index), y);
    carrier->setPosition(start);
    startPoints_.push_back(start);
    carrier->runAction(Actions::repeatForever(Actions::moveBy(kStretchSeconds, Vec2(1.3f * w_, 0))));

    if (engine::PhysicsBody* body = engine::PhysicsBody::createCircle(bodyRadius_, kCarrierMaterial)) {
        body->setDynamic(true);
        body->setRotationEnable(false);
        body->setCollisionBitmask(kCarrierCollision);
        carrier->setPhysicsBody(body);
    }
    addWall(layer, walls.upperSize, walls.upperAt);
    addWall(layer, walls.lowerSize, walls.lowerAt);
}

void EndlessDrift::addWall(engine::Node* layer, const engine::Size& size, const Vec2& at) const
{
    engine::Node* wall = engine::Node::create();
    engine::PhysicsBody* body = engine::PhysicsBody::createBox(size, kWallMaterial);
    if (!wall || !body) return;
    body->setDynamic(false);
    wall->setPhysicsBody(body);
    wall->setPosition(at);
    layer->addChild(wall);
}

void EndlessDrift::wrap(const std::vector<engine::Sprite*>& carriers) const
{
    const size_t count = std::min(carriers.size(), startPoints_.size());
    for (size_t i = 0; i < count; ++i) {
        if (carriers[i]->getPositionX() <= 1.5f * w_) continue;
        carriers[i]->setPosition(startPoints_[i].x - w_ / 2, startPoints_[i].y);
    }
}
