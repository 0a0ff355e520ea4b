#pragma once

#include "ride/LaneRideScene.h"

#include <string>

// The construction-vehicle ride: seven of fifteen construction vehicles cross a building site
// one after another, each with a blinking light. The seven rising kinds wait behind the hill,
// rise 60 points and drive down the diagonal lane in front of it; the others drive straight
// across on the horizontal lane. The procession starts over once the seventh has parked. The
// round, buttons and end screen are DynamicPuzzlesScene's; this class is its table, landscape
// and lanes.
class CTT : public LaneRideScene {
public:
    // The lanes, as the table's rows number them: the straight one and the one of the rising
    // kinds.
    enum LaneIndex { HORIZONTAL = 0, DIAGONAL = 1 };
    static constexpr int kLaneCount = 2;
    // Z orders of a carrier behind and in front of the hill (z 1).
    static constexpr int kBehindHillZ = 0;
    static constexpr int kFrontZ = 2;
    // Points and seconds of the rise from behind the hill.
    static constexpr float kRise = 60;
    static constexpr float kRiseSeconds = 2;

    // A zero-gravity physics scene holding a new CTT; nullptr when it cannot be made.
    static engine::Scene* createScene();
    // The vehicles with their lanes, the picture format and the round's values (seven of
    // fifteen a round).
    static const RideSceneData& sceneTable();

    CTT();

    // Starts one rising run: wait `delay` where it stands, rise from `start`, drive to `end`.
    void controlAction(engine::Sprite* carrier, float delay, const engine::Vec2& start, const engine::Vec2& end);

    std::string getDescription() const override { return "CTT"; }

protected:
    // A run on the diagonal lane is a rising run.
    void runOnLane(engine::Sprite* carrier, float delay, int lane) override;
    void buildScenery() override;
    void buildOverPanel() override;
    void decorateCarrier(engine::Sprite* carrier, int index, size_t row) override;

private:
    // The hill picture's content size; zero when it is missing.
    engine::Size hill_;
};
