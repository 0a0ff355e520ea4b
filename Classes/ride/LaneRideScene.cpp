/*
 * Turns a carrier's table row into a lane and hands the timed run to the shared runner. First runs
 * and restarts both pass through startRun, and the frame step asks the runner whether a new round
 * of runs is due.
 */
#include "ride/LaneRideScene.h"

#include "engine/Sprite.h"

// The runner's width stays 0 until the scene sets it, which must happen before a carrier parks.
LaneRideScene::LaneRideScene(const RideSceneData& data, const std::string& logFormat, float lastDelay)
    : DynamicPuzzlesScene(data), runs_(0, logFormat, lastDelay), lanes_(static_cast<size_t>(data.laneCount))
{
}

void LaneRideScene::controlSpeed(engine::Sprite* carrier, float delay, const engine::Vec2& start, const engine::Vec2&,
                                 const engine::Vec2& end)
{
    runs_.start(carrier, delay, {start, end});
}

void LaneRideScene::startRun(engine::Sprite* carrier, float delay, size_t row)
{
    runOnLane(carrier, delay, table().vehicles[row].lane);
}

void LaneRideScene::runOnLane(engine::Sprite* carrier, float delay, int lane)
{
    const LaneRun::Lane& points = lanes_[static_cast<size_t>(lane)];
    controlSpeed(carrier, delay, points.start, points.start, points.end);
}

void LaneRideScene::stepMotion(float)
{
    // A carrier's tag is its number in the round, so it finds its row among the rows drawn.
    runs_.restartIfDue(getCarriers(), [this](size_t index, float delay) {
        engine::Sprite* carrier = getCarriers()[index];
        startRun(carrier, delay, static_cast<size_t>(getUsedRows()[static_cast<size_t>(carrier->getTag())]));
    });
}
