#pragma once

#include "ride/LaneRideScene.h"

#include <array>
#include <string>
#include <vector>

// The mixed ride: seven of 27 vehicles (two trains, eleven aircraft, fourteen road vehicles)
// cross a layered landscape one after another, each on the lane of its kind (the rail, the sky,
// the left and the right road), and the procession starts over once the seventh has parked.
// Where the round has one name list this scene has three parallel ones: picture keys (piece
// frames), name keys (node names, labels, sounds) and picture paths (ride pictures, kinds, train
// pieces). Row 1 is a train with pictures of its own that is named and heard as "Train_c3_T3".
// Invariant: kinds() is as long as the table's keys, row by row.
class AllVehicle : public LaneRideScene {
public:
    // What a vehicle wears and where it rides.
    enum class Kind {
        // Rail, blinking light, carrier at z 6.
        TRAIN,
        // Sky, nothing added.
        PLANE,
        // Sky, a rotor of three or of two frames.
        ROTOR3,
        ROTOR2,
        // Left road, wheels behind the picture, carrier at z 2.
        LEFT_ROAD,
        // Right road, wheels behind the picture.
        RIGHT_ROAD,
    };
    enum LaneIndex { RAIL = 0, SKY = 1, LEFT_ROAD = 2, RIGHT_ROAD = 3 };

    // A zero-gravity physics scene holding a new AllVehicle; nullptr when it cannot be made.
    static engine::Scene* createScene();
    // The three lists, the picture format and the round's values (seven of 27 a round).
    static const RideSceneData& sceneTable();
    // Per row: the vehicle's kind.
    static const std::vector<Kind>& kinds();
    // The lane a kind rides.
    static LaneIndex laneOf(Kind kind);
    // True for the name keys whose pieces are shown mirrored.
    static bool isMirrored(const std::string& nameKey);

    AllVehicle();

    // Adds the overlay of the kind of `picturePath` to `carrier`, sets its drawing order and
    // starts its first run after `delay` seconds; a path outside the table gets nothing.
    void createKindVehicle(engine::Sprite* carrier, const std::string& picturePath, float delay);
    // True while the dragged `piece` counts as over the waiting `panel`: a box from the piece's
    // centre, six times its unscaled size to the right and upwards, meets the panel's box.
    bool nodeIntersectsNode(const engine::Node* piece, const engine::Node* panel) const;

    const std::array<LaneRun::Lane, 4>& getLanes() const { return lanes_; }
    std::string getDescription() const override { return "AllVehicle"; }

protected:
    void startRun(size_t index, float delay) override;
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

    // Rail, sky, left road, right road.
    std::array<LaneRun::Lane, 4> lanes_{};
};
