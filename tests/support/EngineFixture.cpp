/*
 * Puts a scene on screen for engine tests by way of the harness, creating a plain one when the
 * test supplies none.
 */
#include "EngineFixture.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace harness {

engine::Scene* EngineFixture::runScene(engine::Scene* scene)
{
    return h.runScene(scene ? scene : engine::Scene::create());
}

void SceneFixture::SetUp()
{
    // The engine must be booted before a scene can run, and the scene must exist before addNode
    // uses it.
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
