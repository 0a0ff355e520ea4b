#pragma once

#include <string>
#include <utility>

// One row of a ride scene's table: everything the round and the scene know of one vehicle. The
// round reads the key, the picture and the piece; the other columns are read only by the scenes
// that use them and keep their "none" value elsewhere.
struct RideVehicle {
    // The lane of a vehicle in a scene whose carriers drift instead of driving lanes.
    static constexpr int kNoLane = -1;

    RideVehicle() = default;
    // A row of `vehicleKey` on lane `vehicleLane`, every other column at its "none".
    RideVehicle(std::string vehicleKey, int vehicleLane = kNoLane) : key(std::move(vehicleKey)), lane(vehicleLane) {}

    // Name key: node name of carrier and piece, label key, spoken name and engine sound.
    std::string key;
    // The stem filled into the scene's picture format; empty means the key.
    std::string picture;
    // The stem of the piece's sprite frame "<piece>.png"; empty means the key.
    std::string piece;
    // Index of the lane its carrier drives among the scene's lanes; kNoLane where there are none.
    int lane = kNoLane;
    // Frames of the animation its carrier wears (rotor, propeller or wheels); 0 for none.
    int frames = 0;
    // Stem of the still overlay its carrier wears above the picture; empty for none.
    std::string overlay;
    // Its piece and the piece's dark copy are shown mirrored.
    bool mirrored = false;

    const std::string& pictureStem() const { return picture.empty() ? key : picture; }
    const std::string& pieceKey() const { return piece.empty() ? key : piece; }
};
