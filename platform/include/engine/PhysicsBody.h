#pragma once

#include "engine/Ref.h"

namespace engine {

// A rigid body attached to one node. (Filled in by the physics module.)
class PhysicsBody : public Ref {
protected:
    PhysicsBody() = default;
};

} // namespace engine
