#pragma once

#include <functional>

namespace engine {
class Scene;
}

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

// Which factory builds the ride scene of each ride code. The built-in entries are the ride
// scenes' `createScene` functions; setFactory replaces one. A code without a factory builds
// nothing.
// Invariant: codes outside 0..4 share the entry of RIDE_ALL_VEHICLE.
class RideSceneTable {
public:
    // Returns a new autoreleased scene, or nullptr when it cannot be built.
    using Factory = std::function<engine::Scene*()>;

    // The code whose entry serves `code`: itself for 0..4, else RIDE_ALL_VEHICLE.
    static int entryFor(int code);
    // Sets (or, with an empty factory, clears) the factory of `code`'s entry.
    static void setFactory(int code, Factory factory);
    // The scene of `code` built by its factory; nullptr when none is registered.
    static engine::Scene* createScene(int code);
    // True when every ride code has a factory, so the ride order can be played through.
    static bool hasEveryScene();
};
