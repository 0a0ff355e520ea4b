#pragma once

#include <string>

// The scene that each mode of the mode list opens directly (every mode but the rides, which go
// through the ride order), by its name in the SceneSwitcher. Hard, hardest and rotation share
// "HardMode": AudioManager's switches, set before the switch, choose the variant. Modes are
// 0..kModeCount-1; others, and the ride mode, have no scene name.
class ModeSceneTable {
public:
    static constexpr int kModeCount = 7;

    // The scene name of `mode`; empty when it has none.
    static std::string sceneName(int mode);
    // True when `mode`'s scene has a factory in the switcher.
    static bool hasScene(int mode);
};
