#pragma once

#include "ride/LaneRideScene.h"

#include <string>
#include <vector>

// The road-vehicle ride: seven of 24 road vehicles drive one after another along two diagonal
// lanes with turning wheels: the eight down-left kinds from the top right to the bottom left
// (their pieces mirrored, except the police car's), all others from the top left to the bottom
// right, turned by 5 degrees and drawn over the first. The procession starts over once the
// seventh has parked. The round, buttons and end screen are DynamicPuzzlesScene's; this class
// is its table, landscape and lanes. Invariant: wheelFrames() is as long as the table's keys.
class Car : public LaneRideScene {
public:
    // Degrees, clockwise, of a down-right carrier and its piece.
    static constexpr float kDownRightTurn = 5;
    // Z order of a down-right carrier (down-left ones keep z 1).
    static constexpr int kDownRightZ = 2;
    // Seconds per wheel frame.
    static constexpr float kWheelFrameSeconds = 0.1f;

    // A zero-gravity physics scene holding a new Car; nullptr when it cannot be made.
    static engine::Scene* createScene();
    // The vehicles, the picture format and the round's values (seven of 24 a round).
    static const RideSceneData& sceneTable();
    // Per row: the number of wheel frames of the vehicle (2 for every key).
    static const std::vector<int>& wheelFrames();
    // True for the eight keys of the down-left lane; isMirrored for the seven of them whose piece
    // is shown mirrored.
    static bool isDownLeft(const std::string& key);
    static bool isMirrored(const std::string& key);

    Car();

    const LaneRun::Lane& getDownLeftLane() const { return downLeft_; }
    const LaneRun::Lane& getDownRightLane() const { return downRight_; }
    std::string getDescription() const override { return "Car"; }

protected:
    void startRun(size_t index, float delay) override;
    void buildScenery() override;
    void decorateCarrier(engine::Sprite* carrier, int index, size_t row) override;
    void decoratePiece(engine::Sprite* piece, int index, size_t row) override;

private:
    LaneRun::Lane downLeft_;
    LaneRun::Lane downRight_;
};
