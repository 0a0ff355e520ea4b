#include "RideFixture.h"

#include "app/LanguageManager.h"
#include "app/SceneSwitcher.h"
#include "ride/DynamicPuzzlesScene.h"

#include "engine/Director.h"
#include "engine/PhysicsBody.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/RandomScript.h"

namespace {

const char* const kSheets[] = {"NormalMode/CAR.plist", "NormalMode/AIR_BOAT.plist", "NormalMode/CTT_TRAIN.plist",
                               "images/uigame.plist"};

void holdStill(engine::Sprite* carrier, const engine::Vec2& at)
{
    carrier->stopAllActions();
    carrier->setPosition(at);
    if (engine::PhysicsBody* body = carrier->getPhysicsBody()) body->setVelocity(engine::Vec2::ZERO);
}

} // namespace

void RideFixture::bootRide(harness::BootOptions options)
{
    bootServices(std::move(options));
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    LanguageManager::getInstance()->readFile();
}

DynamicPuzzlesScene* RideFixture::openRide(const std::string& sceneName, const std::vector<int>& rows)
{
    engine::testing::RandomScript::queue(rows);
    engine::Scene* scene = SceneSwitcher::createScene(sceneName);
    if (!scene) return nullptr;
    h.runScene(scene);
    return ride();
}

DynamicPuzzlesScene* RideFixture::ride() const
{
    engine::Scene* scene = h.runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<DynamicPuzzlesScene*>(child)) return layer;
    return nullptr;
}

void RideFixture::presentCarrier(size_t index, const engine::Vec2& at)
{
    const std::vector<engine::Sprite*>& carriers = ride()->getCarriers();
    for (size_t i = 0; i < carriers.size(); ++i) {
        const engine::Vec2 parked(-2000 - 400 * static_cast<float>(i), kStageY);
        holdStill(carriers[i], i == index ? at : parked);
    }
}

void RideFixture::dragPieceToStage(size_t index)
{
    h.drag(harness::Harness::worldCentre(ride()->getPieces()[index]), engine::Vec2(kStageX, kStageY));
}

void RideFixture::matchAll()
{
    const size_t count = ride()->getCarriers().size();
    for (size_t i = 0; i < count; ++i) {
        presentCarrier(i);
        dragPieceToStage(i);
        h.run(0.8f);
    }
}

float RideFixture::secondsUntil(const std::string& name, float maxSeconds)
{
    int frames = 0;
    const int limit = static_cast<int>(maxSeconds / harness::Harness::kFrame);
    while (!h.find(name)) {
        if (frames++ >= limit) return -1;
        h.step();
    }
    return static_cast<float>(frames) * harness::Harness::kFrame;
}

size_t RideFixture::playMark() { return engine::testing::AudioLog::plays().size(); }

std::vector<std::string> RideFixture::playedSince(size_t mark)
{
    std::vector<std::string> paths;
    const std::vector<engine::testing::AudioCall> plays = engine::testing::AudioLog::plays();
    for (size_t i = mark; i < plays.size(); ++i) paths.push_back(plays[i].path);
    return paths;
}
