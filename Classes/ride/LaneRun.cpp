#include "ride/LaneRun.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <utility>

using engine::Actions;
using engine::Vec2;

LaneRun::LaneRun(float w, std::string logFormat) : w_(w), logFormat_(std::move(logFormat)) {}

void LaneRun::start(engine::Node* carrier, float delay, const Lane& lane)
{
    if (!carrier) return;
    carrier->runAction(Actions::sequence(Actions::place(lane.start), Actions::delay(delay), logStep(delay),
                                         Actions::moveTo(kDriveSeconds, lane.end), parkSteps(carrier, delay)));
}

engine::Action* LaneRun::logStep(float delay) const
{
    const std::string format = logFormat_;
    return Actions::call([format, delay] { engine::log(format.c_str(), static_cast<double>(delay)); });
}

engine::Action* LaneRun::parkSteps(engine::Node* carrier, float delay)
{
    return Actions::sequence(Actions::delay(kParkPause), Actions::call([this, carrier, delay] {
                                 carrier->setPosition(-w_, 0);
                                 if (delay == kLastDelay) restart_ = true;
                             }));
}

bool LaneRun::takeRestart() { return std::exchange(restart_, false); }
