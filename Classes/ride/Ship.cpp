/*
 * Supplies the boat table, builds the sea with its moving clouds, fish and waves, and gives each
 * boat its drift, walls and wake. buildScenery has to run before the first decorateCarrier, since
 * it gives the drift its real screen size. After that, stepMotion does the wrapping each frame,
 * for boats through the drift object and for scenery by looking nodes up by name under the sea
 * layout.
 */
#include "ride/Ship.h"

#include "ride/CarrierOverlay.h"

#include "app/SceneNames.h"

#include "engine/Actions.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <string>

using engine::Actions;
using engine::Vec2;

namespace {

constexpr const char* kSeaLayout = "SpecialMode/BG/SHIP.csb";
constexpr const char* kSeaName = "node";
constexpr const char* kLayoutWave = "boat_wave1_1";
constexpr const char* kCloud1 = "SpecialMode/BG/Item/boat_cloud1.png";
constexpr const char* kCloud2 = "SpecialMode/BG/Item/boat_cloud2.png";
constexpr const char* kFish = "SpecialMode/BG/Item/boat_fish.png";
constexpr const char* kWave = "SpecialMode/BG/Item/boat_wave1.png";
// The wake frames are this stem followed by their number 1 to 4 and ".png".
constexpr const char* kWakeStem = "SpecialMode/SHIP/wave";
constexpr int kWakeFrames = 4;
// Seconds per wake frame; each frame is the top-left 200 x 200 of its picture.
constexpr float kWakeFrameSeconds = 0.1f;
constexpr float kWakeFrameSide = 200;

// Drift of the clouds and fish: points per 2 s.
constexpr float kDriftSeconds = 2;
// Where clouds and fish re-enter, and the x below which they do.
constexpr float kReenterBeyond = 200;
// Tested against an item's x in wrapScenery; the fish go further left than the clouds before they
// return.
constexpr float kCloudLeftEdge = -50;
constexpr float kFishLeftEdge = -200;

std::string wakeFrame(int number) { return kWakeStem + std::to_string(number) + ".png"; }

// A wave rolling 500 points right and back, `seconds` each way.
engine::Action* roll(float seconds)
{
    return Actions::repeatForever(Actions::sequence(Actions::moveBy(seconds, Vec2(500, 0)), Actions::delay(0.01f),
                                                    Actions::moveBy(seconds, Vec2(-500, 0))));
}

// A negative distance moves left: -50 per stretch of 2 s is 25 points a second. The move has no
// end of its own, so wrapScenery has to bring the item back.
engine::Action* drift(float pointsPerStretch)
{
    return Actions::repeatForever(Actions::moveBy(kDriftSeconds, Vec2(pointsPerStretch, 0)));
}

} // namespace

engine::Scene* Ship::createScene() { return createRideScene<Ship>(); }

const RideSceneData& Ship::sceneTable()
{
    // Built on the first call and kept, so the returned reference stays valid for every later
    // caller.
    static const RideSceneData table = [] {
        RideSceneData data;
        data.sceneName = SceneNames::kShip;
        // Rows name only the key, which leaves the lane at kNoLane. That agrees with laneCount
        // staying 0, as the table's check demands.
        data.vehicles = {{"Boat_c_B1"},        {"CargoShip_c_B2"},  {"CargoShip_c2_B3"},      {"DragonBoat_c_B4"},
                         {"FishingBoat_c_B5"}, {"Hovercraft_c_B6"}, {"LargeCruiseShip_c_B7"}, {"MotorBoat_c_B8"},
                         {"Sailboat_c_B10"},   {"Ship_c_B12"},      {"Submarine_c_B13"},      {"Submarine_c2_B14"},
                         {"Yacht_c_B15"}};
        data.pictureFormat = "SpecialMode/SHIP/%s.png";
        data.vehiclesPerRound = 8;
        data.pieceZ = 3;
        data.panelZ = 2;
        data.panelScaleX = 1;
        return data;
    }();
    return table;
}

Ship::Ship() : DynamicPuzzlesScene(sceneTable()) {}

void Ship::buildScenery()
{
    // Replaces the zero-sized drift made with the object, and with it any recorded start points,
    // so it must come before a boat is launched. It also precedes the layout load, so boats can
    // drift even if the sea is missing.
    drift_ = EndlessDrift(w, h, kBodyRadius);
    engine::Node* sea = engine::LayoutReader::load(kSeaLayout);
    if (!sea) return;
    sea->setAnchorPoint(Vec2(0.5f, 0.5f));
    sea->setPosition(w / 2, h / 2);
    addChild(sea, 0, kSeaName);
    createItemLoop();
}

