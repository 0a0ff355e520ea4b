/*
 * Supplies the train table, stacks two landscape pictures and derives both lanes from the upper
 * one's size and the screen shape. The lanes must be filled before decorateCarrier starts the
 * first runs. Trains are added between the two layers' work: each gets its light, a timed run and,
 * on the diagonal, a tilt, while the base class handles later restarts.
 */
#include "ride/Train.h"

#include "ride/CarrierOverlay.h"
#include "ride/ScreenShape.h"

#include "app/GameUtils.h"
#include "app/SceneNames.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

using engine::Vec2;

namespace {

constexpr const char* kLower = "SpecialMode/BG/train_bg_down.png";
constexpr const char* kUpper = "SpecialMode/BG/train_bg_up.png";
constexpr const char* kPictureFormat = "SpecialMode/TRAIN/%s.png";
constexpr const char* kOverlayStem = "SpecialMode/TRAIN/%s";
constexpr int kLowerZ = 0;
constexpr int kUpperZ = 2;
constexpr int kOverlayTag = 1;
constexpr int kOverlayZ = 1;
// The start delay of the fourth and last train.
constexpr float kLastDelay = 7;

} // namespace

engine::Scene* Train::createScene() { return createRideScene<Train>(); }

const RideSceneData& Train::sceneTable()
{
    static const RideSceneData table = [] {
        RideSceneData data;
        data.sceneName = SceneNames::kTrain;
        data.vehicles = {{"Train_c2_T1", DIAGONAL},
                         {"Train_c2_T2", DIAGONAL},
                         {"Train_c3_T3", HORIZONTAL},
                         {"Train_c4_T4", DIAGONAL},
                         {"Train_6", HORIZONTAL}};
        data.pictureFormat = kPictureFormat;
        // Sizes the lane vector in the base constructor, so computeLanes can assign by index.
        data.laneCount = kLaneCount;
        data.vehiclesPerRound = 4;
        data.pieceZ = 6;
        data.panelZ = 5;
        data.labelKey = "Train_c4_T4";
        return data;
    }();
    return table;
}

// The last delay depends on vehiclesPerRound: four trains wait 1, 3, 5 and 7 s. With another count
// the two must change together, or the restart would come from the wrong train or not at all.
Train::Train() : LaneRideScene(sceneTable(), "xe: %f", kLastDelay) {}

void Train::buildScenery()
{
    // Parking uses this width, so it is set before any run exists.
    runs_.setWidth(w);
    if (engine::Sprite* lower = engine::Sprite::create(kLower)) {
        lower->setPosition(w / 2, h / 2);
        addChild(lower, kLowerZ);
    }
    engine::Sprite* upper = engine::Sprite::create(kUpper);
    if (upper) {
        upper->setPosition(w / 2, h / 2);
        addChild(upper, kUpperZ, "upper");
    }
    // Lanes are computed even when the picture fails to load, because the trains start on them
    // regardless.
    computeLanes(upper ? upper->getContentSize() : engine::Size());
}

void Train::computeLanes(const engine::Size& upper)
{
    const double height = upper.height;
    const double width = upper.width;
    double raise = 0;
    double diagonalEnd = -100;
    switch (ScreenShape::row(w, h)) {
    case ScreenShape::Row::MIDDLE:
        engine::log("________________________________IP4");
        raise = 75;
        diagonalEnd = -25;
        break;
    case ScreenShape::Row::TALL:
        engine::log("________________________________IPAD");
        raise = 125;
        diagonalEnd = 25;
        break;
    case ScreenShape::Row::OTHER: engine::log("________________________________IP6"); break;
    }
    const auto y = [](double value) { return static_cast<float>(value); };
    // For an upper picture 300 high on a MIDDLE screen, the horizontal lane lies at 0.33 * 300 +
    // 75 = 174. The diagonal starts at 0.35 * 300 + 75 + 5 = 185 and falls to -25 at the picture's
    // width.
    lanes_[HORIZONTAL] = {Vec2(-200, y(0.33 * height + raise)), Vec2(w + 200, y(0.33 * height + raise))};
    lanes_[DIAGONAL] = {Vec2(-150, y(0.35 * height + raise + 5)), Vec2(y(width), y(diagonalEnd))};
}

void Train::decorateCarrier(engine::Sprite* carrier, int index, size_t row)
{
    const RideVehicle& vehicle = table().vehicles[row];
    const std::string& key = vehicle.key;
    // Only a holding place off screen; the run's first step moves the train to its lane's start.
    carrier->setPosition(-2 * w, 0);
    if (engine::Sprite* light = CarrierOverlay::blinking(CarrierOverlay::file(GameUtils::fill(kOverlayStem, key), 0))) {
        light->setPosition(pictureOffset());
        carrier->addChild(light, kOverlayZ, kOverlayTag);
    }
    const bool diagonal = vehicle.lane == DIAGONAL;
    engine::log(diagonal ? "di cheo : %s" : "di ngang : %s", key.c_str());
    startRun(carrier, LaneRun::startDelay(static_cast<size_t>(index)), row);
    // Set once: runs change only the position, so the tilt lasts through every restart.
    if (diagonal) carrier->setRotation(kDiagonalTurn);
}

engine::Sprite* Train::createPieceSprite(size_t row) const { return createPicture(row); }
