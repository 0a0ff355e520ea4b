/*
 * Turns one table of vehicles into three string lists with matching indexes, each built on first
 * use and kept for the life of the program. The category is not stored in the table but read from
 * a row's index, so the order of the rows is part of the data. Taking a vehicle walks a shuffled
 * list of indexes whose contents and position sit in AudioManager, so the walk carries on from one
 * scene to the next. A pending choice replaces the walk's entry for one take, while the walk still
 * advances.
 */
#include "puzzle/HardCatalogue.h"

#include "app/AudioManager.h"

#include "engine/Random.h"

#include <random>

namespace {

// Name key and layout name of each vehicle, by index.
struct Row {
    // Also the stem of the picture name: row 16 gives "Boat_c_B1_p" because it is suffixed, row 17
    // plain "CargoShip_c_B2".
    const char* key;
    const char* layout;
    // The thumbnail and shadow carry the suffix "_p".
    bool suffixed;
};

// The array has a fixed size, so a missing row would compile and leave null pointers that column()
// would then turn into strings. A row moved across a category boundary changes its category;
// adding one means updating kVehicleCount and the boundaries below.
const Row kRows[HardCatalogue::kVehicleCount] = {
    {"Airplane_c_A1", "AP_airplane_c", false},
    {"Airplane_c2_A2", "AP_airplane_c2", false},
    {"Airplane_c3_A3", "AP_airplane_c3", false},
    {"Airplane_c4_A4", "AP_airplane_c4", false},
    {"Biplane_c_A5", "AP_biplane_c", false},
    {"FierceJetFighter_c_A6", "AP_FierceJetFighter_c", false},
    {"FighterJet_A7", "AP_FighterJet_c", false},
    {"GliderPlane_c_A8", "AP_gliderPlane_c", false},
    {"Helicopter_c_A9", "AP_helicopter_c", false},
    {"Helicopter_c2_A10", "AP_helicopter_c2", false},
    {"Helicopter_c3_A11", "AP_helicopter_c3", false},
    {"LightAircraft_c_A12", "AP_lightAircraft_c", false},
    {"PlaneBoeing_c_A13", "AP_planeBoeing_c", false},
    {"SeaPlane_c_A14", "AP_seaPlane_c", false},
    {"TwinEngineAircraft_c_A15", "AP_twinEngineAircraft_c", false},
    {"Rocket", "Rocket", false},
    {"Boat_c_B1", "B_Boat_c", true},
    {"CargoShip_c_B2", "B_cargoShip_c", false},
    {"CargoShip_c2_B3", "B_cargoShip_c2", false},
    {"DragonBoat_c_B4", "B_dragonBoat_c", false},
    {"FishingBoat_c_B5", "B_fishingBoat_c", false},
    {"LargeCruiseShip_c_B7", "B_largeCruiseShip_c", true},
    {"MotorBoat_c_B8", "B_motorBoat_c", false},
    {"RowBoat_c_B9", "B_rowBoat_c", false},
    {"Sailboat_c_B10", "B_sailBoat_c", true},
    {"SailBoat_c2_B11", "B_sailBoat_c2", false},
    {"Ship_c_B12", "B_Ship_c", false},
    {"Submarine_c_B13", "B_submarine_c", true},
    {"Submarine_c2_B14", "B_submarine_c2", false},
    {"Yacht_c_B15", "B_yacht_c", false},
    {"Ambulance_c_C1", "C_ambulance_c", false},
    {"Bus_c_C2", "C_bus_c", false},
    {"Bus_c2_C3", "C_bus_c2", true},
    {"Car_c_C4", "C_car_c", false},
    {"Car_c2_C5", "C_car_c2", true},
    {"Car_c3_C6", "C_car_c3", false},
    {"Convertible_c_C7", "C_convertible_c", false},
    {"DriftingCar_c_C8", "C_DriftingCar_c", false},
    {"DriftingCar_c2_C9", "C_DriftingCar_c2", true},
    {"FireTruck_c_C10", "C_fireTruck_c", false},
    {"GarbageTruck_c_C12", "C_garbageTruck_c", false},
    {"MonsterTruck_c_C14", "C_monsterTruck_c", false},
    {"Motocross_c_C15", "C_motocross", false},
    {"Motorcycle_c_C16", "C_motorcycle_c", false},
    {"PetroleumTankTruck_c_C17", "C_petroleumTankTruck_c", false},
    {"PoliceCar_c_C18", "C_policeCar_c", true},
    {"Tank_c_C19", "C_tank_c", false},
    {"Tank_c2_C20", "C_tank_c2", false},
    {"Taxi_c_C21", "C_taxi_c", false},
    {"TimberTrucks_c_C22", "C_timberTrucks_c", false},
    {"TowTruck_c_CT17", "C_towTruck_c", false},
    {"pickuptruck", "C_truck_c", false},
    {"Truck_c2_C24", "C_truck_c2", true},
    {"Van_c_C25", "C_van_c", false},
    {"VintageCars_c_C26", "C_VintageCars_c", false},
    {"RoadSweepers", "RoadSweepers", false},
    {"PoliceMotorbike", "PoliceMotorbike", false},
    {"LandfillCompactor_c_C13", "C_LandfillCompactor_c", false},
    {"Bulldozer_c2_CT3", "CT_bulldozer_c2", false},
    {"Cranes_c_CT4", "CT_Cranes_c", false},
    {"Excavator_c_CT6", "CT_excavator_c", false},
    {"Excavator_c2_CT7", "CT_excavator_c2", false},
    {"Excavator_c3_CT8", "CT_Excavators_c", false},
    {"Forklift_c_CT9", "CT_folklft_c", true},
    {"Forklift_c2_CT10", "CT_Forklift_c", false},
    {"AugerExcavators_c_CT1", "CT_LargeJackhammer_c", false},
    {"LoaderWheel_c_CT11", "CT_LoaderWheel_c", true},
    {"MixerTrucks_c_CT12", "CT_mixerTrucks_c", false},
    {"MotorGrader_C_CT13", "CT_MotorGrader_c", false},
    {"RentCranes_c_CT14", "CT_RentCranes_c", false},
    {"Scooptram_c_CT15", "CT_Scooptram_c", false},
    {"SteamRoller_c_CT16", "CT_steamRoller_c", false},
};

// First index of each category after air.
constexpr int kFirstWater = 16;
constexpr int kFirstRoad = 30;
constexpr int kFirstConstruction = 57;

// Builds one list in table order, which keeps index i the same vehicle in all three lists. A plain
// function pointer is enough because the lambdas passed in capture nothing.
std::vector<std::string> column(std::string (*pick)(const Row&))
{
    std::vector<std::string> names;
    for (const Row& row : kRows) names.push_back(pick(row));
    return names;
}

} // namespace

