#pragma once

#include "Harness.h"

#include <gtest/gtest.h>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace harness {

// GoogleTest fixture for engine-only tests: boots the engine headless with fixed inputs and
// the generated asset pack; the harness resets every engine singleton afterwards.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { h.bootEngine(options()); }
    // Ends the run before the test's own members go, so exit hooks may still use them.
    void TearDown() override { h.shutdown(); }
    // Tests override this to change the boot.
    virtual BootOptions options() const { return BootOptions(); }
    // Makes `scene` (a new plain scene when null) the running scene and steps one frame so that
    // it has entered. Returns it.
    engine::Scene* runScene(engine::Scene* scene = nullptr);

    Harness h;
};

// An engine fixture with a running plain scene and one node in it.
class SceneFixture : public EngineFixture {
protected:
    void SetUp() override;
    // A new node added to the scene.
    engine::Node* addNode();

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

} // namespace harness
