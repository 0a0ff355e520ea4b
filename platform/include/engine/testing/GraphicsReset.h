#pragma once

namespace engine::testing {

// Test hook that empties the graphics caches (textures, sheet key pieces and counts, sprite
// frames) and forgets open render-texture begins, so that each test starts fresh.
class GraphicsReset {
public:
    static void reset();
};

} // namespace engine::testing
