// Cost of one frame step of each ride scene in play: actions, scheduler, physics and the round's
// per-frame work (wraps, lane restarts, drifting scenery, the ad step), without drawing. Reported
// against the 20 ms frame budget of the game's 50 frames a second: "budget_%" is the share of the
// budget one step takes.
#include "app/AppDelegate.h"
#include "app/LanguageManager.h"
#include "app/SceneSwitcher.h"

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

// Boots the engine on the generated pack once for the whole program.
void boot()
{
    static bool booted = false;
    if (booted) return;
    booted = true;
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "ride_frame_bench";
    std::filesystem::create_directories(writable);
    engine::Device::setFrameSize(engine::Size(1334, 750));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(writable.string() + "/");
    files->setSearchPaths({WHEELIE_ASSET_DIR});
    for (const char* sheet :
         {"NormalMode/CAR.plist", "NormalMode/AIR_BOAT.plist", "NormalMode/CTT_TRAIN.plist", "images/uigame.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    LanguageManager::getInstance()->readFile();
    AppDelegate::registerScenes();
}

// Runs the ride scene `name` until its pieces have landed and its carriers are under way.
void startRide(const std::string& name)
{
    boot();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = SceneSwitcher::createScene(name);
    if (!director->getRunningScene())
        director->runWithScene(scene);
    else
        director->replaceScene(scene);
    for (int i = 0; i < 250; ++i) director->mainLoop(kFrame);
}

void BM_RideFrameStep(benchmark::State& state, const std::string& name)
{
    startRide(name);
    engine::Director* director = engine::Director::getInstance();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) director->mainLoop(kFrame);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        state.counters["budget_%"] = elapsed.count() / static_cast<double>(state.iterations()) / kPercentOfBudget;
}

BENCHMARK_CAPTURE(BM_RideFrameStep, AirPlane, std::string("AirPlane"));
BENCHMARK_CAPTURE(BM_RideFrameStep, Ship, std::string("Ship"));
BENCHMARK_CAPTURE(BM_RideFrameStep, AllVehicle, std::string("AllVehicle"));
BENCHMARK_CAPTURE(BM_RideFrameStep, Train, std::string("Train"));
BENCHMARK_CAPTURE(BM_RideFrameStep, CTT, std::string("CTT"));
BENCHMARK_CAPTURE(BM_RideFrameStep, Car, std::string("Car"));

} // namespace

BENCHMARK_MAIN();
