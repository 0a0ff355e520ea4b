#include "ride/RideSceneData.h"

namespace {

// Fewest vehicles a round can have: the four slots of the waiting panel are filled at the start.
constexpr int kMinVehicles = 4;

// True when `lane` is one of `laneCount` lanes, or kNoLane in a scene without lanes.
bool isLaneOf(int lane, int laneCount)
{
    if (laneCount == 0) return lane == RideVehicle::kNoLane;
    return lane >= 0 && lane < laneCount;
}

} // namespace

std::string RideSceneData::check() const
{
    if (vehiclesPerRound < kMinVehicles) return "fewer than 4 vehicles per round";
    if (static_cast<size_t>(vehiclesPerRound) > vehicles.size()) return "more vehicles per round than keys";
    if (pictureFormat.find("%s") == std::string::npos) return "the picture format has no %s";
    for (size_t row = 0; row < vehicles.size(); ++row) {
        const RideVehicle& vehicle = vehicles[row];
        if (vehicle.key.empty()) return "row " + std::to_string(row) + " has no key";
        if (!isLaneOf(vehicle.lane, laneCount))
            return "the lane of " + vehicle.key + " is not one of the scene's lanes";
    }
    return std::string();
}
