/*
 * Fills the screen with drifting balloons, each carrying a picture, and pops a balloon when it is
 * touched. startNormal() draws the number of balloons, builds the bounds and then the balloons,
 * and starts the frame updates. A balloon and its picture are separate sibling sprites: update()
 * pairs them by position in balloons_ and _ballsDeal to keep them together, while pop() pairs them
 * by tag. Physics bodies, path actions and the sway act on the balloon, and the picture just
 * copies its position.
 */
#include "puzzle/BallEndGame.h"

#include "app/AudioManager.h"
#include "app/RoundRandom.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Event.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsMaterial.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cstdio>

using engine::Actions;
using engine::Vec2;

namespace {

// Screens squarer than this (height / width) get more balloons.
constexpr float kSquareScreenRatio = 0.7f;
constexpr int kWideBalloons = 12;
constexpr int kSquareBalloons = 16;
// Extra balloons drawn at random: 0 to kBalloonSpread - 1.
constexpr int kBalloonSpread = 3;

// The walls enclose a box this many screens wide and high around the screen.
constexpr float kWallWidthScreens = 5;
constexpr float kWallHeightScreens = 7;
constexpr float kFloorY = 85;
// The stand-in clamps restitution and friction to [0, 1], so these stay calm.
const engine::PhysicsMaterial kBoundsMaterial(200, 200, 200);
const engine::PhysicsMaterial kBalloonMaterial(200, 0, 0);
// Points.
constexpr float kBalloonRadius = 135;
constexpr int kBalloonCollisionMask = 1;

const Vec2 kBalloonStartOffset(0, 150);
constexpr float kBalloonScale = 1.02f;
constexpr float kSizes[] = {0.8f, 1.0f, 0.9f};
constexpr float kSwayDegrees = 7;

// Layout of the path points, and the tags of the left and right points.
constexpr const char* kPathLayout = "res/ballEndRoad.csb";
constexpr int kLeftTags[3] = {1, 2, 3};
constexpr int kRightTags[3] = {11, 12, 13};
// Each path point is lifted by up to this many points (exclusive).
constexpr int kPathLift = 500;

constexpr const char* kBalloonPicture = "Loading/bongbong.png";
constexpr const char* kPopBurst = "Par2/particle.plist";
constexpr const char* kPopTexture = "Par2/texture.png";
constexpr const char* kPopSound = "Music/baloonPop.mp3";
constexpr int kPopBurstZ = 1000;
constexpr int kPicturesPerKind = 13;

// The number replaces the format's %d, so "Animal%d.png" with 7 gives "Animal7.png"; snprintf cuts
// a longer result to fit the buffer.
std::string numbered(const char* format, int number)
{
    char name[64];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}

} // namespace

BallEndGame::BallEndGame() = default;

BallEndGame::~BallEndGame() = default;

BallEndGame* BallEndGame::create() { return engine::createWithInit<BallEndGame>(); }

void BallEndGame::startNormal()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::log("boxHCoverAds FOR Big Screen: %f", visible.height);
    floorHeight_ = 0;

    // Reseeding comes before the first draw, so the balloon count, pictures, sizes and path
    // heights all follow from the new seed.
    RoundRandom::reseedFromClock();
    // The width test guards the division. A 1024 by 768 screen gives 0.75 and gets 16 to 18
    // balloons; 1280 by 720 gives 0.56 and gets 12 to 14.
    const bool square = visible.width > 0 && visible.height / visible.width > kSquareScreenRatio;
    randomNumBall = (square ? kSquareBalloons : kWideBalloons) + RoundRandom::below(kBalloonSpread);

    buildBounds();

    // The three loops build a list of 39 names, 13 of each kind, and buildBalloon() makes one draw
    // over the whole list. Two balloons may show the same picture.
    for (int i = 1; i <= kPicturesPerKind; ++i) pictureFrames_.push_back(numbered("Animal_Air%d.png", i));
    for (int i = 1; i <= kPicturesPerKind; ++i) pictureFrames_.push_back(numbered("vehicle%d.png", i));
    for (int i = 1; i <= kPicturesPerKind; ++i) pictureFrames_.push_back(numbered("Animal%d.png", i));

    balloonListener_ = engine::EventListenerTouchOneByOne::create();
    // A touch claimed by one balloon goes no further, so where balloons overlap one touch pops one
    // of them.
    balloonListener_->setSwallowTouches(true);
    balloonListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onBalloonTouched(touch, event);
    };
    engine::log("_ballsDeal.size() 000 :%ld", static_cast<long>(_ballsDeal.size()));
    engine::log("randomNumBall _%ld", static_cast<long>(randomNumBall));

    for (int i = 0; i < randomNumBall; ++i) buildBalloon(i);
    scheduleUpdate();
}

