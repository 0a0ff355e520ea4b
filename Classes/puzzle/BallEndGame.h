#pragma once

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

// The balloon reward of a won puzzle round: balloons carrying random pictures fade in at the
// bottom centre, sway, follow short spline paths and rise through the host's physics world;
// a touch pops a balloon with a burst and a sound and fades its picture away.
// Host contract: the host is a physics scene whose gravity points up; it calls create, then
// startNormal, adds the layer at (0, 0) as "layerBallEnd" at z 101 and removes it when its end
// controls appear. Invariants: balloon i and picture i share tag i; both vectors only grow, so
// a popped balloon or picture stays valid until the layer is destroyed.
class BallEndGame : public engine::Layer {
public:
    // A plain layer, or nullptr when its initialisation fails.
    static BallEndGame* create();

    // Builds the walls, the floor and the balloons and schedules the per-frame step. Called once,
    // right after create.
    void startNormal();
    // Start a balloon's spline path: the left points (tags 1 to 3) or the right ones (11 to 13)
    // of "res/ballEndRoad.csb". A missing file or point leaves the balloon without a path.
    void leftBall(engine::Sprite* balloon);
    void rightBall(engine::Sprite* balloon);

    // Each picture follows its balloon.
    void update(float dt) override;

    std::string getDescription() const override { return "BallEndGame"; }

    BallEndGame();
    ~BallEndGame() override;

    // Read by tests and hosts: the balloons in creation order, the pictures (index i rides
    // balloon i), the burst of the last pop (null before the first) and the balloon count.
    const std::vector<engine::RefPtr<engine::Sprite>>& getBalloons() const { return balloons_; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getPictures() const { return _ballsDeal; }
    engine::ParticleSystem* getPopBurst() const { return popBurst_.get(); }
    int getBalloonCount() const { return randomNumBall; }

private:
    void buildBounds();
    void buildBalloon(int index);
    // Runs the path through the layout's children of `tags` on `balloon`.
    void followPath(engine::Sprite* balloon, const int (&tags)[3]);
    bool onBalloonTouched(engine::Touch* touch, engine::Event* event);
    void pop(engine::Sprite* balloon);

    // Number of balloons of this reward (12 to 14 on wide screens, 16 to 18 on squarer ones).
    int randomNumBall = 0;
    // Points; the floor is a flat box this high (so a segment at 0).
    int floorHeight_ = 0;
    // The 39 sprite-frame names a picture is drawn from.
    std::vector<std::string> pictureFrames_;
    // Retained pictures; index i rides balloon i.
    std::vector<engine::RefPtr<engine::Sprite>> _ballsDeal;
    // Retained balloons, in creation order.
    std::vector<engine::RefPtr<engine::Sprite>> balloons_;
    // Template of the listener each balloon carries a copy of (swallows touches).
    engine::RefPtr<engine::EventListenerTouchOneByOne> balloonListener_;
    // The plain nodes carrying the static wall and floor bodies.
    engine::RefPtr<engine::Node> wallNode_;
    engine::RefPtr<engine::Node> floorNode_;
    // The burst of the last pop; null before the first.
    engine::RefPtr<engine::ParticleSystem> popBurst_;
};
