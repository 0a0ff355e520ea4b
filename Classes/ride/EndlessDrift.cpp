/*
 * Sends sprites drifting rightwards without end between a low and a high wall, and puts back those
 * that have gone too far. A launch draws a start height, records the start point, then adds the
 * move, the circle body and two walls sized to the whole drift. The frame step later reads those
 * recorded points by index, so carriers must be launched in the order of the list given to wrap.
 */
#include "ride/EndlessDrift.h"

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsMaterial.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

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

std::pair<int, int> EndlessDrift::startHeights(const Walls& walls) const
{
    const int partHighest = static_cast<int>(h_) - kTopMargin;
    const float lowerFace = walls.lowerY + walls.lowerHeight / 2;
    const float upperFace = walls.upperY - walls.upperHeight / 2;
    // Rounding goes inwards, up here and down for the highest, so a whole-number height never
    // pushes the circle into a wall. With h = 640, wall faces at 170 and 490 and a radius of 150,
    // the range is 320 to 340.
    const int lowest = std::max(kLowestY, static_cast<int>(std::ceil(lowerFace + bodyRadius_)));
    const int highest = std::min(partHighest, static_cast<int>(std::floor(upperFace - bodyRadius_)));
    if (lowest <= highest) return {lowest, highest};
    return {kLowestY, std::max(kLowestY, partHighest)};
}

std::pair<float, float> EndlessDrift::wallSpan(int index) const
{
    // Must match the x that wrap sets, or a returning carrier would miss its walls. With w = 960,
    // index 2 and radius 150, re-entry is at -1180 and the walls span -1480 to 1740.
    const float reentry = -kSpacing * static_cast<float>(index) - w_ / 2;
    const float overhang = kWallOverhang * bodyRadius_;
    return {reentry - overhang, 1.5f * w_ + overhang};
}

void EndlessDrift::launch(engine::Node* layer, engine::Sprite* carrier, int index, const Walls& walls)
{
    const auto [lowest, highest] = startHeights(walls);
    const float y = static_cast<float>(engine::Random::randomInt(lowest, highest));
    const Vec2 start(-kSpacing * static_cast<float>(index), y);
    carrier->setPosition(start);
    startPoints_.push_back(start);
    // The move is relative, so wrap changes only the position and starts no new action.
    carrier->runAction(Actions::repeatForever(Actions::moveBy(kStretchSeconds, Vec2(1.3f * w_, 0))));

    if (engine::PhysicsBody* body = engine::PhysicsBody::createCircle(bodyRadius_, kCarrierMaterial)) {
        body->setDynamic(true);
        body->setRotationEnable(false);
        body->setCollisionBitmask(kCarrierCollision);
        carrier->setPhysicsBody(body);
    }
    const auto [left, right] = wallSpan(index);
    const float middle = (left + right) / 2;
    addWall(layer, engine::Size(right - left, walls.upperHeight), Vec2(middle, walls.upperY));
    addWall(layer, engine::Size(right - left, walls.lowerHeight), Vec2(middle, walls.lowerY));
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
    // The shorter list sets the limit, so a carrier without a recorded start is left alone.
    const size_t count = std::min(carriers.size(), startPoints_.size());
    for (size_t i = 0; i < count; ++i) {
        if (carriers[i]->getPositionX() <= 1.5f * w_) continue;
        carriers[i]->setPosition(startPoints_[i].x - w_ / 2, startPoints_[i].y);
    }
}
