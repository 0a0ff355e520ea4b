#pragma once

#include <string>

// Ride-scene codes as the ride order holds them.
enum RideSceneCode {
    RIDE_CAR = 0,
    RIDE_SHIP = 1,
    RIDE_CTT = 2,
    RIDE_TRAIN = 3,
    RIDE_AIRPLANE = 4,
    // The mixed scene; every code outside 0..4 opens it too.
    RIDE_ALL_VEHICLE = 5,
};

// The ride scene of each ride code, by its name in the SceneSwitcher ("Car", "Ship", "CTT",
// "Train", "AirPlane", "AllVehicle").
// Invariant: codes outside 0..4 share the entry of RIDE_ALL_VEHICLE.
class RideSceneTable {
public:
    // The code whose entry serves `code`: itself for 0..4, else RIDE_ALL_VEHICLE.
    static int entryFor(int code);
    // The scene name of `code`'s entry.
    static std::string sceneName(int code);
    // True when the scene of `code`'s entry has a factory.
    static bool hasScene(int code);
    // True when at least one ride scene has a factory, so the ride order has something to open.
    static bool hasAnyScene();
};