const std::vector<std::string>& HardCatalogue::pictureNames()
{
    // A function-local static is filled once, on the first call, so the returned reference stays
    // valid for later callers.
    static const std::vector<std::string> names =
        column([](const Row& row) { return std::string(row.key) + (row.suffixed ? "_p" : ""); });
    return names;
}

const std::vector<std::string>& HardCatalogue::layoutNames()
{
    static const std::vector<std::string> names = column([](const Row& row) { return std::string(row.layout); });
    return names;
}

const std::vector<std::string>& HardCatalogue::nameKeys()
{
    static const std::vector<std::string> names = column([](const Row& row) { return std::string(row.key); });
    return names;
}

HardCatalogue::Category HardCatalogue::categoryOf(int index)
{
    // The tests rely on rising boundaries: 16 fails the first and passes the second, so it is
    // WATER. Nothing is rejected: a negative index reads as AIR, one above 71 as CONSTRUCTION.
    if (index < kFirstWater) return AIR;
    if (index < kFirstRoad) return WATER;
    if (index < kFirstConstruction) return ROAD;
    return CONSTRUCTION;
}

const std::vector<std::string>& HardCatalogue::backgroundPictures()
{
    // HardMode indexes this list with the Category value, so the order must follow the enum.
    static const std::vector<std::string> pictures = {"Background/maybay_kho.png", "Background/thuyen_kho.png",
                                                      "Background/oto_kho.png", "Background/contruong.png"};
    return pictures;
}

std::string HardCatalogue::categoryLogLine(Category category)
{
    switch (category) {
    case AIR: return "MAYBAY";
    case WATER: return "THUYEN";
    case ROAD: return "OTO";
    case CONSTRUCTION: break;
    }
    return "";
}

int HardCatalogue::takeNextVehicle()
{
    // A reference, so filling and shuffling change the shared list itself.
    std::vector<int>& order = AudioManager::_ranTrafic1;
    if (order.empty()) {
        for (int i = 0; i < kVehicleCount; ++i) order.push_back(i);
        shuffleOrder();
    }
    int& position = AudioManager::current_hard_index;
    // The position is a shared static; a value outside the list starts the pass again instead of
    // reading past its end.
    if (position < 0 || position >= static_cast<int>(order.size())) position = 0;
    int index = order[static_cast<size_t>(position)];
    // The flag reads inverted: false means a choice is waiting. With position 5 and a choice of
    // 40, the take returns 40 and the position still becomes 6, so the entry at 5 is passed over
    // in this pass.
    if (!AudioManager::checkChooseCar) {
        index = AudioManager::choosedCarHard;
        AudioManager::checkChooseCar = true;
    }
    // Covers the chosen index as well as the order's entry, since callers index the lists with the
    // result unchecked.
    if (index < 0 || index >= kVehicleCount) index = 0;
    ++position;
    // With 72 entries, the take at position 71 raises it to 72, which reshuffles and returns to 0.
    // The new order may begin with the vehicle just returned.
    if (position >= static_cast<int>(order.size())) {
        shuffleOrder();
        position = 0;
    }
    return index;
}

void HardCatalogue::shuffleOrder()
{
    std::vector<int>& order = AudioManager::_ranTrafic1;
    std::mt19937 generator(engine::Random::deviceSeed());
    const size_t n = order.size();
    // Slot i swaps with a random slot from i to the end, so each entry is settled once. Writing i
    // + 1 < n rather than i < n - 1 keeps an empty list from wrapping the unsigned n - 1.
    for (size_t i = 0; i + 1 < n; ++i) {
        std::uniform_int_distribution<size_t> pick(i, n - 1);
        std::swap(order[i], order[pick(generator)]);
    }
}
