#include "engine/Scene.h"

#include "engine/Director.h"
#include "engine/PhysicsWorld.h"

#include "engine/Create.h"

namespace engine {

Scene::Scene() { ignoreAnchorPointForPosition_ = true; }

Scene::~Scene()
{
    if (physicsWorld_) physicsWorld_->release();
}

Scene* Scene::create() { return createWithInit<Scene>(); }

bool Scene::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

Scene* Scene::createWithPhysics()
{
    return createWith<Scene>([](Scene* scene) { return scene->initWithPhysics(); });
}

bool Scene::initWithPhysics()
{
    if (!init()) return false;
    // A repeated call keeps the existing world; replacing it would lose the reference retained
    // below.
    if (physicsWorld_) return true;
    physicsWorld_ = PhysicsWorld::create();
    if (!physicsWorld_) return false;
    physicsWorld_->retain();
    return true;
}

} // namespace engine
