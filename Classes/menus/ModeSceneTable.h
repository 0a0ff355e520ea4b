#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Which factory builds the scene that each mode of the mode list opens directly (every mode but
// the rides, which go through the ride order). The built-in entries are the scenes' own
// `createScene` functions as they exist; setFactory replaces one. A mode without a factory
// opens nothing. Modes are 0..kModeCount-1; others have no entry.
class ModeSceneTable {
public:
    // Returns a new autoreleased scene, or nullptr when it cannot be built.
    using Factory = std::function<engine::Scene*()>;

    static constexpr int kModeCount = 7;

    // Sets (or, with an empty factory, clears) the factory of `mode`; other modes are ignored.
    static void setFactory(int mode, Factory factory);
    // The scene of `mode` built by its factory; nullptr when it has none.
    static engine::Scene* createScene(int mode);
    // True when `mode` has a factory.
    static bool hasScene(int mode);
};
