#include "menus/ModeSceneTable.h"

#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"

#include <array>

namespace {

// By mode: easy, normal, hard, hardest, ride (through the ride order), rotation, colouring.
constexpr std::array<const char*, ModeSceneTable::kModeCount> kSceneNames = {
    SceneNames::kEasy, SceneNames::kNormal,      SceneNames::kHard, SceneNames::kHard, "",
    SceneNames::kHard, SceneNames::kPaintChooser};

} // namespace

std::string ModeSceneTable::sceneName(int mode)
{
    if (mode < 0 || mode >= kModeCount) return "";
    return kSceneNames[static_cast<size_t>(mode)];
}

bool ModeSceneTable::hasScene(int mode)
{
    const std::string name = sceneName(mode);
    return !name.empty() && SceneSwitcher::hasScene(name);
}
