#include "ride/Car.h"

#include "ride/CarrierOverlay.h"
#include "ride/ScreenShape.h"

#include "app/GameUtils.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr const char* kLandscape = "SpecialMode/BG/car_bg.png";
constexpr const char* kPictureFormat = "SpecialMode/CAR/%s.png";
constexpr const char* kWheelStem = "SpecialMode/CAR/%s";
constexpr int kLandscapeZ = 0;
// The wheels turn behind the carrier's own sprite and its picture.
constexpr int kWheelTag = 1;
constexpr int kWheelZ = -2;
// The down-left key whose piece is not mirrored.
constexpr const char* kUnmirrored = "PoliceCar_c_C18";

const std::vector<std::string> kDownLeftKeys = {"Bus_c2_C3",        "Convertible_c_C7", "DriftingCar_c2_C9",
                                                "FireTruck_c2_C11", "PoliceCar_c_C18",  "Tank_c2_C20",
                                                "Taxi_c_C21",       "pickuptruck"};

} // namespace

engine::Scene* Car::createScene() { return createRideScene<Car>(); }

const RideSceneData& Car::sceneTable()
{
    static const RideSceneData table = [] {
        RideSceneData data;
        data.sceneName = "Car";
        data.keys = {"Bus_c_C2",           "Bus_c2_C3",          "Car_c_C4",
                     "Car_c2_C5",          "Car_c3_C6",          "Convertible_c_C7",
                     "DriftingCar_c_C8",   "DriftingCar_c2_C9",  "FireTruck_c_C10",
                     "FireTruck_c2_C11",   "GarbageTruck_c_C12", "PetroleumTankTruck_c_C17",
                     "PoliceCar_c_C18",    "Taxi_c_C21",         "LandfillCompactor_c_C13",
                     "TimberTrucks_c_C22", "pickuptruck",        "Truck_c2_C24",
                     "Van_c_C25",          "VintageCars_c_C26",  "Motocross_c_C15",
                     "Motorcycle_c_C16",   "Tank_c_C19",         "Tank_c2_C20"};
        data.pictureFormat = kPictureFormat;
        data.vehiclesPerRound = 7;
        data.pieceZ = 6;
        data.panelZ = 5;
        return data;
    }();
    return table;
}

const std::vector<int>& Car::wheelFrames()
{
    static const std::vector<int> frames(sceneTable().keys.size(), 2);
    return frames;
}

bool Car::isDownLeft(const std::string& key)
{
    return std::find(kDownLeftKeys.begin(), kDownLeftKeys.end(), key) != kDownLeftKeys.end();
}

bool Car::isMirrored(const std::string& key) { return isDownLeft(key) && key != kUnmirrored; }

Car::Car() : LaneRideScene(sceneTable(), "xe: %f") {}

void Car::buildScenery()
{
    runs_.setWidth(w);
    if (ScreenShape::overMiddleFloor(w, h)) {
        downLeft_ = {Vec2(static_cast<float>(1.2 * w), static_cast<float>(1.05 * h)), Vec2(-400, -40)};
        downRight_ = {Vec2(-150, static_cast<float>(1.1 * h)), Vec2(static_cast<float>(1.4 * w), -50)};
    } else {
        downLeft_ = {Vec2(static_cast<float>(1.1 * w), static_cast<float>(1.1 * h)), Vec2(-200, -50)};
        downRight_ = {Vec2(-50, static_cast<float>(1.2 * h)), Vec2(static_cast<float>(1.2 * w), -50)};
    }
    if (engine::Sprite* landscape = engine::Sprite::create(kLandscape)) {
        landscape->setPosition(w / 2, h / 2);
        addChild(landscape, kLandscapeZ);
    }
}

void Car::decorateCarrier(engine::Sprite* carrier, int, size_t row)
{
    carrier->setPosition(-2 * w, 0);
    const int frames = wheelFrames()[row];
    if (frames != 2) return;
    const std::string stem = GameUtils::fill(kWheelStem, table().keys[row]);
    engine::Sprite* wheels = CarrierOverlay::animated(CarrierOverlay::frameFiles(stem, frames),
                                                      CarrierOverlay::kFrameCut, kWheelFrameSeconds);
    if (!wheels) return;
    wheels->setPosition(pictureOffset());
    carrier->addChild(wheels, kWheelZ, kWheelTag);
}

void Car::decoratePiece(engine::Sprite* piece, int index, size_t)
{
    engine::Sprite* carrier = getCarriers().at(static_cast<size_t>(index));
    const std::string& key = piece->getName();
    const float delay = LaneRun::startDelay(static_cast<size_t>(index));
    if (isDownLeft(key)) {
        engine::log("FLIP: %s", key.c_str());
        if (isMirrored(key)) mirrorPiece(piece);
        controlSpeed(carrier, delay, downLeft_.start, downLeft_.start, downLeft_.end);
        return;
    }
    controlSpeed(carrier, delay, downRight_.start, downRight_.start, downRight_.end);
    carrier->setRotation(kDownRightTurn);
    piece->setRotation(kDownRightTurn);
    carrier->setLocalZOrder(kDownRightZ);
}

void Car::startRun(size_t index, float delay)
{
    const bool downLeft = index < getPieces().size() && isDownLeft(getPieces()[index]->getName());
    const LaneRun::Lane& lane = downLeft ? downLeft_ : downRight_;
    controlSpeed(getCarriers()[index], delay, lane.start, lane.start, lane.end);
}
