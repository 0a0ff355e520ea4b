#pragma once

#include "ride/DynamicPuzzlesScene.h"
#include "ride/LaneRun.h"

#include <string>

namespace engine {
class Sprite;
}

// Base of the ride scenes whose carriers drive timed runs along lanes (road, mixed, train,
// construction): it holds the runs and, once a frame, starts every run again when the last one
// has parked. Each scene says which lane a carrier takes (startRun).
class LaneRideScene : public DynamicPuzzlesScene {
public:
    // Starts one run of `carrier` after `delay` seconds from `start` to `end`; `middle` is not
    // read.
    void controlSpeed(engine::Sprite* carrier, float delay, const engine::Vec2& start, const engine::Vec2& middle,
                      const engine::Vec2& end);

protected:
    // logFormat: the line logged with each run's delay; lastDelay: the start delay, seconds, of
    // the run whose park restarts them all.
    LaneRideScene(const RideSceneData& data, const std::string& logFormat, float lastDelay = LaneRun::kLastDelay);

    void stepMotion(float dt) override;
    // Starts the run of carrier `index` again after `delay` seconds, on its own lane.
    virtual void startRun(size_t index, float delay) = 0;

    // The runs; their visible width is set when the scene builds its landscape (w is known then).
    LaneRun runs_;
};
