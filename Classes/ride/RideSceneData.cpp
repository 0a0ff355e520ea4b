#include "ride/RideSceneData.h"

namespace {

// Fewest vehicles a round can have: the four slots of the waiting panel are filled at the start.
constexpr int kMinVehicles = 4;

} // namespace

std::string RideSceneData::check() const
{
    if (vehiclesPerRound < kMinVehicles) return "fewer than 4 vehicles per round";
    if (static_cast<size_t>(vehiclesPerRound) > keys.size()) return "more vehicles per round than keys";
    if (!pieceKeys.empty() && pieceKeys.size() != keys.size()) return "piece keys and keys differ in length";
    if (!pictureStems.empty() && pictureStems.size() != keys.size()) return "picture stems and keys differ in length";
    if (pictureFormat.find("%s") == std::string::npos) return "the picture format has no %s";
    return std::string();
}

const std::string& RideSceneData::pieceKey(size_t row) const { return pieceKeys.empty() ? keys[row] : pieceKeys[row]; }

const std::string& RideSceneData::pictureStem(size_t row) const
{
    return pictureStems.empty() ? keys[row] : pictureStems[row];
}
