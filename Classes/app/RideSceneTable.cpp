#include "app/RideSceneTable.h"

#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"

#include <array>

namespace {

// Scene names by entry code 0..RIDE_ALL_VEHICLE.
constexpr std::array<const char*, RIDE_ALL_VEHICLE + 1> kSceneNames = {
    SceneNames::kCar,   SceneNames::kShip,     SceneNames::kConstruction,
    SceneNames::kTrain, SceneNames::kAirPlane, SceneNames::kAllVehicle};

} // namespace

int RideSceneTable::entryFor(int code) { return code >= RIDE_CAR && code < RIDE_ALL_VEHICLE ? code : RIDE_ALL_VEHICLE; }

std::string RideSceneTable::sceneName(int code) { return kSceneNames[static_cast<size_t>(entryFor(code))]; }

bool RideSceneTable::hasScene(int code) { return SceneSwitcher::hasScene(sceneName(code)); }

bool RideSceneTable::hasAnyScene()
{
    for (const char* name : kSceneNames)
        if (SceneSwitcher::hasScene(name)) return true;
    return false;
}
