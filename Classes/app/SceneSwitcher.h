#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

// The one place that replaces the running scene. Scenes are made by name from factories
// registered at start-up (AppDelegate::registerScenes), so a scene that opens another needs
// only its name, never its header. A name without a factory, or a factory that gives nothing,
// is logged and the running scene stays.
class SceneSwitcher {
public:
    // Returns a new autoreleased scene, or nullptr when it cannot be built.
    using Factory = std::function<engine::Scene*()>;

    // How the new scene comes in. FADE goes through black, FADE_WHITE through white.
    enum class Transition { NONE, FADE, FADE_WHITE, PROGRESS_IN_OUT, MOVE_IN_LEFT };

    // Sets (or, with an empty factory, clears) the factory of `name`.
    static void registerScene(const std::string& name, Factory factory);
    // True when `name` has a factory.
    static bool hasScene(const std::string& name);
    // The scene `name`'s factory builds; nullptr (logged) when it has none or it gives nothing.
    static engine::Scene* createScene(const std::string& name);
    // Builds `name` and replaces the running scene with it through `transition` lasting
    // `duration` seconds. Returns false, logged, when nothing was built.
    static bool switchTo(const std::string& name, Transition transition = Transition::NONE, float duration = 0);
    // As switchTo, but only while the click guard is free (AudioManager::takeClick raises it);
    // false without a switch when the guard is taken.
    static bool switchToGuarded(const std::string& name, Transition transition = Transition::NONE, float duration = 0);
    // Replaces the running scene with `scene` (may be null: logged, nothing happens).
    static bool replaceWith(engine::Scene* scene, Transition transition, float duration);
};
