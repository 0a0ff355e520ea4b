#pragma once

#include "ride/LaneRideScene.h"

#include <string>

// The road-vehicle ride: seven of 24 road vehicles drive one after another along two diagonal
// lanes with turning wheels: the eight down-left kinds from the top right to the bottom left
// (their pieces mirrored, except the police car's), all others from the top left to the bottom
// right, turned by 5 degrees and drawn over the first. The procession starts over once the
// seventh has parked. The round, buttons and end screen are DynamicPuzzlesScene's; this class
// is its table, landscape and lanes.
class Car : public LaneRideScene {
public:
    // The lanes, as the table's rows number them.
    enum LaneIndex { DOWN_LEFT = 0, DOWN_RIGHT = 1 };
    static constexpr int kLaneCount = 2;
    // Degrees, clockwise, of a down-right carrier and its piece.
    static constexpr float kDownRightTurn = 5;
    // Z order of a down-right carrier (down-left ones keep z 1).
    static constexpr int kDownRightZ = 2;
    // Wheel frames of a vehicle that wears turning wheels (every row), and seconds per frame.
    static constexpr int kWheelFrames = 2;
    static constexpr float kWheelFrameSeconds = 0.1f;

    // A zero-gravity physics scene holding a new Car; nullptr when it cannot be made.
    static engine::Scene* createScene();
    // The vehicles with their lanes, wheels and mirroring, the picture format and the round's
    // values (seven of 24 a round).
    static const RideSceneData& sceneTable();

    Car();

    std::string getDescription() const override { return "Car"; }

protected:
    void buildScenery() override;
    void decorateCarrier(engine::Sprite* carrier, int index, size_t row) override;
    void decoratePiece(engine::Sprite* piece, int index, size_t row) override;
};
