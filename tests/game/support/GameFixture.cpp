/*
 * Boots the engine for a test, either alone with the game's scenes registered or through a real
 * AppDelegate, and turns what the game did into lists a test can compare. The audio state is reset
 * on construction, before any boot, and the harness is shut down in TearDown while the fixture's
 * members still exist. Event recording and the HTTP transport need a booted engine, so they come
 * after one of the boot methods. Bridge, analytics, audio and settings queries read records kept
 * by the testing modules.
 */
#include "GameFixture.h"

#include "AudioManagerStart.h"

#include "app/AppDelegate.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/Scene.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/TestHttpTransport.h"
#include "engine/testing/UserDefaultHooks.h"
#include "sdk/testing/AnalyticsRecord.h"
#include "sdk/testing/BridgeScript.h"

#include <fstream>
#include <sstream>

namespace {

// After the game's own listeners.
constexpr int kRecorderPriority = 1000;

// Scans from the front, so the order of the calls is kept; a name that was not called gives an
// empty list.
std::vector<sdk::testing::CallRecord> named(const std::vector<sdk::testing::CallRecord>& calls, const std::string& call)
{
    if (call.empty()) return calls;
    std::vector<sdk::testing::CallRecord> found;
    for (const sdk::testing::CallRecord& record : calls)
        if (record.call == call) found.push_back(record);
    return found;
}

} // namespace

// Done in the constructor so that a derived fixture's SetUp, which may already boot the game,
// finds the start values.
GameFixture::GameFixture() { AudioManagerStart::restore(); }

void GameFixture::TearDown() { h.shutdown(); }

void GameFixture::bootServices(harness::BootOptions options, bool ownAssets)
{
    // The test's own folder replaces whatever assetDir the caller set; the options are a copy, so
    // the caller's object is untouched.
    if (ownAssets) options.assetDir = assets.path();
    h.bootEngine(options);
    AppDelegate::registerScenes();
}

bool GameFixture::bootGame(harness::BootOptions options, bool ownAssets)
{
    if (ownAssets) options.assetDir = assets.path();
    // The harness gets the application by reference, so it must live until TearDown has shut the
    // harness down.
    app_ = std::make_unique<AppDelegate>();
    return h.bootGame(*app_, options);
}

void GameFixture::writeAsset(const std::string& relative, const std::string& contents) const
{
    assets.write(relative, contents);
}

void GameFixture::copyPackAsset(const std::string& relative) const
{
    // Binary mode and the byte stream keep pictures and sounds unchanged.
    std::ifstream in(harness::Harness::generatedAssetDir() + relative, std::ios::binary);
    ASSERT_TRUE(in) << "the pack has " << relative;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    writeAsset(relative, bytes.str());
}

engine::Scene* GameFixture::runLayer(engine::Node* layer)
{
    engine::Scene* scene = engine::Scene::create();
    if (layer) scene->addChild(layer);
    return h.runScene(scene);
}

engine::testing::TestHttpTransport* GameFixture::installHttp() { return engine::testing::TestHttpTransport::install(); }

void GameFixture::recordEvents(std::initializer_list<const char*> names)
{
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : names) {
        // The listener outlives this loop, so it captures its own copy of the name. Naming an
        // event in two calls adds two listeners and records it twice.
        std::string event = name;
        engine::EventListenerCustom* listener = engine::EventListenerCustom::create(
            event, [this, event](engine::EventCustom*) { events_.push_back(event); });
        dispatcher->addEventListenerWithFixedPriority(listener, kRecorderPriority);
    }
}

size_t GameFixture::recordedCount(const std::string& name) const
{
    size_t count = 0;
    for (const std::string& event : events_)
        if (event == name) ++count;
    return count;
}

std::map<std::string, std::string> GameFixture::settings() { return engine::testing::UserDefaultHooks::dump(); }

std::vector<std::string> GameFixture::audioOps()
{
    std::vector<std::string> ops;
    for (const engine::testing::AudioCall& call : engine::testing::AudioLog::calls()) ops.push_back(call.op);
    return ops;
}

std::vector<sdk::testing::CallRecord> GameFixture::bridgeCalls(const std::string& call)
{
    return named(sdk::testing::BridgeScript::calls(), call);
}

std::vector<sdk::testing::CallRecord> GameFixture::analyticsCalls(const std::string& call)
{
    return named(sdk::testing::AnalyticsRecord::calls(), call);
}
