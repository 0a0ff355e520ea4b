#include "EngineFixture.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace harness {

engine::Scene* EngineFixture::runScene(engine::Scene* scene)
{
    if (!scene) scene = engine::Scene::create();
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    h.step();
    return scene;
}

void SceneFixture::SetUp()
{
    EngineFixture::SetUp();
    scene = runScene();
    node = addNode();
}

engine::Node* SceneFixture::addNode()
{
    engine::Node* added = engine::Node::create();
    scene->addChild(added);
    return added;
}

} // namespace harness
