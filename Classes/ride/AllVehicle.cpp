#include "ride/AllVehicle.h"

#include "ride/CarrierOverlay.h"

#include "app/GameUtils.h"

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

const std::vector<std::string> kMirroredKeys = {"Convertible_c_C7", "DriftingCar_c2_C9", "FireTruck_c2_C11",
                                                "pickuptruck", "Taxi_c_C21"};
// Picture keys whose pieces are the ride picture itself.
const std::vector<std::string> kPicturePieces = {"Train_c3_T3", "Train_6"};

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

engine::Scene* AllVehicle::createScene() { return createRideScene<AllVehicle>(); }

const RideSceneData& AllVehicle::sceneTable()
{
    static const RideSceneData table = [] {
        RideSceneData data;
        data.sceneName = "AllVehicle";
        data.pieceKeys = {"Train_c3_T3",
                          "Train_6",
                          "Airplane_c_A1",
                          "Airplane_c2_A2",
                          "Airplane_c4_A4",
                          "FierceJetFighter_c_A6",
                          "FighterJet_A7",
                          "PlaneBoeing_c_A13",
                          "TwinEngineAircraft_c_A15",
                          "Airplane_c3_A3",
                          "Helicopter_c2_A10",
                          "Helicopter_c_A9",
                          "Helicopter_c3_A11",
                          "Bus_c_C2",
                          "Car_c_C4",
                          "FireTruck_c_C10",
                          "PetroleumTankTruck_c_C17",
                          "TowTruck_c_CT17",
                          "Truck_c2_C24",
                          "Van_c_C25",
                          "VintageCars_c_C26",
                          "Convertible_c_C7",
                          "DriftingCar_c2_C9",
                          "FireTruck_c2_C11",
                          "pickuptruck",
                          "Taxi_c_C21",
                          "PoliceCar_c_C18"};
        data.keys = data.pieceKeys;
        data.keys[1] = "Train_c3_T3";
        const std::vector<std::string> folders = {"TRAIN/", "TRAIN/", "AP/", "AP/", "AP/", "AP/", "AP/",
                                                  "AP/",    "AP/",    "AP/", "AP/", "AP/", "AP/"};
        for (size_t row = 0; row < data.pieceKeys.size(); ++row)
            data.pictureStems.push_back((row < folders.size() ? folders[row] : "CAR/") + data.pieceKeys[row]);
        data.pictureFormat = kPictureFormat;
        data.vehiclesPerRound = 7;
        data.pieceZ = 11;
        data.panelZ = 10;
        return data;
    }();
    return table;
}

const std::vector<AllVehicle::Kind>& AllVehicle::kinds()
{
    static const std::vector<Kind> list = [] {
        std::vector<Kind> kinds(2, Kind::TRAIN);
        kinds.insert(kinds.end(), 7, Kind::PLANE);
        kinds.insert(kinds.end(), 2, Kind::ROTOR3);
        kinds.insert(kinds.end(), 2, Kind::ROTOR2);
        kinds.insert(kinds.end(), 8, Kind::LEFT_ROAD);
        kinds.insert(kinds.end(), 6, Kind::RIGHT_ROAD);
        return kinds;
    }();
    return list;
}

AllVehicle::LaneIndex AllVehicle::laneOf(Kind kind)
{
    switch (kind) {
    case Kind::TRAIN: return RAIL;
    case Kind::LEFT_ROAD: return LEFT_ROAD;
    case Kind::RIGHT_ROAD: return RIGHT_ROAD;
    case Kind::PLANE:
    case Kind::ROTOR3:
    case Kind::ROTOR2: break;
    }
    return SKY;
}

bool AllVehicle::isMirrored(const std::string& nameKey) { return contains(kMirroredKeys, nameKey); }

AllVehicle::AllVehicle() : LaneRideScene(sceneTable(), "TIME: %f") {}

// --- landscape and lanes --------------------------------------------------------------------------

void AllVehicle::buildScenery()
{
    runs_.setWidth(w);
    engine::Node* layout = engine::LayoutReader::load(kLayout);
    engine::Node* base = nullptr;
    if (layout) {
        layout->setAnchorPoint(Vec2(0.5f, 0.5f));
        layout->setPosition(w / 2, h / 2);
        addChild(layout, kBaseZ, kLayoutName);
        base = moveIntoScene(layout, kBaseLayer, kBaseZ);
        moveIntoScene(layout, kMiddleLayer, kMiddleZ);
        moveIntoScene(layout, kFrontLayer, kFrontZ);
    }
    engine::log("________________________________IP6");
    computeLanes(base ? base->getPositionY() : 0);
}