void BallEndGame::buildBounds()
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();

    // The box is centred on the screen: for 1000 by 600 points it measures 5000 by 4200, leaving
    // 2000 points beyond each side and 1800 above and below, so balloons can drift out of view
    // before they meet a wall.
    engine::PhysicsBody* walls = engine::PhysicsBody::createEdgeBox(
        engine::Size(kWallWidthScreens * visible.width, kWallHeightScreens * visible.height), kBoundsMaterial, 1);
    wallNode_ = engine::Node::create();
    if (walls && wallNode_) {
        walls->setDynamic(false);
        wallNode_->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        wallNode_->setPhysicsBody(walls);
        addChild(wallNode_.get());
    }

    engine::PhysicsBody* floor = engine::PhysicsBody::createBox(
        engine::Size(kWallWidthScreens * visible.width, static_cast<float>(floorHeight_)), kBoundsMaterial);
    floorNode_ = engine::Node::create();
    if (floor && floorNode_) {
        floor->setDynamic(false);
        floorNode_->setPosition(origin.x + visible.width / 2, kFloorY);
        floorNode_->setPhysicsBody(floor);
        addChild(floorNode_.get());
    }
}

void BallEndGame::buildBalloon(int index)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const int pictureDraw = RoundRandom::below(static_cast<int>(pictureFrames_.size()));
    const int sizeDraw = RoundRandom::below(3);

    engine::Sprite* balloon = engine::Sprite::create(kBalloonPicture);
    const std::string& frame = pictureFrames_[static_cast<size_t>(pictureDraw)];
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    // Returning before either list grows keeps equal positions in both lists meaning the same
    // pair. If balloon 3 fails, balloon 4 takes position 3 in both but keeps tag 4, which is why
    // pop() compares tags and not positions.
    if (!balloon || !picture) {
        engine::log("BallEndGame: balloon %d could not be made", index);
        return;
    }

    const float size = kSizes[sizeDraw];
    balloon->setScale(size);
    picture->setScale(size);
    if (static_cast<int>(_ballsDeal.size()) < randomNumBall)
        _ballsDeal.emplace_back(picture);
    else
        engine::log("push back error");

    // Even balloons tilt one way first and odd ones the other. The second turn undoes the first,
    // so the tilt does not build up over the 2.2 second cycle.
    const float sway = index % 2 == 0 ? -kSwayDegrees : kSwayDegrees;
    balloon->runAction(Actions::repeatForever(
        Actions::sequence(Actions::rotateBy(1, sway), Actions::delay(0.2f), Actions::rotateBy(1, -sway))));

    balloon->setPosition(Vec2(visible.width / 2, 0) + kBalloonStartOffset);
    if (index % 2 == 0)
        leftBall(balloon);
    else
        rightBall(balloon);
    // The balloons all end at this one scale; the drawn size of 0.8, 1.0 or 0.9 remains visible in
    // the picture.
    balloon->setScale(kBalloonScale);

    balloons_.emplace_back(balloon);
    // Both sprites get the index as their tag, which pop() relies on. They also share a parent, so
    // update() can copy the position without converting it, and the picture, added second at the
    // same z order, is drawn over the balloon.
    addChild(balloon, 0, index);
    addChild(picture, 0, index);

    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kBalloonRadius, kBalloonMaterial);
    if (body) {
        // With physics rotation off, a collision cannot tip the balloon and the sway action alone
        // sets its angle.
        body->setRotationEnable(false);
        body->setDynamic(true);
        body->setCollisionBitmask(kBalloonCollisionMask);
        balloon->setPhysicsBody(body);
    }

    // The picture gets its first position in update(). Keeping both sprites invisible for 0.2
    // seconds hides it until it has joined its balloon.
    for (engine::Sprite* sprite : {balloon, picture}) {
        sprite->setOpacity(0);
        sprite->runAction(Actions::sequence(Actions::delay(0.2f), Actions::fadeIn(0.1f)));
    }
    // Each balloon gets its own clone of the listener, and the event's current target then tells
    // onBalloonTouched() which balloon was hit.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(balloonListener_->clone(), balloon);
}

