/*
 * Mixes trains, aircraft and road vehicles in one landscape, each travelling along the lane of its
 * kind. buildScenery lifts the layout's layers into the scene and derives the lanes from the base
 * layer's height, which must happen before carriers start their runs. decorateCarrier parks a
 * carrier off screen, and createKindVehicle finds its table row by picture path, adds the overlay
 * for its kind and starts its run. The table also decides how a piece looks and whether it is
 * mirrored.
 */
#include "ride/AllVehicle.h"

#include "ride/CarrierOverlay.h"

#include "app/GameUtils.h"
#include "app/SceneNames.h"

#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr const char* kLayout = "SpecialMode/BG/AllVehicle.csb";
constexpr const char* kLayoutName = "node";
constexpr const char* kPictureFormat = "SpecialMode/%s.png";
constexpr const char* kOverlayStem = "SpecialMode/%s";
// The layout's layers and the z orders they move to: base, middle, front.
constexpr const char* kBaseLayer = "all_bg_5";
constexpr const char* kMiddleLayer = "all_bg2_7";
constexpr const char* kFrontLayer = "all_bg1_6";
// Drawing order from back to front: base 0, right-road vehicles and aircraft 1, left-road vehicles
// 2, middle 5, trains 6, front 9, then the panel at 10 and pieces at 11. A new z value has to keep
// its place in this sequence.
constexpr int kBaseZ = 0;
constexpr int kMiddleZ = 5;
constexpr int kFrontZ = 9;
// Carrier z orders by kind; the others keep the round's z 1.
constexpr int kTrainZ = 6;
constexpr int kLeftRoadZ = 2;
// Overlay tag, z orders (the wheels turn behind the picture) and seconds per frame.
constexpr int kOverlayTag = 1;
constexpr int kOverlayZ = 1;
constexpr int kWheelZ = -1;
constexpr float kRotorFrameSeconds = 0.05f;
constexpr float kWheelFrameSeconds = 0.1f;
// The over-panel box: this many unscaled piece sizes from the piece's centre.
constexpr float kPanelReach = 6;
// Frames of every road vehicle's wheels.
constexpr int kWheels = 2;
constexpr bool kMirrored = true;

// A vehicle whose picture is "<folder><picture key>"; `pieceKey` is its picture key when it
// differs from its name key.
RideVehicle vehicle(const char* key, const char* folder, AllVehicle::LaneIndex lane, int frames = 0,
                    bool mirrored = false, const char* pieceKey = "")
{
    RideVehicle row(key, lane);
    // Must be set before the next line, because pieceKey() is what builds the picture path.
    row.piece = pieceKey;
    row.picture = std::string(folder) + row.pieceKey();
    row.frames = frames;
    row.mirrored = mirrored;
    return row;
}

RideVehicle train(const char* key, const char* pieceKey = "")
{
    return vehicle(key, "TRAIN/", AllVehicle::RAIL, 0, false, pieceKey);
}

RideVehicle aircraft(const char* key, int rotorFrames = 0) { return vehicle(key, "AP/", AllVehicle::SKY, rotorFrames); }

RideVehicle road(const char* key, AllVehicle::LaneIndex lane, bool mirrored = false)
{
    return vehicle(key, "CAR/", lane, kWheels, mirrored);
}

} // namespace

engine::Scene* AllVehicle::createScene() { return createRideScene<AllVehicle>(); }

