/*
 * Drives a round scene from boot to exit, so that tests need only say which mode they play.
 * openRound stores the mode, and the queueing, winning and home button helpers branch on that
 * member, so it must run before them. The helpers look the layer up in the running scene on each
 * call instead of keeping a pointer, which keeps them valid after a scene change. Next is reached
 * by winning first: reachEndControls, then pressNext.
 */
#include "RoundFixture.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/RoundScene.h"
#include "puzzle/EasyMode.h"
#include "puzzle/HardMode.h"
#include "puzzle/MainScene.h"
#include "ride/DynamicPuzzlesScene.h"

#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/RandomScript.h"
#include "sdk/testing/AdsScript.h"

#include <gtest/gtest.h>

using engine::Vec2;
using harness::Harness;
using sdk::testing::AdsScript;

namespace {

const std::vector<int> kFirstEight = {0, 1, 2, 3, 4, 5, 6, 7};
// Easy mode's round: land, background 0, candidates 0, 3 and 5 (the answer), column order 0.
const std::vector<int> kEasyDraws = {1, 0, 0, 3, 5, 0};
// Normal mode's round: the ambulance, the airliner Airplane_c2_A2 and the bulldozer, tray order 0.
const std::vector<int> kNormalDraws = {0, 0, 3, 1, 7, 2, 0};

} // namespace