void BallEndGame::leftBall(engine::Sprite* balloon) { followPath(balloon, kLeftTags); }

void BallEndGame::rightBall(engine::Sprite* balloon) { followPath(balloon, kRightTags); }

void BallEndGame::followPath(engine::Sprite* balloon, const int (&tags)[3])
{
    if (!balloon) return;
    engine::Node* road = engine::LayoutReader::load(kPathLayout);
    if (!road) return;
    addChild(road);

    engine::Node* points[3] = {};
    for (int k = 0; k < 3; ++k) {
        points[k] = road->getChildByTag(tags[k]);
        // All three points are checked before any movement starts, so an incomplete layout leaves
        // the balloon without a path action instead of following part of a path.
        if (!points[k]) {
            engine::log("BallEndGame: %s has no path point %d; the balloon only rises", kPathLayout, tags[k]);
            return;
        }
    }
    std::vector<Vec2> path;
    // Each point draws its own lift, so balloons on the same side can take different curves: a
    // point at height 400 with a draw of 120 becomes 520, and x stays as laid out.
    for (engine::Node* point : points)
        path.emplace_back(point->getPositionX(), point->getPositionY() + float(RoundRandom::below(kPathLift)));
    balloon->runAction(Actions::sequence(Actions::delay(0.1f), Actions::splineBy(1.5f, path, 0)));
}

void BallEndGame::update(float)
{
    // The smaller size keeps the index valid in both lists. Popping removes no entry, so pairs
    // stay aligned and a popped balloon's picture keeps following it.
    const size_t count = std::min(balloons_.size(), _ballsDeal.size());
    for (size_t i = 0; i < count; ++i) _ballsDeal[i]->setPosition(balloons_[i]->getPosition());
}

bool BallEndGame::onBalloonTouched(engine::Touch* touch, engine::Event* event)
{
    auto* balloon = dynamic_cast<engine::Sprite*>(event->getCurrentTarget());
    if (!balloon) return false;
    // Converting to the balloon's own space undoes its position, scale and tilt, so a plain
    // rectangle of the content size is enough. The whole rectangle counts, including its corners.
    const Vec2 local = balloon->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = balloon->getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    pop(balloon);
    return true;
}

void BallEndGame::pop(engine::Sprite* balloon)
{
    balloon->setLocalZOrder(0);
    // The body leaves the physics world first, so the popped balloon no longer pushes others and
    // the actions below control its motion.
    if (engine::PhysicsBody* body = balloon->getPhysicsBody()) body->removeFromWorld();
    // The balloon swells for 0.1 seconds, shrinks to almost nothing and sinks at 150 points a
    // second. The removal at 2.5 seconds cuts the sinking short after about 360 points.
    balloon->runAction(Actions::sequence(Actions::scaleBy(0.1f, 1.3f), Actions::scaleTo(0.001f, 0.001f),
                                         Actions::moveBy(10, Vec2(0, -1500)), Actions::fadeOut(1)));
    balloon->runAction(Actions::sequence(Actions::delay(2.5f), Actions::removeSelf()));

    for (const engine::RefPtr<engine::Sprite>& picture : _ballsDeal) {
        if (picture->getTag() != balloon->getTag()) continue;
        // The picture sinks with the shrunken balloon through update(), stays visible for 1.5
        // seconds and fades for one, so it goes at the same 2.5 seconds as the balloon.
        picture->runAction(Actions::sequence(Actions::delay(1.5f), Actions::fadeOut(1), Actions::removeSelf()));
    }

    // One burst exists at a time: popping a second balloon quickly ends the first one's burst.
    if (popBurst_) popBurst_->removeFromParent();
    popBurst_ = engine::ParticleSystem::create(kPopBurst);
    // If the burst cannot be created, the balloon still pops and the sound still plays.
    if (popBurst_) {
        popBurst_->setAngle(3);
        popBurst_->setTexture(engine::TextureCache::getInstance()->addImage(kPopTexture));
        popBurst_->setLife(1);
        popBurst_->setDuration(1);
        popBurst_->setPosition(balloon->getPosition());
        addChild(popBurst_.get(), kPopBurstZ);
    }
    engine::AudioEngine::play2d(kPopSound, false, AudioManager::volume);
}
