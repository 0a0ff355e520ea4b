#pragma once

#include "engine/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Action;
class Node;
class Sprite;
} // namespace engine

// The timed runs of the lane rides: a run sets the carrier at its lane's start, waits the
// carrier's start delay, logs the delay, drives in a straight line to the lane's end in 8 s,
// waits 0.01 s and parks the carrier off screen at (-w, 0). The run of the last start delay
// raises the restart flag, which the scene takes on its next frame to start every run again.
// Everything runs in the engine's scaled time. Carrier i's start delay is 1 + 2 i seconds.
class LaneRun {
public:
    // One lane: where a run starts and ends, scene points.
    struct Lane {
        engine::Vec2 start;
        engine::Vec2 end;
    };

    // Seconds of the drive along a lane, and of the pause before parking.
    static constexpr float kDriveSeconds = 8;
    static constexpr float kParkPause = 0.01f;
    // The start delay, seconds, of the run that raises the restart flag with seven carriers.
    static constexpr float kLastDelay = 13;

    // w: the visible width; logFormat: the printf line logged with the delay ("xe: %f");
    // lastDelay: the start delay, seconds, of the run whose park raises the restart flag.
    LaneRun(float w, std::string logFormat, float lastDelay = kLastDelay);

    // Sets the visible width, points, once the scene knows it.
    void setWidth(float w) { w_ = w; }

    // The start delay of carrier number `index`, seconds: 1, 3, 5, ...
    static float startDelay(size_t index);

    // Starts one straight run of `carrier` on `lane` after `delay` seconds.
    void start(engine::Node* carrier, float delay, const Lane& lane);
    // The closing steps every run ends with: the pause, the park, then `onPark` (may be empty),
    // then the restart flag when `delay` is the last delay.
    engine::Action* parkSteps(engine::Node* carrier, float delay, std::function<void()> onPark = {});
    // The log step of a run.
    engine::Action* logStep(float delay) const;
    // True once after the last run has parked; clears the flag.
    bool takeRestart();
    // Once a frame: when the restart flag is up, clears it and calls startRun(i, carrier i's
    // start delay) for every carrier index i in creation order.
    void restartIfDue(const std::vector<engine::Sprite*>& carriers, const std::function<void(size_t, float)>& startRun);

private:
    // Visible width, points.
    float w_;
    std::string logFormat_;
    float lastDelay_;
    // Raised by the run of lastDelay_ when it parks; cleared by takeRestart.
    bool restart_ = false;
};
