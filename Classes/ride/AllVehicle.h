#pragma once

#include "ride/LaneRideScene.h"

#include <string>

// The mixed ride: seven of 27 vehicles (two trains, eleven aircraft, fourteen road vehicles)
// cross a layered landscape one after another, each on the lane of its kind (the rail, the sky,
// the left and the right road), and the procession starts over once the seventh has parked.
// A row's picture is its path under "SpecialMode/" (the folder of its kind, then its picture
// key), and what its carrier wears follows from its lane: trains a blinking light, aircraft a
// rotor when they have frames, road vehicles wheels behind the picture. Row 1 is a train with
// pictures of its own (piece key "Train_6") that is named and heard as "Train_c3_T3".
class AllVehicle : public LaneRideScene {
public:
    // The lanes, as the table's rows number them.
    enum LaneIndex { RAIL = 0, SKY = 1, LEFT_ROAD = 2, RIGHT_ROAD = 3 };
    static constexpr int kLaneCount = 4;

    // A zero-gravity physics scene holding a new AllVehicle; nullptr when it cannot be made.
    static engine::Scene* createScene();
    // The vehicles with their pictures, lanes, frames and mirroring, the picture format and the
    // round's values (seven of 27 a round).
    static const RideSceneData& sceneTable();

    AllVehicle();

    // Adds the overlay of the row of `picturePath` to `carrier`, sets its drawing order and
    // starts its first run after `delay` seconds; a path outside the table gets nothing.
    void createKindVehicle(engine::Sprite* carrier, const std::string& picturePath, float delay);
    // True while the dragged `piece` counts as over the waiting `panel`: a box from the piece's
    // centre, six times its unscaled size to the right and upwards, meets the panel's box.
    bool nodeIntersectsNode(const engine::Node* piece, const engine::Node* panel) const;

    std::string getDescription() const override { return "AllVehicle"; }

protected:
    void buildScenery() override;
    void decorateCarrier(engine::Sprite* carrier, int index, size_t row) override;
    engine::Sprite* createPieceSprite(size_t row) const override;
    void decoratePiece(engine::Sprite* piece, int index, size_t row) override;
    bool pieceOverPanel(const engine::Node* piece, const engine::Node* panel) const override;

private:
    // Moves the layout child `name` into the scene at `z`, keeping its world position; the
    // moved node, or nullptr (logged) when the layout lacks it.
    engine::Node* moveIntoScene(engine::Node* layout, const char* name, int z);
    void computeLanes(float baseY);
};
