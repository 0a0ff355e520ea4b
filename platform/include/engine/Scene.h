#pragma once

#include "engine/Node.h"

namespace engine {

class PhysicsWorld;

// The root of a running tree. Its size is the visible size; it ignores the anchor. A scene may
// own a physics world; one added under another scene acts as a plain node.
class Scene : public Node {
public:
    static Scene* create();
    // A scene with a physics world (default gravity (0, 0)).
    static Scene* createWithPhysics();
    bool init() override;
    virtual bool initWithPhysics();

    // The world of a physics scene; nullptr for a plain scene.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_; }

    std::string getDescription() const override { return "Scene"; }

    Scene();
    ~Scene() override;

protected:
    // Owned; nullptr for a plain scene.
    PhysicsWorld* physicsWorld_ = nullptr;
};

} // namespace engine
