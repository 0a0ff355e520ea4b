#include "ride/LaneRideScene.h"

#include "engine/Sprite.h"

LaneRideScene::LaneRideScene(const RideSceneData& data, const std::string& logFormat, float lastDelay)
    : DynamicPuzzlesScene(data), runs_(0, logFormat, lastDelay)
{
}

void LaneRideScene::controlSpeed(engine::Sprite* carrier, float delay, const engine::Vec2& start, const engine::Vec2&,
                                 const engine::Vec2& end)
{
    runs_.start(carrier, delay, {start, end});
}

void LaneRideScene::stepMotion(float)
{
    runs_.restartIfDue(getCarriers(), [this](size_t index, float delay) { startRun(index, delay); });
}
