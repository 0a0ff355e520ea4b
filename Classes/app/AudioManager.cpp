/*
 * Keeps the state that scenes share and offers the sound, ride-order and hint helpers built on it.
 * Sounds are preloaded by path, and clearCache later releases those listed in _ListSound. Rides
 * follow a shuffled list of codes: goNextScene turns the code at the current position into a scene
 * name, switches to it and steps on, with a reshuffle at the end of the list. The hint helpers
 * attach sprites to a node the caller passes in, and the hint hands remove themselves when their
 * actions end.
 */
#include "app/AudioManager.h"

#include "app/RideSceneTable.h"
#include "app/RoundScene.h"
#include "app/SceneSwitcher.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <new>
#include <random>

using engine::Actions;
using engine::AudioEngine;

AudioManager* AudioManager::m_instance = nullptr;

float AudioManager::volume = 1.0f;
float AudioManager::volumeBgMusic = 0.2f;
bool AudioManager::bMusic = true;
bool AudioManager::bSpeaker = true;
int AudioManager::clickONE = 0;
int AudioManager::_audioID = AudioEngine::INVALID_AUDIO_ID;
std::string AudioManager::floderSound;
std::string AudioManager::languageCurrent;
std::string AudioManager::backgroundMusic2 = "Music/backgroundMusic2.mp3";
std::string AudioManager::backgroundMusic3 = "Music/backgroundMusic3.mp3";
std::vector<std::string> AudioManager::_ListSound;
// Names carry neither folder nor extension, the form preloadSound expects.
std::vector<std::string> AudioManager::_soundVehicle1 = {
    "Airplane_c_A1",      "Airplane_c2_A2",   "Airplane_c3_A3",
    "Airplane_c4_A4",     "Ambulance_c_C1",   "AugerExcavators_c_CT1",
    "Biplane_c_A5",       "Boat_c_B1",        "Bulldozer_c_CT2",
    "Bulldozer_c2_CT3",   "Bus_c_C2",         "Bus_c2_C3",
    "Car_c_C4",           "Car_c2_C5",        "Car_c3_C6",
    "CargoShip_c_B2",     "CargoShip_c2_B3",  "Convertible_c_C7",
    "Cranes_c_CT4",       "DragonBoat_c_B4",  "DriftingCar_c_C8",
    "DriftingCar_c2_C9",  "DumbTruck_c_CT5",  "Excavator_c_CT6",
    "Excavator_c2_CT7",   "Excavator_c3_CT8", "FierceJetFighter_c_A6",
    "FighterJet_A7",      "FireTruck_c_C10",  "FireTruck_c2_C11",
    "FishingBoat_c_B5",   "Forklift_c_CT9",   "Forklift_c2_CT10",
    "GarbageTruck_c_C12", "Helicopter_c_A9",  "Helicopter_c2_A10",
    "Helicopter_c3_A11",  "Hovercraft_c_B6",
};
std::vector<std::string> AudioManager::_soundEffect = {"click", "baloonPop", "fail", "magic1", "magic6", "ting", "Yay"};
// This order holds until the first shuffle. Each code must stand here once, because the search in
// goNextScene relies on it.
std::vector<int> AudioManager::_totalMode = {RIDE_CAR,   RIDE_SHIP,     RIDE_CTT,
                                             RIDE_TRAIN, RIDE_AIRPLANE, RIDE_ALL_VEHICLE};
int AudioManager::current_scene = 0;
bool AudioManager::loadResHard = false;
bool AudioManager::loadResNormal = false;
bool AudioManager::choosedHardest = false;
bool AudioManager::activeRotateMode = false;
std::vector<int> AudioManager::_ranTrafic1;
int AudioManager::current_hard_index = 0;
int AudioManager::choosedCarHard = 0;
bool AudioManager::checkChooseCar = true;
bool AudioManager::disableSetPosByAction = true;

namespace {

// Seconds of the fade into the next ride scene.
constexpr float kRideFade = 0.4f;
// Z order of the hint hands, above everything a scene shows.
constexpr int kGuideZ = 1000;
constexpr const char* kGuidePicture = "Home/guide.png";
constexpr const char* kLightPicture = "Home/button_menu/light.png";

} // namespace

AudioManager* AudioManager::getInstance()
{
    // The nothrow form gives null instead of an exception when memory runs out, and the next call
    // then tries again.
    if (!m_instance) m_instance = new (std::nothrow) AudioManager();
    return m_instance;
}

void AudioManager::preloadSound(const std::vector<std::string>& names, const std::string& folder)
{
    for (const std::string& name : names) {
        // append changes the string in place, so each name needs a fresh copy of the folder:
        // "Sounds" and "click" give "Sounds/click.mp3".
        std::string path = folder;
        AudioEngine::preload(path.append("/").append(name).append(".mp3"), [](bool) {});
    }
}

void AudioManager::loadSound(const std::string& path) { AudioEngine::preload(path); }

void AudioManager::clearCache()
{
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // The stand-in keeps bitmap-font data and glyph pages in one cache.
    engine::BitmapFont::purgeCachedData();
    for (const std::string& path : _ListSound) {
        engine::log("UNCACHE: %s", path.c_str());
        AudioEngine::uncache(path);
    }
    // Once the list is empty, a second call uncaches no path twice.
    _ListSound.clear();
}

void AudioManager::clearClick() { clickONE = 0; }

bool AudioManager::takeClick()
{
    // The first tap finds 0, raises the guard to 1 and passes; further taps find 1 and are refused
    // until clearClick runs, as it does in AdsScene::onEnter.
    if (clickONE > 0) return false;
    ++clickONE;
    return true;
}

