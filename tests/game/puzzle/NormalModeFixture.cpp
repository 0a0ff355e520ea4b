/*
 * Boots the services, scripts the random draws of a round, opens the scene and plays it through
 * simulated touches. The order matters: bootNormal() comes first, and the draws must be queued
 * before the scene that uses them is created. The remaining helpers look nodes up afresh in the
 * running scene through the harness, so they keep working after a scene change.
 */
#include "NormalModeFixture.h"

#include "app/LanguageManager.h"
#include "puzzle/MainScene.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/RandomScript.h"

namespace {

// The sheets whose frames normal mode and the balloon reward show.
const char* const kSheets[] = {"NormalMode/CAR.plist", "NormalMode/AIR_BOAT.plist", "NormalMode/CTT_TRAIN.plist",
                               "Home/ballDeal.plist", "images/uigame.plist"};

// Seconds the elastic slide of the tray needs to settle.
constexpr float kSettle = 1.0f;

} // namespace

void NormalModeFixture::bootNormal(harness::BootOptions options, bool readLanguage)
{
    bootServices(std::move(options));
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    if (readLanguage) LanguageManager::getInstance()->readFile();
}

// Background and vehicle alternate and the tray comes last: the default draws become 0 0 3 1 7 2
// 0. `vehicles` needs at least as many entries as `backgrounds`, and neither may repeat a value,
// or a redraw shifts the rest.
void NormalModeFixture::queueRound(const RoundDraws& draws)
{
    std::vector<int> values;
    for (size_t m = 0; m < draws.backgrounds.size(); ++m) {
        values.push_back(draws.backgrounds[m]);
        values.push_back(draws.vehicles[m]);
    }
    values.push_back(draws.tray);
    engine::testing::RandomScript::queue(values);
}

MainScene* NormalModeFixture::openMainScene(const RoundDraws& draws)
{
    queueRound(draws);
    engine::Scene* scene = MainScene::createScene();
    if (!scene) return nullptr;
    engine::Director::getInstance()->runWithScene(scene);
    // The scene has to be running before mainScene() can find its layer.
    h.step();
    return mainScene();
}

MainScene* NormalModeFixture::mainScene() const
{
    engine::Scene* scene = h.runningScene();
    if (!scene) return nullptr;
    // Looks at direct children only, as the layer sits right below the scene.
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<MainScene*>(child)) return layer;
    return nullptr;
}

engine::Sprite* NormalModeFixture::sprite(const std::string& key, bool wantShadow) const
{
    for (engine::Node* node : h.findAll(key)) {
        // The name label bears the same key, so it is filtered out here before the static cast;
        // the texture path then tells shadow from vehicle.
        if (node->getDescription() != "Sprite") continue;
        auto* found = static_cast<engine::Sprite*>(node);
        const bool isShadow = found->getTextureKey().find("NormalShadow/") != std::string::npos;
        if (isShadow == wantShadow) return found;
    }
    return nullptr;
}

void NormalModeFixture::dragVehicleTo(const std::string& key, const engine::Node* target)
{
    h.drag(harness::Harness::worldCentre(vehicle(key)), harness::Harness::worldCentre(target));
    h.run(kSettle);
}

void NormalModeFixture::dragVehicleOntoItsShadow(const std::string& key) { dragVehicleTo(key, shadow(key)); }

void NormalModeFixture::winRound()
{
    // Copied before the first drag, so the loop does not depend on the list while the round
    // changes.
    const std::vector<std::string> names = mainScene()->getRoundNames();
    for (const std::string& key : names) dragVehicleOntoItsShadow(key);
}

float NormalModeFixture::waitForEndControls()
{
    int frames = 0;
    // The limit ends the wait when the button never appears; the result is then 2000 frames' worth
    // of seconds. The landing time run afterwards is not included in it.
    while (!h.find("nextBtn") && frames < 2000) {
        h.step();
        ++frames;
    }
    // The next control lands after its 3.5 s wait and 3 s jump; play-again after 3.5 s.
    h.run(7.0f);
    return static_cast<float>(frames) * harness::Harness::kFrame;
}

void NormalModeFixture::tapNode(const std::string& name) { h.tap(harness::Harness::worldCentre(&h.get(name))); }

size_t NormalModeFixture::playMark() { return engine::testing::AudioLog::plays().size(); }

std::vector<std::string> NormalModeFixture::playedSince(size_t mark)
{
    std::vector<std::string> paths;
    const std::vector<engine::testing::AudioCall> plays = engine::testing::AudioLog::plays();
    // A mark is an index into the full log: with mark 4 and six plays, entries 4 and 5 are
    // returned, and with nothing new the result is empty.
    for (size_t i = mark; i < plays.size(); ++i) paths.push_back(plays[i].path);
    return paths;
}