engine::Node* AllVehicle::moveIntoScene(engine::Node* layout, const char* name, int z)
{
    engine::RefPtr<engine::Node> child(layout->getChildByName(name));
    if (!child || !child->getParent()) {
        engine::log("AllVehicle: the landscape has no %s", name);
        return nullptr;
    }
    const Vec2 world = child->getParent()->convertToWorldSpace(child->getPosition());
    child->removeFromParent();
    addChild(child.get(), z, name);
    child->setPosition(world);
    return child.get();
}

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
    carrier->setPosition(-2 * w, 0);
    createKindVehicle(carrier, table().pictureStem(row), LaneRun::startDelay(static_cast<size_t>(index)));
}

void AllVehicle::createKindVehicle(engine::Sprite* carrier, const std::string& picturePath, float delay)
{
    const std::vector<std::string>& paths = table().pictureStems;
    const auto found = std::find(paths.begin(), paths.end(), picturePath);
    if (!carrier || found == paths.end()) return;
    const Kind kind = kinds()[static_cast<size_t>(found - paths.begin())];
    const std::string stem = GameUtils::fill(kOverlayStem, picturePath);
    engine::Sprite* overlay = nullptr;
    int overlayZ = kOverlayZ;
    switch (kind) {
    case Kind::TRAIN:
        overlay = CarrierOverlay::blinking(CarrierOverlay::file(stem, 0));
        carrier->setLocalZOrder(kTrainZ);
        break;
    case Kind::PLANE: break;
    case Kind::ROTOR3:
    case Kind::ROTOR2:
        overlay = CarrierOverlay::animated(CarrierOverlay::frameFiles(stem, kind == Kind::ROTOR3 ? 3 : 2),
                                           CarrierOverlay::kFrameCut, kRotorFrameSeconds);
        break;
    case Kind::LEFT_ROAD:
    case Kind::RIGHT_ROAD:
        overlay = CarrierOverlay::animated(CarrierOverlay::frameFiles(stem, 2), CarrierOverlay::kFrameCut,
                                           kWheelFrameSeconds);
        overlayZ = kWheelZ;
        if (kind == Kind::LEFT_ROAD) carrier->setLocalZOrder(kLeftRoadZ);
        break;
    }
    if (overlay) {
        overlay->setPosition(pictureOffset());
        carrier->addChild(overlay, overlayZ, kOverlayTag);
    }
    const LaneRun::Lane& lane = lanes_[laneOf(kind)];
    controlSpeed(carrier, delay, lane.start, lane.start, lane.end);
}

engine::Sprite* AllVehicle::createPieceSprite(size_t row) const
{
    if (contains(kPicturePieces, table().pieceKey(row))) return createPicture(row);
    return DynamicPuzzlesScene::createPieceSprite(row);
}

void AllVehicle::decoratePiece(engine::Sprite* piece, int, size_t)
{
    if (!isMirrored(piece->getName())) return;
    engine::log("FLIP: %s", piece->getName().c_str());
    mirrorPiece(piece);
}

// --- motion and the panel -------------------------------------------------------------------------

void AllVehicle::startRun(size_t index, float delay)
{
    engine::Sprite* carrier = getCarriers()[index];
    const std::vector<std::string>& keys = table().keys;
    const auto found = std::find(keys.begin(), keys.end(), carrier->getName());
    if (found == keys.end()) return;
    const LaneRun::Lane& lane = lanes_[laneOf(kinds()[static_cast<size_t>(found - keys.begin())])];
    controlSpeed(carrier, delay, lane.start, lane.start, lane.end);
}

bool AllVehicle::pieceOverPanel(const engine::Node* piece, const engine::Node* panel) const
{
    return nodeIntersectsNode(piece, panel);
}

bool AllVehicle::nodeIntersectsNode(const engine::Node* piece, const engine::Node* panel) const
{
    if (!piece || !panel || !piece->getParent() || !panel->getParent()) return false;
    const Vec2 world = piece->getParent()->convertToWorldSpace(piece->getPosition());
    const Vec2 origin = panel->getParent()->convertToNodeSpace(world);
    const engine::Size& size = piece->getContentSize();
    const engine::Rect reach(origin, engine::Size(kPanelReach * size.width, kPanelReach * size.height));
    return reach.intersectsRect(panel->getBoundingBox());
}
