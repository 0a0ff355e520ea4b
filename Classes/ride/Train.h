#pragma once

#include "ride/DynamicPuzzlesScene.h"
#include "ride/LaneRun.h"

#include <string>

// The train ride: four of five trains cross a two-layer landscape one after another, three of
// the five kinds on a diagonal lane (turned by 10 degrees) and two on a horizontal lane, each
// with a blinking light; the procession starts over once the fourth train has parked. Every
// train's label shows the text of "Train_c4_T4". The round, buttons and end screen are
// DynamicPuzzlesScene's; this class is its table, landscape and lanes.
class Train : public DynamicPuzzlesScene {
public:
    // Degrees, clockwise, of a train on the diagonal lane.
    static constexpr float kDiagonalTurn = 10;

    // A zero-gravity physics scene holding a new Train; nullptr when it cannot be made.
    static engine::Scene* createScene();
    // The trains, the picture format and the round's values (four of five a round).
    static const RideSceneData& sceneTable();
    // True for the keys that take the diagonal lane.
    static bool isDiagonal(const std::string& key);

    Train();

    // Starts one run of `carrier` after `delay` seconds from `start` to `end`; `middle` is not
    // read.
    void controlSpeed(engine::Sprite* carrier, float delay, const engine::Vec2& start, const engine::Vec2& middle,
                      const engine::Vec2& end);

    const LaneRun::Lane& getHorizontalLane() const { return horizontal_; }
    const LaneRun::Lane& getDiagonalLane() const { return diagonal_; }
    std::string getDescription() const override { return "Train"; }

protected:
    void buildScenery() override;
    void decorateCarrier(engine::Sprite* carrier, int index, size_t row) override;
    engine::Sprite* createPieceSprite(size_t row) const override;
    void stepMotion(float dt) override;

private:
    void computeLanes(const engine::Size& upper);
    void startRun(engine::Sprite* carrier, float delay);

    LaneRun::Lane horizontal_;
    LaneRun::Lane diagonal_;
    // Made with the landscape, when the visible width is known; the fourth train's run (7 s
    // delay) raises the restart.
    LaneRun runs_{0, "xe: %f", 7};
};
