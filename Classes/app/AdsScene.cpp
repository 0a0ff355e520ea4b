/*
 * Ties sound and ads to the time a scene is on stage. onEnter registers the listeners, an ad event
 * then goes through a virtual handler that pauses or resumes the audio engine, and onExit drops
 * the registration. The per-frame ad step runs only once initAdsScene has stored a game manager
 * and scheduled it.
 */
#include "app/AdsScene.h"

#include "app/AudioManager.h"
#include "app/GameConstants.h"
#include "app/GameManager.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"

AdsScene::AdsScene() : sceneMusicId_(engine::AudioEngine::INVALID_AUDIO_ID) {}

void AdsScene::initAdsScene()
{
    gameManager_ = GameManager::getInstance();
    // Without a manager nothing is scheduled, so the scene still works but takes no ad step.
    if (!gameManager_) return;
    gameManager_->initFirebase();
    gameManager_->setUpIOS();
    scheduleUpdate();
}

void AdsScene::update(float dt)
{
    if (gameManager_) gameManager_->update(dt);
}

void AdsScene::onEnter()
{
    engine::LayerColor::onEnter();
    AudioManager::getInstance()->clearClick();
    // The lambdas call virtual handlers, so a derived scene's override receives the event without
    // registering again.
    listeners_.add(ADMOB_INTERSTITIAL_EVENT, [this](engine::EventCustom* event) { onAdmobInterstitialEvent(event); });
    listeners_.add(ADMOB_REWARDED_VIDEO_EVENT,
                   [this](engine::EventCustom* event) { onAdmobRewardedVideoEvent(event); });
    listeners_.add(ADMOB_TURN_OFF_SOUND_EVENT, [this](engine::EventCustom* event) { onTurnOffSoundEvent(event); });
}

void AdsScene::onExit()
{
    listeners_.removeAll();
    if (sceneMusicId_ != engine::AudioEngine::INVALID_AUDIO_ID) engine::AudioEngine::stop(sceneMusicId_);
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::LayerColor::onExit();
}

void AdsScene::onAdmobInterstitialEvent(engine::EventCustom*) { turnOnSound(); }

void AdsScene::onAdmobRewardedVideoEvent(engine::EventCustom*) { turnOnSound(); }

void AdsScene::onTurnOffSoundEvent(engine::EventCustom*) { engine::AudioEngine::pauseAll(); }

void AdsScene::turnOnSound()
{
    if (AudioManager::bMusic) engine::AudioEngine::resumeAll();
}
