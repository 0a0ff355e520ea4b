#pragma once

#include "ride/LaneRideScene.h"

#include <string>

// The train ride: four of five trains cross a two-layer landscape one after another, three of
// the five kinds on a diagonal lane (turned by 10 degrees) and two on a horizontal lane, each
// with a blinking light; the procession starts over once the fourth train has parked. Every
// train's label shows the text of "Train_c4_T4". The round, buttons and end screen are
// DynamicPuzzlesScene's; this class is its table, landscape and lanes.
class Train : public LaneRideScene {
public:
    // The lanes, as the table's rows number them.
    enum LaneIndex { HORIZONTAL = 0, DIAGONAL = 1 };
    static constexpr int kLaneCount = 2;
    // Degrees, clockwise, of a train on the diagonal lane.
    static constexpr float kDiagonalTurn = 10;

    // A zero-gravity physics scene holding a new Train; nullptr when it cannot be made.
    static engine::Scene* createScene();
    // The trains with their lanes, the picture format and the round's values (four of five a
    // round).
    static const RideSceneData& sceneTable();

    Train();

    std::string getDescription() const override { return "Train"; }

protected:
    void buildScenery() override;
    void decorateCarrier(engine::Sprite* carrier, int index, size_t row) override;
    engine::Sprite* createPieceSprite(size_t row) const override;

private:
    void computeLanes(const engine::Size& upper);
};