const RideSceneData& AllVehicle::sceneTable()
{
    static const RideSceneData table = [] {
        RideSceneData data;
        data.sceneName = SceneNames::kAllVehicle;
        // The two trains share a name key and differ only in their picture, so a search by key
        // could not tell them apart. The pictures must stay unique, because createKindVehicle
        // takes the first row whose path matches. The last row is the one right-road vehicle that
        // is not mirrored, so its piece keeps its original direction.
        data.vehicles = {train("Train_c3_T3"),
                         train("Train_c3_T3", "Train_6"),
                         aircraft("Airplane_c_A1"),
                         aircraft("Airplane_c2_A2"),
                         aircraft("Airplane_c4_A4"),
                         aircraft("FierceJetFighter_c_A6"),
                         aircraft("FighterJet_A7"),
                         aircraft("PlaneBoeing_c_A13"),
                         aircraft("TwinEngineAircraft_c_A15"),
                         aircraft("Airplane_c3_A3", 3),
                         aircraft("Helicopter_c2_A10", 3),
                         aircraft("Helicopter_c_A9", 2),
                         aircraft("Helicopter_c3_A11", 2),
                         road("Bus_c_C2", LEFT_ROAD),
                         road("Car_c_C4", LEFT_ROAD),
                         road("FireTruck_c_C10", LEFT_ROAD),
                         road("PetroleumTankTruck_c_C17", LEFT_ROAD),
                         road("TowTruck_c_CT17", LEFT_ROAD),
                         road("Truck_c2_C24", LEFT_ROAD),
                         road("Van_c_C25", LEFT_ROAD),
                         road("VintageCars_c_C26", LEFT_ROAD),
                         road("Convertible_c_C7", RIGHT_ROAD, kMirrored),
                         road("DriftingCar_c2_C9", RIGHT_ROAD, kMirrored),
                         road("FireTruck_c2_C11", RIGHT_ROAD, kMirrored),
                         road("pickuptruck", RIGHT_ROAD, kMirrored),
                         road("Taxi_c_C21", RIGHT_ROAD, kMirrored),
                         road("PoliceCar_c_C18", RIGHT_ROAD)};
        data.pictureFormat = kPictureFormat;
        data.laneCount = kLaneCount;
        data.vehiclesPerRound = 7;
        data.pieceZ = 11;
        data.panelZ = 10;
        return data;
    }();
    return table;
}

AllVehicle::AllVehicle() : LaneRideScene(sceneTable(), "TIME: %f") {}

// --- landscape and lanes --------------------------------------------------------------------------

void AllVehicle::buildScenery()
{
    runs_.setWidth(w);
    engine::Node* layout = engine::LayoutReader::load(kLayout);
    engine::Node* base = nullptr;
    if (layout) {
        layout->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The layout is placed before its layers are moved out, because moveIntoScene takes their
        // world positions from it.
        layout->setPosition(w / 2, h / 2);
        addChild(layout, kBaseZ, kLayoutName);
        // Children of the layout would all be drawn at the layout's own z order. As direct
        // children of the scene they can have carriers between them, such as a train behind the
        // front layer but before the middle one.
        base = moveIntoScene(layout, kBaseLayer, kBaseZ);
        moveIntoScene(layout, kMiddleLayer, kMiddleZ);
        moveIntoScene(layout, kFrontLayer, kFrontZ);
    }
    engine::log("________________________________IP6");
    // Read after the move, so the height is in scene coordinates. Without the base layer the lanes
    // are built from 0: the rail and both road ends fall to y = 0 and the sky lane to 400.
    computeLanes(base ? base->getPositionY() : 0);
}

engine::Node* AllVehicle::moveIntoScene(engine::Node* layout, const char* name, int z)
{
    // Holds a reference across removeFromParent, which could otherwise release the node before
    // addChild takes it over. After that the scene owns the node, and the returned pointer is only
    // borrowed.
    engine::RefPtr<engine::Node> child(layout->getChildByName(name));
    if (!child || !child->getParent()) {
        engine::log("AllVehicle: the landscape has no %s", name);
        return nullptr;
    }
    // Taken while the node still has its parent, since the conversion needs it. The result is then
    // used as a position in this scene, which keeps the layer in place as long as the scene itself
    // sits unscaled at the origin.
    const Vec2 world = child->getParent()->convertToWorldSpace(child->getPosition());
    child->removeFromParent();
    addChild(child.get(), z, name);
    child->setPosition(world);
    return child.get();
}

// Each lane is a start and an end point. With y = 400 and w = 900, the rail runs level at 404 from
// x = -100 to 1100 and the sky level at 800 from -150 to 1050. The left road descends from (-150,
// 750) to (900, 360), and the right road from (1010, 750) to (300, 240), ending inside the screen.
// Starts lie beyond the screen's side edges so that vehicles do not pop into view.
void AllVehicle::computeLanes(float baseY)
{
    const double y = baseY;
    const auto f = [](double value) { return static_cast<float>(value); };
    lanes_[RAIL] = {Vec2(-100, f(1.01 * y)), Vec2(w + 200, f(1.01 * y))};
    lanes_[SKY] = {Vec2(-150, f(y + 400)), Vec2(w + 150, f(y + 400))};
    lanes_[LEFT_ROAD] = {Vec2(-150, f(y + 350)), Vec2(w, f(0.9 * y))};
    lanes_[RIGHT_ROAD] = {Vec2(w + 110, f(y + 350)), Vec2(f(w / 3.0), f(0.6 * y))};
}

