#pragma once

#include "ride/DynamicPuzzlesScene.h"
#include "ride/LaneRun.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// Base of the ride scenes whose carriers drive timed runs along lanes (road, mixed, train,
// construction): it holds the scene's lanes and the runs, chooses each carrier's lane from its
// table row, and once a frame starts every run again when the last one has parked. Each scene
// sets its lanes' points when it builds its landscape and numbers them as its rows do.
// Invariant: lanes_ holds the table's laneCount lanes, so every row's lane indexes it.
class LaneRideScene : public DynamicPuzzlesScene {
public:
    // Starts one run of `carrier` after `delay` seconds from `start` to `end`; `middle` is not
    // read.
    void controlSpeed(engine::Sprite* carrier, float delay, const engine::Vec2& start, const engine::Vec2& middle,
                      const engine::Vec2& end);

    // The lanes, by the scene's lane numbers.
    const std::vector<LaneRun::Lane>& getLanes() const { return lanes_; }

protected:
    // logFormat: the line logged with each run's delay; lastDelay: the start delay, seconds, of
    // the run whose park restarts them all.
    LaneRideScene(const RideSceneData& data, const std::string& logFormat, float lastDelay = LaneRun::kLastDelay);

    void stepMotion(float dt) override;
    // Starts a run of `carrier` after `delay` seconds on the lane of table row `row`: the one
    // place a carrier's lane is chosen, for its first run and for every restart.
    void startRun(engine::Sprite* carrier, float delay, size_t row);
    // One run of `carrier` on lane number `lane`: a straight run, unless the scene drives that
    // lane its own way.
    virtual void runOnLane(engine::Sprite* carrier, float delay, int lane);

    // The runs; their visible width is set when the scene builds its landscape (w is known then).
    LaneRun runs_;
    // The lanes' points, set when the scene builds its landscape.
    std::vector<LaneRun::Lane> lanes_;
};
