#pragma once

#include "Harness.h"
#include "TempDir.h"

#include "engine/Application.h"
#include "sdk/testing/CallRecord.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
namespace testing {
class TestHttpTransport;
}
} // namespace engine

// GoogleTest fixture of the game's tests: boots the engine headless with fixed inputs (the
// game's services start on first use, as they do in the game) and offers what game tests
// inspect. ctest runs each test in its own process; when several run in one process, each
// still starts from AudioManager's shared state as the game starts with it.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    // Ends the run before the test's own members go.
    void TearDown() override;

    // Engine only; services are created when a test first calls them. With `ownAssets` the
    // asset folder is `assets` (files written with writeAsset), else the options' folder.
    void bootServices(harness::BootOptions options = harness::BootOptions(), bool ownAssets = false);

    // Boots the game's application object: context attributes, then launch (which opens the
    // loading scene). Returns what launch returned. `ownAssets` as for bootServices.
    bool bootGame(harness::BootOptions options = harness::BootOptions(), bool ownAssets = false);
    engine::Application* app() const { return app_.get(); }

    // Writes a file into the test's own asset folder.
    void writeAsset(const std::string& relative, const std::string& contents) const;
    // Copies a file of the generated pack into the test's own asset folder.
    void copyPackAsset(const std::string& relative) const;

    // Makes a new plain scene holding `layer` (may be null) the running scene and steps one
    // frame so that both have entered. Returns the scene.
    engine::Scene* runLayer(engine::Node* layer);

    // Installs a test HTTP transport (after boot) and returns it.
    engine::testing::TestHttpTransport* installHttp();

    // Records every custom event of these names, in order, from now on (after boot).
    void recordEvents(std::initializer_list<const char*> names);
    const std::vector<std::string>& recordedEvents() const { return events_; }
    size_t recordedCount(const std::string& name) const;

    // Every stored setting with its value as text.
    static std::map<std::string, std::string> settings();
    // Names of the audio engine's calls, in order ("play", "pause-all", ...).
    static std::vector<std::string> audioOps();
    // The app-bridge calls named `call` ("openUrl", ...), oldest first; every call when empty.
    static std::vector<sdk::testing::CallRecord> bridgeCalls(const std::string& call = "");
    // The analytics calls named `call`, oldest first; every call when empty.
    static std::vector<sdk::testing::CallRecord> analyticsCalls(const std::string& call = "");

    harness::Harness h;
    // The test's own asset folder (see bootServices).
    harness::TempDir assets;

private:
    // The application booted by bootGame; null before.
    std::unique_ptr<engine::Application> app_;
    std::vector<std::string> events_;
};
