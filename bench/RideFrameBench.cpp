// Cost of one frame step of the boat ride in play: actions, scheduler, physics and the round's
// per-frame work (boat wraps, drifting scenery, the ad step), without drawing. Reported against
// the 20 ms frame budget of the game's 50 frames a second: "budget_%" is the share of the budget
// one step takes.
#include "app/AppDelegate.h"
#include "app/LanguageManager.h"
#include "ride/Ship.h"

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

// Seconds per frame, and the step time that is 1 % of it.
constexpr float kFrame = 0.02f;
constexpr double kPercentOfBudget = kFrame / 100.0;

// Boots the engine on the generated pack and runs the boat ride until its pieces have landed,
// once for the whole program.
void startRide()
{
    static bool started = false;
    if (started) return;
    started = true;
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "ride_frame_bench";
    std::filesystem::create_directories(writable);
    engine::Device::setFrameSize(engine::Size(1334, 750));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(writable.string() + "/");
    files->setSearchPaths({WHEELIE_ASSET_DIR});
    for (const char* sheet : {"NormalMode/AIR_BOAT.plist", "images/uigame.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    LanguageManager::getInstance()->readFile();
    AppDelegate::registerScenes();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(Ship::createScene());
    for (int i = 0; i < 100; ++i) director->mainLoop(kFrame);
}

void BM_RideFrameStep(benchmark::State& state)
{
    startRide();
    engine::Director* director = engine::Director::getInstance();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) director->mainLoop(kFrame);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        state.counters["budget_%"] = elapsed.count() / static_cast<double>(state.iterations()) / kPercentOfBudget;
}
BENCHMARK(BM_RideFrameStep);

} // namespace

BENCHMARK_MAIN();
