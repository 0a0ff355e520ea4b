#include "menus/ModeSceneTable.h"

#include "puzzle/MainScene.h"

#include <array>

namespace {

using Table = std::array<ModeSceneTable::Factory, ModeSceneTable::kModeCount>;

// The modes whose scenes exist; the others open nothing yet.
Table builtInFactories()
{
    Table table{};
    table[1] = [] { return MainScene::createScene(); };
    return table;
}

// The factories by mode; filled with the built-in entries on first use.
Table& factories()
{
    static Table table = builtInFactories();
    return table;
}

bool isMode(int mode) { return mode >= 0 && mode < ModeSceneTable::kModeCount; }

} // namespace

void ModeSceneTable::setFactory(int mode, Factory factory)
{
    if (isMode(mode)) factories()[static_cast<size_t>(mode)] = std::move(factory);
}

bool ModeSceneTable::hasScene(int mode) { return isMode(mode) && factories()[static_cast<size_t>(mode)]; }

engine::Scene* ModeSceneTable::createScene(int mode)
{
    if (!isMode(mode)) return nullptr;
    const Factory& factory = factories()[static_cast<size_t>(mode)];
    return factory ? factory() : nullptr;
}
