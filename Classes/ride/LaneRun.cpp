/*
 * Builds each run as one action sequence and uses a flag to begin the next round. Parking the run
 * with the last delay only raises the flag; the restart itself waits for the next restartIfDue
 * call.
 */
#include "ride/LaneRun.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <utility>

using engine::Actions;
using engine::Vec2;

LaneRun::LaneRun(float w, std::string logFormat, float lastDelay)
    : w_(w), logFormat_(std::move(logFormat)), lastDelay_(lastDelay)
{
}

float LaneRun::startDelay(size_t index) { return 1 + 2 * static_cast<float>(index); }

void LaneRun::start(engine::Node* carrier, float delay, const Lane& lane)
{
    if (!carrier) return;
    carrier->runAction(Actions::sequence(Actions::place(lane.start), Actions::delay(delay), logStep(delay),
                                         Actions::moveTo(kDriveSeconds, lane.end), parkSteps(carrier, delay)));
}

engine::Action* LaneRun::logStep(float delay) const
{
    // The lambda gets its own copy of the format, so logging needs nothing from this object.
    const std::string format = logFormat_;
    return Actions::call([format, delay] { engine::log(format.c_str(), static_cast<double>(delay)); });
}

engine::Action* LaneRun::parkSteps(engine::Node* carrier, float delay, std::function<void()> onPark)
{
    return Actions::sequence(Actions::delay(kParkPause),
                             Actions::call([this, carrier, delay, onPark = std::move(onPark)] {
                                 // The callback holds this object and the carrier, so both must
                                 // outlive the sequence.
                                 carrier->setPosition(-w_, 0);
                                 if (onPark) onPark();
                                 // Exact float comparison works because startDelay yields small
                                 // whole numbers: index 3 gives 1 + 2 * 3 = 7.
                                 if (delay == lastDelay_) restart_ = true;
                             }));
}

bool LaneRun::takeRestart() { return std::exchange(restart_, false); }

void LaneRun::restartIfDue(const std::vector<engine::Sprite*>& carriers,
                           const std::function<void(size_t, float)>& startRun)
{
    if (!takeRestart()) return;
    for (size_t i = 0; i < carriers.size(); ++i) startRun(i, startDelay(i));
}