void AudioManager::shuffleRideOrder()
{
    std::mt19937 generator(engine::Random::deviceSeed());
    // Shuffling only reorders the list, so each code is still present once.
    std::shuffle(_totalMode.begin(), _totalMode.end(), generator);
}

void AudioManager::goNextScene()
{
    if (_totalMode.empty()) {
        engine::log("goNextScene: no ride order");
        return;
    }
    // current_scene is public and can be set from elsewhere, so it is checked before it serves as
    // an index.
    if (current_scene < 0 || static_cast<size_t>(current_scene) >= _totalMode.size()) {
        engine::log("goNextScene: position %d outside the ride order", current_scene);
        current_scene = 0;
    }
    // Without this test the loop below would use up its whole limit and still end on a code that
    // has no scene.
    if (!RideSceneTable::hasAnyScene()) {
        engine::log("goNextScene: no ride scene is registered");
        return;
    }
    // Every pass through the order holds each code once, so a registered one comes within two.
    int code = _totalMode[static_cast<size_t>(current_scene)];
    // The limit of two passes allows for a reshuffle on the way. With six codes, the only
    // registered one at position 0 and the search starting at 1, five steps lead to the reshuffle
    // and at most five more to the code: ten, within the limit of 12.
    for (size_t passed = 0; !RideSceneTable::hasScene(code) && passed < 2 * _totalMode.size(); ++passed) {
        engine::log("goNextScene: no ride scene for code %d", code);
        advanceRidePosition();
        code = _totalMode[static_cast<size_t>(current_scene)];
    }
    if (!SceneSwitcher::switchTo(RideSceneTable::sceneName(code), SceneSwitcher::Transition::FADE, kRideFade))
        engine::log("goNextScene: the ride scene for code %d could not be opened", code);

    RoundScene::restartHeldMusic(backgroundMusic2);

    // The position moves on even when the switch failed, so the next call does not stick at the
    // same place.
    advanceRidePosition();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void AudioManager::advanceRidePosition()
{
    ++current_scene;
    // With six codes, position 4 becomes 5 and the method returns; from 5 the count reaches 6,
    // which is past the end, so the order is reshuffled and the position starts at 0.
    if (static_cast<size_t>(current_scene) < _totalMode.size()) return;
    shuffleRideOrder();
    current_scene = 0;
}

void AudioManager::guideMove(engine::Node* layer, const engine::Vec2& from, const engine::Vec2& to)
{
    if (!layer) {
        engine::log("guideMove: no layer");
        return;
    }
    engine::Sprite* hand = engine::Sprite::create(kGuidePicture);
    if (!hand) return;
    hand->setPosition(from);
    // The hand starts transparent so that the first fade-in is visible.
    hand->setOpacity(0);
    hand->setScale(1.2f);
    layer->addChild(hand, kGuideZ);
    // The hand blinks for 2 s and waits 0.4 s, shrinks in 0.3 s as if pressing, then drags for 1
    // s. After another second it vanishes and leaves the layer, about 4.7 s in all, so the caller
    // has nothing to clean up.
    hand->runAction(Actions::sequence(Actions::fadeIn(0.4f), Actions::fadeOut(0.4f), Actions::fadeIn(0.4f),
                                      Actions::fadeOut(0.4f), Actions::fadeIn(0.4f), Actions::delay(0.4f),
                                      Actions::scaleTo(0.3f, 1.0f), Actions::moveTo(1.0f, to), Actions::delay(1.0f),
                                      Actions::fadeOut(0.01f), Actions::removeSelf()));
}

void AudioManager::guideClick(engine::Node* layer, const engine::Vec2& position)
{
    if (!layer) {
        engine::log("guideClick: no layer");
        return;
    }
    engine::Sprite* hand = engine::Sprite::create(kGuidePicture);
    if (!hand) return;
    hand->setScale(0.7f);
    hand->setPosition(position);
    hand->setOpacity(0);
    layer->addChild(hand, kGuideZ);
    // Seven fades of 0.4 s between two waits of 0.5 s make about 3.8 s; the hand ends on a
    // fade-in, so it rests visible before it is removed.
    hand->runAction(Actions::sequence(Actions::delay(0.5f), Actions::fadeIn(0.4f), Actions::fadeOut(0.4f),
                                      Actions::fadeIn(0.4f), Actions::fadeOut(0.4f), Actions::fadeIn(0.4f),
                                      Actions::fadeOut(0.4f), Actions::fadeIn(0.4f), Actions::delay(0.5f),
                                      Actions::fadeOut(0.01f), Actions::removeSelf()));
}

void AudioManager::createSpRotaion(engine::Sprite* sprite)
{
    if (!sprite) {
        engine::log("createSpRotaion: no sprite");
        return;
    }
    engine::Sprite* light = engine::Sprite::create(kLightPicture);
    if (!light) return;
    light->setScale(1.3f);
    light->setOpacity(200);
    const engine::Size& size = sprite->getContentSize();
    // A child's position counts from the lower left corner of its parent's content, so half the
    // size is the centre wherever the sprite stands.
    light->setPosition(size.width / 2, size.height / 2);
    // 450 degrees a second is one and a quarter turns; the rotation is relative, so each repeat
    // goes on from the last angle without a jump.
    light->runAction(Actions::repeatForever(Actions::rotateBy(1.0f, 450.0f)));
    sprite->addChild(light, 1, "spLight");
}
