#pragma once

#include <string>
#include <vector>

// The 72 vehicles of hard mode and the order they come in. Row i of the three parallel lists
// describes vehicle i: its picture name (thumbnail frame "%s.png" and shadow file), its layout
// name ("res/Vehicle/%s.csb") and its name key (label text, engine sound, spoken name). The
// order is a shuffled pass through all 72 kept in AudioManager's statics; it outlives scenes.
// Invariant: AudioManager::current_hard_index stays within 0..71 after every take.
class HardCatalogue {
public:
    static constexpr int kVehicleCount = 72;
    // Vehicle categories, by index range: 0-15 air, 16-29 water, 30-56 road, 57-71 construction.
    enum Category { AIR = 0, WATER = 1, ROAD = 2, CONSTRUCTION = 3 };

    static const std::vector<std::string>& pictureNames();
    static const std::vector<std::string>& layoutNames();
    static const std::vector<std::string>& nameKeys();
    // The category of vehicle `index` (0..71).
    static Category categoryOf(int index);
    // The background pictures of the four categories, in category order.
    static const std::vector<std::string>& backgroundPictures();
    // The line logged when a round of `category` starts; empty for construction.
    static std::string categoryLogLine(Category category);

    // The vehicle of the next round: the order's entry at the current position, or the vehicle
    // chosen by play-again or the list (which clears that choice). Either way the position
    // advances by one; reaching the end reshuffles and starts again from 0. The first take of
    // a run fills and shuffles the order.
    static int takeNextVehicle();
    // Shuffles AudioManager::_ranTrafic1 uniformly with a fresh Mersenne Twister seeded from the
    // device's random source.
    static void shuffleOrder();
};
