/*
 * Supplies the aircraft ride with its table, sky, rainbow and carrier decoration, while the base
 * scene runs the round. The table is built once and handed to the base constructor; later, its
 * rows decide which carriers get a rotor and an overlay. buildScenery sizes the shared drift_
 * before decorateCarrier launches carriers through it, and stepMotion then hands all carriers to
 * its wrap step.
 */
#include "ride/AirPlane.h"

#include "ride/CarrierOverlay.h"

#include "app/GameUtils.h"
#include "app/SceneNames.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"

using engine::Actions;
using engine::Vec2;

namespace {

constexpr const char* kSky = "SpecialMode/BG/AP_bg.png";
constexpr const char* kRainbow = "SpecialMode/BG/Item/AP_rainbow.png";
constexpr const char* kPictureFormat = "SpecialMode/AP/%s.png";
// The stem of an aircraft's rotor frames, filled with its key.
constexpr const char* kRotorStem = "SpecialMode/AP/%s";
// Child tags and z orders inside a carrier: the rotor between picture and overlay.
constexpr int kRotorTag = 1;
constexpr int kRotorZ = 2;
constexpr int kOverlayTag = 2;
constexpr int kOverlayZ = 3;
constexpr int kRainbowZ = 1;
constexpr int kSkyZ = 0;

// An aircraft with `rotorFrames` rotor frames (0 for none) and the still overlay `overlay`.
RideVehicle aircraft(const char* key, int rotorFrames = 0, const char* overlay = "")
{
    RideVehicle vehicle(key);
    vehicle.frames = rotorFrames;
    vehicle.overlay = overlay;
    return vehicle;
}

} // namespace

engine::Scene* AirPlane::createScene() { return createRideScene<AirPlane>(); }

const RideSceneData& AirPlane::sceneTable()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // for every scene that uses it.
    static const RideSceneData table = [] {
        RideSceneData data;
        data.sceneName = SceneNames::kAirPlane;
        data.vehicles = {aircraft("Airplane_c_A1"),
                         aircraft("Airplane_c2_A2"),
                         aircraft("Airplane_c3_A3", 3),
                         aircraft("Airplane_c4_A4"),
                         aircraft("FierceJetFighter_c_A6"),
                         aircraft("FighterJet_A7"),
                         aircraft("GliderPlane_c_A8", 3, "GliderPlane_c_A8_w"),
                         aircraft("Helicopter_c_A9", 2),
                         aircraft("Helicopter_c2_A10", 3),
                         aircraft("Helicopter_c3_A11", 2),
                         aircraft("LightAircraft_c_A12", 3, "LightAircraft_c_A12_w"),
                         aircraft("PlaneBoeing_c_A13"),
                         aircraft("SeaPlane_c_A14", 3, "SeaPlane_c_A14_w"),
                         aircraft("TwinEngineAircraft_c_A15")};
        data.pictureFormat = kPictureFormat;
        // Integer division: the 14 rows give 7 a round, and 15 would still give 7. Adding rows
        // therefore also changes the size of a round.
        data.vehiclesPerRound = static_cast<int>(data.vehicles.size() / 2);
        data.pieceZ = 3;
        data.panelZ = 2;
        data.panelScaleX = 1.2f;
        return data;
    }();
    return table;
}

AirPlane::AirPlane() : DynamicPuzzlesScene(sceneTable()) {}

void AirPlane::buildOpening()
{
    engine::Sprite* rainbow = engine::Sprite::create(kRainbow);
    if (!rainbow) return;
    const Vec2 start(1.3f * w, h / 2);
    rainbow->setPosition(start);
    // Moves from 1.3 w to -0.5 w, which is 1.8 screen widths: with w = 1000 that is 1800 points in
    // 50 seconds, or 36 points a second. moveTo has a fixed target, so without the jump back to
    // start the second cycle would have no distance to cover. The lambda copies start because the
    // local is gone by the time it runs.
    rainbow->runAction(Actions::repeatForever(
        Actions::sequence(Actions::moveTo(kRainbowSeconds, Vec2(-w / 2, h / 2)), Actions::delay(kRainbowPause),
                          Actions::call([rainbow, start] { rainbow->setPosition(start); }))));
    addChild(rainbow, kRainbowZ, "rainbow");
}

void AirPlane::buildScenery()
{
    // Replaces the zero-sized drift made with the object, and must run before any carrier is
    // launched. It does not depend on the sky picture, so a missing background leaves the motion
    // unaffected.
    drift_ = EndlessDrift(w, h, kBodyRadius);
    if (engine::Sprite* sky = engine::Sprite::create(kSky)) {
        sky->setPosition(w / 2, h / 2);
        addChild(sky, kSkyZ);
    }
}

void AirPlane::decorateCarrier(engine::Sprite* carrier, int index, size_t row)
{
    // The drift's two walls are 1 point high, the upper at the top of the screen and the lower at
    // y = 120.
    EndlessDrift::Walls walls;
    walls.upperHeight = 1;
    walls.upperY = h;
    walls.lowerHeight = 1;
    walls.lowerY = 120;
    drift_.launch(this, carrier, index, walls);
    // The table is read by row, not by index: index is the carrier's place in the round, while row
    // selects one of the fourteen aircraft.
    const RideVehicle& vehicle = table().vehicles[row];
    addOverlay(carrier, vehicle);
    addRotor(carrier, vehicle);
}

void AirPlane::addOverlay(engine::Sprite* carrier, const RideVehicle& vehicle) const
{
    const std::string& name = vehicle.overlay;
    if (name.empty()) return;
    engine::Sprite* overlay = engine::Sprite::create(GameUtils::fill(kPictureFormat, name));
    if (!overlay) return;
    // Same offset as the carrier's picture, so the two line up. The z order puts the overlay above
    // the rotor, whichever is added first.
    overlay->setPosition(pictureOffset());
    carrier->addChild(overlay, kOverlayZ, kOverlayTag);
}

void AirPlane::addRotor(engine::Sprite* carrier, const RideVehicle& vehicle) const
{
    const int frames = vehicle.frames;
    // Only 2 or 3 frames produce a rotor; a table row with any other count, such as 4, would show
    // none. At 0.05 seconds a frame, three frames take 0.15 seconds and two take 0.1.
    if (frames != 2 && frames != 3) return;
    const std::string stem = GameUtils::fill(kRotorStem, vehicle.key);
    engine::Sprite* rotor = CarrierOverlay::animated(CarrierOverlay::frameFiles(stem, frames),
                                                     CarrierOverlay::kFrameCut, kRotorFrameSeconds);
    if (!rotor) return;
    rotor->setPosition(pictureOffset());
    carrier->addChild(rotor, kRotorZ, kRotorTag);
}

void AirPlane::stepMotion(float) { drift_.wrap(getCarriers()); }
