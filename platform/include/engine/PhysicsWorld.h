#pragma once

#include "engine/Ref.h"

namespace engine {

// The physics world of one physics scene. (Filled in by the physics module.)
class PhysicsWorld : public Ref {
protected:
    PhysicsWorld() = default;
};

} // namespace engine
