#include "app/SceneSwitcher.h"

#include "app/AudioManager.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

#include <map>

namespace {

std::map<std::string, SceneSwitcher::Factory>& factories()
{
    static std::map<std::string, SceneSwitcher::Factory> table;
    return table;
}

engine::Scene* wrap(engine::Scene* scene, SceneSwitcher::Transition transition, float duration)
{
    using Transition = SceneSwitcher::Transition;
    switch (transition) {
    case Transition::FADE: return engine::TransitionScene::createFade(duration, scene);
    case Transition::FADE_WHITE: return engine::TransitionScene::createFade(duration, scene, engine::Color3B::WHITE);
    case Transition::PROGRESS_IN_OUT: return engine::TransitionScene::createProgressInOut(duration, scene);
    case Transition::MOVE_IN_LEFT: return engine::TransitionScene::createMoveInLeft(duration, scene);
    case Transition::NONE: break;
    }
    return scene;
}

} // namespace

void SceneSwitcher::registerScene(const std::string& name, Factory factory)
{
    if (factory)
        factories()[name] = std::move(factory);
    else
        factories().erase(name);
}

bool SceneSwitcher::hasScene(const std::string& name) { return factories().count(name) != 0; }

engine::Scene* SceneSwitcher::createScene(const std::string& name)
{
    auto found = factories().find(name);
    engine::Scene* scene = found == factories().end() ? nullptr : found->second();
    if (!scene) engine::log("%s: the scene could not be made", name.c_str());
    return scene;
}

bool SceneSwitcher::switchTo(const std::string& name, Transition transition, float duration)
{
    return replaceWith(createScene(name), transition, duration);
}

bool SceneSwitcher::switchToGuarded(const std::string& name, Transition transition, float duration)
{
    if (!AudioManager::takeClick()) return false;
    return switchTo(name, transition, duration);
}

bool SceneSwitcher::replaceWith(engine::Scene* scene, Transition transition, float duration)
{
    if (!scene) return false;
    engine::Scene* shown = wrap(scene, transition, duration);
    if (!shown) {
        engine::log("the transition could not be made");
        return false;
    }
    engine::Director::getInstance()->replaceScene(shown);
    return true;
}
