/*
 * Supplies the lane ride with 24 road vehicles, a landscape and two crossing diagonal lanes.
 * buildScenery sets the lane ends, decorateCarrier parks each carrier off screen and adds its
 * wheels, and decoratePiece starts the run. The run starts that late because the carrier and its
 * piece are turned, mirrored and ordered together there, so the carrier of the same index must
 * already be in the list.
 */
#include "ride/Car.h"

#include "ride/CarrierOverlay.h"
#include "ride/ScreenShape.h"

#include "app/GameUtils.h"
#include "app/SceneNames.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

using engine::Vec2;

namespace {

constexpr const char* kLandscape = "SpecialMode/BG/car_bg.png";
constexpr const char* kPictureFormat = "SpecialMode/CAR/%s.png";
constexpr const char* kWheelStem = "SpecialMode/CAR/%s";
constexpr int kLandscapeZ = 0;
// The wheels turn behind the carrier's own sprite and its picture.
constexpr int kWheelTag = 1;
constexpr int kWheelZ = -2;
constexpr bool kMirrored = true;

// A road vehicle with turning wheels on `lane`.
RideVehicle road(const char* key, Car::LaneIndex lane, bool mirrored = false)
{
    RideVehicle vehicle(key, lane);
    // decorateCarrier compares this count with kWheelFrames before it adds wheels, so a row made
    // without this helper would need the same value to get them.
    vehicle.frames = Car::kWheelFrames;
    vehicle.mirrored = mirrored;
    return vehicle;
}

} // namespace

engine::Scene* Car::createScene() { return createRideScene<Car>(); }

const RideSceneData& Car::sceneTable()
{
    // Built once, on the first call. The order of the rows has no influence on the lanes, which
    // each row names itself.
    static const RideSceneData table = [] {
        RideSceneData data;
        data.sceneName = SceneNames::kCar;
        // The police car rides the down-left lane with its piece unmirrored.
        data.vehicles = {road("Bus_c_C2", DOWN_RIGHT),
                         road("Bus_c2_C3", DOWN_LEFT, kMirrored),
                         road("Car_c_C4", DOWN_RIGHT),
                         road("Car_c2_C5", DOWN_RIGHT),
                         road("Car_c3_C6", DOWN_RIGHT),
                         road("Convertible_c_C7", DOWN_LEFT, kMirrored),
                         road("DriftingCar_c_C8", DOWN_RIGHT),
                         road("DriftingCar_c2_C9", DOWN_LEFT, kMirrored),
                         road("FireTruck_c_C10", DOWN_RIGHT),
                         road("FireTruck_c2_C11", DOWN_LEFT, kMirrored),
                         road("GarbageTruck_c_C12", DOWN_RIGHT),
                         road("PetroleumTankTruck_c_C17", DOWN_RIGHT),
                         road("PoliceCar_c_C18", DOWN_LEFT),
                         road("Taxi_c_C21", DOWN_LEFT, kMirrored),
                         road("LandfillCompactor_c_C13", DOWN_RIGHT),
                         road("TimberTrucks_c_C22", DOWN_RIGHT),
                         road("pickuptruck", DOWN_LEFT, kMirrored),
                         road("Truck_c2_C24", DOWN_RIGHT),
                         road("Van_c_C25", DOWN_RIGHT),
                         road("VintageCars_c_C26", DOWN_RIGHT),
                         road("Motocross_c_C15", DOWN_RIGHT),
                         road("Motorcycle_c_C16", DOWN_RIGHT),
                         road("Tank_c_C19", DOWN_RIGHT),
                         road("Tank_c2_C20", DOWN_LEFT, kMirrored)};
        data.pictureFormat = kPictureFormat;
        data.laneCount = kLaneCount;
        data.vehiclesPerRound = 7;
        data.pieceZ = 6;
        data.panelZ = 5;
        return data;
    }();
    return table;
}

Car::Car() : LaneRideScene(sceneTable(), "xe: %f") {}

void Car::buildScenery()
{
    runs_.setWidth(w);
    // Both sets of ends lie outside the screen, so vehicles enter and leave out of sight. With w
    // 1000 and h 800 the down-left lane runs from (1200, 840) to (-400, -40) in the first case and
    // from (1100, 880) to (-200, -50) in the second.
    if (ScreenShape::overMiddleFloor(w, h)) {
        lanes_[DOWN_LEFT] = {Vec2(static_cast<float>(1.2 * w), static_cast<float>(1.05 * h)), Vec2(-400, -40)};
        lanes_[DOWN_RIGHT] = {Vec2(-150, static_cast<float>(1.1 * h)), Vec2(static_cast<float>(1.4 * w), -50)};
    } else {
        lanes_[DOWN_LEFT] = {Vec2(static_cast<float>(1.1 * w), static_cast<float>(1.1 * h)), Vec2(-200, -50)};
        lanes_[DOWN_RIGHT] = {Vec2(-50, static_cast<float>(1.2 * h)), Vec2(static_cast<float>(1.2 * w), -50)};
    }
    if (engine::Sprite* landscape = engine::Sprite::create(kLandscape)) {
        landscape->setPosition(w / 2, h / 2);
        addChild(landscape, kLandscapeZ);
    }
}

void Car::decorateCarrier(engine::Sprite* carrier, int, size_t row)
{
    carrier->setPosition(-2 * w, 0);
    const RideVehicle& vehicle = table().vehicles[row];
    if (vehicle.frames != kWheelFrames) return;
    const std::string stem = GameUtils::fill(kWheelStem, vehicle.key);
    // "Bus_c_C2" gets "SpecialMode/CAR/Bus_c_C2_w1.png" and "_w2.png", at 0.1 seconds each, so the
    // wheels repeat every 0.2 seconds. Without the first picture the carrier drives on without
    // wheels.
    engine::Sprite* wheels = CarrierOverlay::animated(CarrierOverlay::frameFiles(stem, vehicle.frames),
                                                      CarrierOverlay::kFrameCut, kWheelFrameSeconds);
    if (!wheels) return;
    wheels->setPosition(pictureOffset());
    carrier->addChild(wheels, kWheelZ, kWheelTag);
}

void Car::decoratePiece(engine::Sprite* piece, int index, size_t row)
{
    // Index and list position agree only while every carrier up to this one has been made, because
    // buildCarrier appends a carrier only when it exists.
    engine::Sprite* carrier = getCarriers().at(static_cast<size_t>(index));
    const RideVehicle& vehicle = table().vehicles[row];
    const float delay = LaneRun::startDelay(static_cast<size_t>(index));
    if (vehicle.lane == DOWN_LEFT) {
        engine::log("FLIP: %s", vehicle.key.c_str());
        // The lane alone does not decide the mirroring: the row's flag does, which is how one
        // down-left vehicle keeps its piece as drawn.
        if (vehicle.mirrored) mirrorPiece(piece);
        startRun(carrier, delay, row);
        return;
    }
    startRun(carrier, delay, row);
    carrier->setRotation(kDownRightTurn);
    // The dark copy was added while the piece still had rotation 0, and as its child it now turns
    // along to 5 degrees. Turning the piece before the copy is made would give the copy 5 of its
    // own and 10 in all.
    piece->setRotation(kDownRightTurn);
    carrier->setLocalZOrder(kDownRightZ);
}
