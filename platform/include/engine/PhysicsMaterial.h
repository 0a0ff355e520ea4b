#pragma once

namespace engine {

// Mass and surface properties given to the shapes of a body. Kept exactly as given; a body
// clamps restitution and friction to [0, 1] per shape when it builds them.
struct PhysicsMaterial {
    // Mass per square point.
    float density = 0.1f;
    // Bounciness: 0 = none, 1 = fully elastic.
    float restitution = 0.5f;
    // Coulomb friction coefficient.
    float friction = 0.5f;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float densityValue, float restitutionValue, float frictionValue)
        : density(densityValue), restitution(restitutionValue), friction(frictionValue)
    {
    }
};

} // namespace engine