void RoundFixture::bootRound(bool online)
{
    harness::BootOptions options;
    options.online = online;
    bootRide(options);
    for (const char* sheet : {"Home/ballDeal.plist", "Home/spriteSmall.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    AdsScript::setMode(AdsScript::Mode::MANUAL);
}

bool RoundFixture::openRound(Mode opened)
{
    mode = opened;
    engine::Scene* scene = nullptr;
    if (mode == Mode::RIDE) {
        if (!openRide("Ship", kFirstEight)) return false;
    } else {
        if (isHardMode(mode)) {
            // Hardest and rotation both set the first flag, and only rotation sets the second:
            // HARD gives false/false, HARDEST true/false, ROTATION true/true. The flags are
            // static, so both are written each time, or a value from an earlier round would carry
            // over.
            AudioManager::choosedHardest = mode != Mode::HARD;
            AudioManager::activeRotateMode = mode == Mode::ROTATION;
            AudioManager::checkChooseCar = false;
            AudioManager::choosedCarHard = kAmbulance;
        }
        // Must come before createScene, so that the draws are already waiting when the round is
        // built. The ride hands its draws to openRide instead.
        queueNextRound();
        scene = mode == Mode::EASY     ? EasyMode::createScene()
                : mode == Mode::NORMAL ? MainScene::createScene()
                                       : HardMode::createScene();
        if (!scene) return false;
        h.runScene(scene);
    }
    // Hard mode takes touches 4 s after the start; the ride's opening jumps land sooner.
    h.run(4.0f);
    return true;
}

// The hard modes match no line here and queue nothing. The other modes get their opening draws
// again.
void RoundFixture::queueNextRound() const
{
    if (mode == Mode::EASY) engine::testing::RandomScript::queue(kEasyDraws);
    if (mode == Mode::NORMAL) engine::testing::RandomScript::queue(kNormalDraws);
    if (mode == Mode::RIDE) engine::testing::RandomScript::queue(kFirstEight);
}

void RoundFixture::loadInterstitial()
{
    // The two calls are answered in order, with frames run in between so that the game can react
    // to the first before the second is completed.
    AdsScript::complete(AdsScript::Call::INITIALIZE);
    h.run(0.1f);
    AdsScript::complete(AdsScript::Call::LOAD);
    h.run(0.1f);
}

void RoundFixture::closeTheAd()
{
    // Presentation 1 means the ad is up and 0 that it is gone. Each needs its own step, because
    // the notifications reach the game through the main loop.
    AdsScript::complete(AdsScript::Call::SHOW);
    AdsScript::firePresentationChange(1);
    h.step();
    AdsScript::firePresentationChange(0);
    h.step();
}

RoundScene* RoundFixture::round() const
{
    engine::Scene* scene = h.runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<RoundScene*>(child)) return found;
    return nullptr;
}

void RoundFixture::reachEndControls()
{
    switch (mode) {
    case Mode::EASY: winEasy(); break;
    case Mode::NORMAL: winNormal(); break;
    case Mode::RIDE: winRide(); break;
    default: winHard(); break;
    }
    // A failed assertion in a win helper ends only that helper, so this wait still runs and
    // reports the missing controls.
    ASSERT_TRUE(h.runUntil([this] { return h.find("nextBtn") != nullptr; }, 15)) << "no end controls";
    h.run(8.0f);
}

void RoundFixture::winRide()
{
    for (size_t i = 0; i < ride()->getCarriers().size(); ++i) {
        presentCarrier(i);
        dragPieceToStage(i);
    }
}

void RoundFixture::winEasy()
{
    auto* scene = layer<EasyMode>();
    ASSERT_NE(scene, nullptr);
    engine::Node* shadow = h.find("foo_off");
    ASSERT_NE(shadow, nullptr);
    // One drag wins: the answer is the last sprite in the list.
    h.drag(Harness::worldCentre(scene->getSprites().back()), Harness::worldCentre(shadow));
}

void RoundFixture::winNormal()
{
    auto* scene = layer<MainScene>();
    ASSERT_NE(scene, nullptr);
    // Placed vehicles leave the list, so the front pair is always the next one to play. The limit
    // of 3 ends the loop if a drag does not take.
    for (int tries = 0; tries < 3 && !scene->getSprites().empty(); ++tries) {
        h.drag(Harness::worldCentre(scene->getSprites().front()), Harness::worldCentre(scene->getShadows().front()));
        h.run(1.0f);
    }
}

void RoundFixture::winHard()
{
    auto* scene = layer<HardMode>();
    ASSERT_NE(scene, nullptr);
    for (int tries = 0; tries < 8 && !scene->getParts().empty(); ++tries) {
        engine::Sprite* part = scene->getParts().front();
        // Turned upright first, so that a rotated part can be dropped like any other.
        part->setRotation(0);
        // The target's position is local while drags use world points. Converting through the
        // part's parent relies on parts and targets sharing that space.
        const Vec2 home = part->getParent()->convertToWorldSpace(scene->getTargets().front()->getPosition());
        h.drag(Harness::worldCentre(part), home);
        h.run(0.6f);
    }
}

engine::Node* RoundFixture::homeButton() const
{
    if (mode == Mode::RIDE) return h.find("home");
    engine::Node* menu = h.find("menu");
    return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
}

void RoundFixture::tapHome()
{
    engine::Node* home = homeButton();
    ASSERT_NE(home, nullptr) << "no home button";
    h.tap(Harness::worldCentre(home));
}

void RoundFixture::pressHome()
{
    auto* home = dynamic_cast<engine::MenuItem*>(homeButton());
    ASSERT_NE(home, nullptr) << "no home button";
    home->activate();
}

void RoundFixture::callHomeAgain()
{
    // Only the lookups that match the running layer act; once no round layer is running, nothing
    // is called.
    if (auto* scene = layer<EasyMode>()) scene->imageHomeButton(nullptr);
    if (auto* scene = layer<MainScene>()) scene->imageHomeButton(nullptr);
    if (auto* scene = layer<DynamicPuzzlesScene>()) scene->imageHomeButton(nullptr);
    if (auto* scene = layer<HardMode>()) {
        scene->imageHomeButton(nullptr);
        scene->preQuit();
    }
}

void RoundFixture::pressNext()
{
    engine::Node* next = h.find("nextBtn");
    ASSERT_NE(next, nullptr) << "no next control";
    h.tap(Harness::worldCentre(next));
}

int RoundFixture::counter() { return GameManager::getInstance()->getNumberOfInterstitialShow(); }

std::vector<std::vector<std::string>> RoundFixture::loggedEvents()
{
    std::vector<std::vector<std::string>> events;
    for (const sdk::testing::CallRecord& call : analyticsCalls("logEvent")) events.push_back(call.args);
    return events;
}
