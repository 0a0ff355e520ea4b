#pragma once

#include "app/SettingKeys.h"

#include "engine/UserDefault.h"

// The game's stored settings: the engine's settings store, read and written under the keys of
// SettingKeys (which this header brings along). Main thread only.
class Settings {
public:
    // The store every scene and service of the game reads and writes its settings in.
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
};