void Ship::createItemLoop()
{
    engine::Node* sea = getChildByName(kSeaName);
    if (!sea) return;
    struct Item {
        const char* picture;
        Vec2 at;
        engine::Node* parent;
        int z;
        const char* name;
        float scale;
        int opacity;
        engine::Action* motion;
    };
    // Clouds and fish hang under the sea node, where wrapScenery searches for them by these names;
    // renaming one here alone would stop its return. The two waves belong to the scene and need no
    // wrapping, because roll brings them back.
    const Item items[] = {
        {kCloud1, Vec2(w / 3 + 100, h - 80), sea, 1, "cloud1", 1, 255, drift(-50)},
        {kCloud2, Vec2(2 * w / 3 + 100, h - 60), sea, 1, "cloud2", 1, 255, drift(-70)},
        {kFish, Vec2(2 * w / 3 + 100, h / 4), sea, 3, "fish1", 1, 255, drift(-100)},
        {kFish, Vec2(w / 3 + 100, h / 3), sea, 3, "fish2", 0.8f, 255, drift(-150)},
        {kWave, Vec2(w / 4, h / 1.9f), this, 1, "wave2", 1, 100, roll(9)},
        {kWave, Vec2(w / 4, h / 3.3f), this, 1, "wave3", 1, 100, roll(7)},
    };
    for (const Item& item : items) {
        engine::Sprite* sprite = engine::Sprite::create(item.picture);
        if (!sprite) continue;
        sprite->setPosition(item.at);
        sprite->setScale(item.scale);
        sprite->setOpacity(static_cast<uint8_t>(item.opacity));
        sprite->runAction(item.motion);
        item.parent->addChild(sprite, item.z, item.name);
    }
    // This wave comes with the layout, so it is only set in motion, and its absence is logged
    // without stopping the scene.
    if (engine::Node* wave = sea->getChildByName(kLayoutWave))
        wave->runAction(roll(11));
    else
        engine::log("Ship: the sea layout has no %s", kLayoutWave);
}

void Ship::decorateCarrier(engine::Sprite* carrier, int index, size_t)
{
    // The upper wall sits 50 points lower on screens over 0.66. On 1136 by 640 the shape is about
    // 0.56, so the wall faces are at 170 and 540, and a radius of 150 leaves start heights from
    // 320 to 390.
    const float shape = h / w;
    EndlessDrift::Walls walls;
    walls.upperHeight = 200;
    walls.upperY = shape > 0.66 ? h - 50 : h;
    walls.lowerHeight = 100;
    walls.lowerY = 120;
    drift_.launch(this, carrier, index, walls);
    addWake(carrier);
}

void Ship::addWake(engine::Sprite* carrier) const
{
    std::vector<std::string> files;
    for (int k = 1; k <= kWakeFrames; ++k) files.push_back(wakeFrame(k));
    engine::Sprite* wake =
        CarrierOverlay::animated(files, engine::Rect(0, 0, kWakeFrameSide, kWakeFrameSide), kWakeFrameSeconds);
    // Without its pictures a boat still sails, only with no wake.
    if (!wake) return;
    wake->setScale(0.8f);
    wake->setPosition(-10, 0);
    carrier->addChild(wake, 2, 1);
}

void Ship::stepMotion(float)
{
    // The drift pairs carriers with start points by index, so this list must keep the launch
    // order.
    drift_.wrap(getCarriers());
    wrapScenery();
}

void Ship::wrapScenery() const
{
    const engine::Node* sea = getChildByName(kSeaName);
    if (!sea) return;
    const std::pair<const char*, float> wraps[] = {
        {"cloud1", kCloudLeftEdge}, {"cloud2", kCloudLeftEdge}, {"fish1", kFishLeftEdge}, {"fish2", kFishLeftEdge}};
    for (const auto& [name, edge] : wraps) {
        engine::Node* item = sea->getChildByName(name);
        // On a screen 960 wide, cloud1 starts at 420, drops below -50 after about 19 s and jumps
        // to 1160, out of view on the right.
        if (item && item->getPositionX() < edge) item->setPositionX(w + kReenterBeyond);
    }
}
