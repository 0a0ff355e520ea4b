#pragma once

#include <string>
#include <vector>

// What one ride scene brings to the shared ride round: its vehicle lists and the values the round
// reads per scene. A row of the lists is one vehicle. Invariant once check() passes: 4 <=
// vehiclesPerRound <= keys.size(), and each optional parallel list is empty or as long as keys.
struct RideSceneData {
    // The scene's name in the SceneSwitcher; also the prefix of its log lines.
    std::string sceneName;
    // Name keys: node names of carrier and piece, label keys, spoken names and engine sounds.
    std::vector<std::string> keys;
    // Optional: the piece's sprite-frame stem per row; empty means the name key.
    std::vector<std::string> pieceKeys;
    // Optional: the stem filled into pictureFormat per row; empty means the name key.
    std::vector<std::string> pictureStems;
    // printf format of the carrier's vehicle picture, filled with the row's picture stem.
    std::string pictureFormat;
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
    // The piece frame stem and the picture stem of `row` (row < keys.size()).
    const std::string& pieceKey(size_t row) const;
    const std::string& pictureStem(size_t row) const;
};