// --- carriers and pieces --------------------------------------------------------------------------

void AllVehicle::decorateCarrier(engine::Sprite* carrier, int index, size_t row)
{
    // Parked two screen widths to the left, out of sight until its run begins. The delay depends
    // on the carrier's place in the round and not on its table row.
    carrier->setPosition(-2 * w, 0);
    createKindVehicle(carrier, table().vehicles[row].pictureStem(), LaneRun::startDelay(static_cast<size_t>(index)));
}

void AllVehicle::createKindVehicle(engine::Sprite* carrier, const std::string& picturePath, float delay)
{
    const std::vector<RideVehicle>& vehicles = table().vehicles;
    const auto found = std::find_if(vehicles.begin(), vehicles.end(),
                                    [&](const RideVehicle& vehicle) { return vehicle.pictureStem() == picturePath; });
    // An unknown path leaves the carrier parked: it gets no overlay and no run.
    if (!carrier || found == vehicles.end()) return;
    const std::string stem = GameUtils::fill(kOverlayStem, picturePath);
    engine::Sprite* overlay = nullptr;
    int overlayZ = kOverlayZ;
    switch (found->lane) {
    case RAIL:
        // A train has a single overlay picture that blinks, so its frame count of 0 in the table
        // is not used here.
        overlay = CarrierOverlay::blinking(CarrierOverlay::file(stem, 0));
        carrier->setLocalZOrder(kTrainZ);
        break;
    case SKY:
        overlay = CarrierOverlay::animated(CarrierOverlay::frameFiles(stem, found->frames), CarrierOverlay::kFrameCut,
                                           kRotorFrameSeconds);
        break;
    case LEFT_ROAD:
    case RIGHT_ROAD:
        overlay = CarrierOverlay::animated(CarrierOverlay::frameFiles(stem, found->frames), CarrierOverlay::kFrameCut,
                                           kWheelFrameSeconds);
        // A negative z puts the wheels behind the carrier's own picture; the other kinds draw
        // their overlay in front.
        overlayZ = kWheelZ;
        if (found->lane == LEFT_ROAD) carrier->setLocalZOrder(kLeftRoadZ);
        break;
    }
    // A missing overlay is not an error: the vehicle still sets off without it.
    if (overlay) {
        overlay->setPosition(pictureOffset());
        carrier->addChild(overlay, overlayZ, kOverlayTag);
    }
    // The distance from the start of the table is the row number, which is not the carrier's place
    // in the round.
    startRun(carrier, delay, static_cast<size_t>(found - vehicles.begin()));
}

engine::Sprite* AllVehicle::createPieceSprite(size_t row) const
{
    // A train's piece is its ride picture.
    if (table().vehicles[row].lane == RAIL) return createPicture(row);
    return DynamicPuzzlesScene::createPieceSprite(row);
}

void AllVehicle::decoratePiece(engine::Sprite* piece, int, size_t row)
{
    // Only the piece is flipped here; the carrier's ride picture is left alone.
    if (!table().vehicles[row].mirrored) return;
    engine::log("FLIP: %s", piece->getName().c_str());
    mirrorPiece(piece);
}

// --- motion and the panel -------------------------------------------------------------------------

bool AllVehicle::pieceOverPanel(const engine::Node* piece, const engine::Node* panel) const
{
    return nodeIntersectsNode(piece, panel);
}

bool AllVehicle::nodeIntersectsNode(const engine::Node* piece, const engine::Node* panel) const
{
    if (!piece || !panel || !piece->getParent() || !panel->getParent()) return false;
    // The piece and the panel may have different parents, so the piece's position goes through
    // world space into the space of the panel's parent, the one in which getBoundingBox is given.
    const Vec2 world = piece->getParent()->convertToWorldSpace(piece->getPosition());
    const Vec2 origin = panel->getParent()->convertToNodeSpace(world);
    const engine::Size& size = piece->getContentSize();
    // The box starts at the piece's position and extends right and up only. A piece of 50 by 40 at
    // (300, 200) reaches from x = 300 to 600 and from y = 200 to 440, so a panel to the right is
    // met well before the piece touches it, while one to the left is met only once the piece's
    // position reaches its right edge. The content size ignores scaling, so shrinking a piece does
    // not shorten the reach.
    const engine::Rect reach(origin, engine::Size(kPanelReach * size.width, kPanelReach * size.height));
    return reach.intersectsRect(panel->getBoundingBox());
}
