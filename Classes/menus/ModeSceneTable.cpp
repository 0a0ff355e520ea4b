#include "menus/ModeSceneTable.h"

#include <array>

namespace {

// The factories by mode; filled with the built-in entries on first use.
std::array<ModeSceneTable::Factory, ModeSceneTable::kModeCount>& factories()
{
    static std::array<ModeSceneTable::Factory, ModeSceneTable::kModeCount> table{};
    return table;
}

bool isMode(int mode) { return mode >= 0 && mode < ModeSceneTable::kModeCount; }

} // namespace

void ModeSceneTable::setFactory(int mode, Factory factory)
{
    if (isMode(mode)) factories()[static_cast<size_t>(mode)] = std::move(factory);
}

engine::Scene* ModeSceneTable::createScene(int mode)
{
    if (!isMode(mode)) return nullptr;
    const Factory& factory = factories()[static_cast<size_t>(mode)];
    return factory ? factory() : nullptr;
}
