#pragma once

#include "ride/RideVehicle.h"

#include <string>
#include <vector>

// What one ride scene brings to the shared ride round: its table of vehicles, one row each, and
// the values the round reads per scene. Invariant once check() passes: 4 <= vehiclesPerRound <=
// vehicles.size(), every row has a key, and every row's lane is one of the scene's laneCount
// lanes (kNoLane in a scene without lanes).
struct RideSceneData {
    // The scene's name in the SceneSwitcher; also the prefix of its log lines.
    std::string sceneName;
    // The vehicles; a row's index is the row number the round draws.
    std::vector<RideVehicle> vehicles;
    // printf format of the carrier's vehicle picture, filled with the row's picture stem.
    std::string pictureFormat;
    // Lanes the scene's carriers drive; 0 in the scenes whose carriers drift.
    int laneCount = 0;
    // Vehicles drawn for one round (N).
    int vehiclesPerRound = 0;
    // Z order of the pieces when created and released.
    int pieceZ = 0;
    // Z order of the waiting panel.
    int panelZ = 0;
    // Horizontal scale of the waiting panel (its vertical scale is always 3).
    float panelScaleX = 1;
    // When not empty, the text key every label shows instead of its own key.
    std::string labelKey;

    // Empty when the table is sound; otherwise what is wrong with it.
    std::string check() const;
};
