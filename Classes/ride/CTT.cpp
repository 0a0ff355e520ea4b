/*
 * Supplies the lane ride with its construction vehicles, a landscape of sky, city and hill, and
 * two lanes, one of which starts behind the hill. The steps build on each other: buildScenery
 * stores the hill's size in hill_, buildOverPanel turns that size into lane ends, and
 * decorateCarrier then dresses a carrier and starts its run. runOnLane keeps straight runs with
 * the base class and hands diagonal ones to controlAction, which moves the carrier between z
 * orders so that the hill hides it until it has risen.
 */
#include "ride/CTT.h"

#include "ride/CarrierOverlay.h"
#include "ride/ScreenShape.h"

#include "app/GameUtils.h"
#include "app/SceneNames.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using engine::Actions;
using engine::Vec2;

namespace {

constexpr const char* kSky = "SpecialMode/BG/boat_sky.png";
constexpr const char* kCity = "SpecialMode/BG/con_bg_city.png";
constexpr const char* kHill = "SpecialMode/BG/con_bg_up.png";
constexpr const char* kDecoration = "SpecialMode/BG/con_item1.png";
constexpr const char* kPictureFormat = "SpecialMode/CTT/%s.png";
constexpr const char* kOverlayStem = "SpecialMode/CTT/%s";
constexpr int kBackdropZ = 0;
constexpr int kHillZ = 1;
constexpr int kDecorationZ = 4;
constexpr int kOverlayTag = 1;
constexpr int kOverlayZ = 1;

// A picture that cannot be loaded adds no node, so whoever looks the node up by name later has to
// expect nullptr.
void addCentred(engine::Node* layer, const char* picture, const Vec2& at, int z, const char* name = "")
{
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite) return;
    sprite->setPosition(at);
    layer->addChild(sprite, z, name);
}

} // namespace

engine::Scene* CTT::createScene() { return createRideScene<CTT>(); }

const RideSceneData& CTT::sceneTable()
{
    // Built once, on the first call. A row's position in the list is its identity for the round,
    // since the drawn rows are kept as indices into it.
    static const RideSceneData table = [] {
        RideSceneData data;
        data.sceneName = SceneNames::kConstruction;
        data.vehicles = {
            {"AugerExcavators_c_CT1", HORIZONTAL}, {"Bulldozer_c_CT2", DIAGONAL},    {"Bulldozer_c2_CT3", HORIZONTAL},
            {"RentCranes_c_CT14", HORIZONTAL},     {"DumbTruck_c_CT5", HORIZONTAL},  {"Excavator_c_CT6", DIAGONAL},
            {"Excavator_c2_CT7", DIAGONAL},        {"Excavator_c3_CT8", HORIZONTAL}, {"Forklift_c_CT9", HORIZONTAL},
            {"Forklift_c2_CT10", DIAGONAL},        {"LoaderWheel_c_CT11", DIAGONAL}, {"MixerTrucks_c_CT12", HORIZONTAL},
            {"MotorGrader_C_CT13", DIAGONAL},      {"Scooptram_c_CT15", HORIZONTAL}, {"SteamRoller_c_CT16", DIAGONAL}};
        data.pictureFormat = kPictureFormat;
        data.laneCount = kLaneCount;
        data.vehiclesPerRound = 7;
        // One above the panel, so the waiting pieces are drawn on top of it.
        data.pieceZ = 6;
        data.panelZ = 5;
        return data;
    }();
    return table;
}

CTT::CTT() : LaneRideScene(sceneTable(), "xe: %f") {}

void CTT::buildScenery()
{
    runs_.setWidth(w);
    // Hung from the top edge: with h 768 and a picture 300 high the centre lies at 618, so its
    // upper edge meets the screen's.
    if (engine::Sprite* sky = engine::Sprite::create(kSky)) {
        sky->setPosition(w / 2, h - sky->getContentSize().height / 2);
        addChild(sky, kBackdropZ);
    }
    addCentred(this, kCity, Vec2(w / 2, h / 2), kBackdropZ);
    addCentred(this, kHill, Vec2(w / 2, h / 2), kHillZ, "hill");
    // The lanes are measured from this size. Without the picture it stays zero, and the fractions
    // in buildOverPanel all give 0.
    if (const engine::Node* hill = getChildByName("hill")) hill_ = hill->getContentSize();
}

void CTT::buildOverPanel()
{
    const engine::Node* panel = getChildByName("choose_bg");
    // This is the panel's unscaled width. It only places the decoration, which goes to x 0 when
    // there is no panel.
    const double panelWidth = panel ? panel->getContentSize().width : 0;
    const double hillWidth = hill_.width;
    const double hillHeight = hill_.height;
    const auto f = [](double value) { return static_cast<float>(value); };
    const ScreenShape::Row shape = ScreenShape::row(w, h);
    double bonusY = 100;
    // Fractions of the hill's size serve directly as scene coordinates. For a hill of 1000 x 600
    // this branch runs the straight lane from y 90 down to y 78, and the diagonal one from (300,
    // 228) to (900, -50).
    if (shape == ScreenShape::Row::OTHER) {
        lanes_[HORIZONTAL] = {Vec2(-200, f(0.15 * hillHeight)), Vec2(w + 200, f(0.13 * hillHeight))};
        lanes_[DIAGONAL] = {Vec2(f(0.3 * hillWidth), f(0.38 * hillHeight)), Vec2(f(0.9 * hillWidth), -50)};
    } else {
        const double diagonalY = shape == ScreenShape::Row::TALL ? 0.46 : 0.44;
        lanes_[HORIZONTAL] = {Vec2(-200, f(0.22 * hillHeight)), Vec2(w + 200, f(0.22 * hillHeight))};
        lanes_[DIAGONAL] = {Vec2(f(0.33 * hillWidth), f(diagonalY * hillHeight)), Vec2(f(0.9 * hillWidth), -50)};
        bonusY = 230;
    }
    engine::Sprite* bonus = engine::Sprite::create(kDecoration);
    if (!bonus) return;
    bonus->setPosition(f(0.7 * panelWidth), f(bonusY));
    addChild(bonus, kDecorationZ, "bonus1");
}

void CTT::decorateCarrier(engine::Sprite* carrier, int index, size_t row)
{
    const RideVehicle& vehicle = table().vehicles[row];
    const std::string& key = vehicle.key;
    carrier->setPosition(-2 * w, 0);
    // For "Bulldozer_c_CT2" this asks for "SpecialMode/CTT/Bulldozer_c_CT2_w.png". As a child of
    // the carrier the light shares its black colour until the match.
    if (engine::Sprite* light = CarrierOverlay::blinking(CarrierOverlay::file(GameUtils::fill(kOverlayStem, key), 0))) {
        light->setPosition(pictureOffset());
        carrier->addChild(light, kOverlayZ, kOverlayTag);
    }
    const float delay = LaneRun::startDelay(static_cast<size_t>(index));
    if (vehicle.lane == DIAGONAL) {
        engine::log("di cheo : %s", key.c_str());
        // Below the hill's z 1 before the run starts, so that the hill covers the carrier when it
        // is placed at the lane's start.
        carrier->setLocalZOrder(kBehindHillZ);
        carrier->setPosition(-w / 2, 0);
        startRun(carrier, delay, row);
        return;
    }
    engine::log("di ngang : %s", key.c_str());
    startRun(carrier, delay, row);
    carrier->setLocalZOrder(kFrontZ);
}

void CTT::controlAction(engine::Sprite* carrier, float delay, const Vec2& start, const Vec2& end)
{
    if (!carrier) return;
    engine::Action* log = runs_.logStep(delay);
    // From a start of (300, 228) the carrier climbs to (300, 288) in two seconds and only then
    // comes to the front for the drive. The callback for parking puts it back behind the hill;
    // otherwise its next rise would be seen in front of it.
    carrier->runAction(Actions::sequence(
        Actions::delay(delay), Actions::place(start), Actions::moveBy(kRiseSeconds, Vec2(0, kRise)), log,
        Actions::call([carrier] { carrier->setLocalZOrder(kFrontZ); }), Actions::moveTo(LaneRun::kDriveSeconds, end),
        runs_.parkSteps(carrier, delay, [carrier] { carrier->setLocalZOrder(kBehindHillZ); })));
}

void CTT::runOnLane(engine::Sprite* carrier, float delay, int lane)
{
    if (lane != DIAGONAL) {
        LaneRideScene::runOnLane(carrier, delay, lane);
        return;
    }
    controlAction(carrier, delay, lanes_[DIAGONAL].start, lanes_[DIAGONAL].end);
}
