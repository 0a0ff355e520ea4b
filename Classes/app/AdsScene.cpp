/*
 * Ties a scene's time on screen to the ad events and to the sound. onEnter registers one listener
 * per event, each calling a virtual handler so that a derived scene's override runs; a covering ad
 * pauses all sound and a finished one resumes it. The ad itself advances only through update,
 * which initAdsScene schedules once the game manager is known. A scene that never calls
 * initAdsScene still hears the events but does not step the ad here.
 */
#include "app/AdsScene.h"

#include "app/AudioManager.h"
#include "app/GameConstants.h"
#include "app/GameManager.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/TextureCache.h"

namespace {

// Priority of the ad listeners: after node-bound listeners, before later fixed ones.
constexpr int kListenerPriority = 1;

engine::EventListenerCustom* listen(engine::EventDispatcher* dispatcher, const char* name,
                                    std::function<void(engine::EventCustom*)> callback)
{
    engine::EventListenerCustom* listener = engine::EventListenerCustom::create(name, callback);
    if (listener) dispatcher->addEventListenerWithFixedPriority(listener, kListenerPriority);
    return listener;
}

} // namespace

AdsScene::AdsScene() : sceneMusicId_(engine::AudioEngine::INVALID_AUDIO_ID) {}

// Covers a scene destroyed without leaving first: the listeners' callbacks hold this pointer and
// must not outlive it.
AdsScene::~AdsScene() { removeListeners(); }

void AdsScene::initAdsScene()
{
    gameManager_ = GameManager::getInstance();
    // Without a manager no update is scheduled, and the scene runs without ads.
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
    // The click guard is shared by all scenes, so a click taken in the previous scene would
    // otherwise still block this one.
    AudioManager::getInstance()->clearClick();
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    interstitialListener_ = listen(dispatcher, ADMOB_INTERSTITIAL_EVENT,
                                   [this](engine::EventCustom* event) { onAdmobInterstitialEvent(event); });
    rewardedVideoListener_ = listen(dispatcher, ADMOB_REWARDED_VIDEO_EVENT,
                                    [this](engine::EventCustom* event) { onAdmobRewardedVideoEvent(event); });
    turnOffSoundListener_ = listen(dispatcher, ADMOB_TURN_OFF_SOUND_EVENT,
                                   [this](engine::EventCustom* event) { onTurnOffSoundEvent(event); });
}

void AdsScene::onExit()
{
    removeListeners();
    if (sceneMusicId_ != engine::AudioEngine::INVALID_AUDIO_ID) engine::AudioEngine::stop(sceneMusicId_);
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::LayerColor::onExit();
}

void AdsScene::removeListeners()
{
    // Asks for an existing director only, so late destruction does not create a new one; without
    // it the references are just released.
    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::RefPtr<engine::EventListenerCustom>* listeners[] = {&interstitialListener_, &rewardedVideoListener_,
                                                                &turnOffSoundListener_};
    for (engine::RefPtr<engine::EventListenerCustom>* listener : listeners) {
        if (*listener && director) director->getEventDispatcher()->removeEventListener(listener->get());
        // Leaves null references behind, so the destructor's second pass after onExit finds
        // nothing to remove.
        listener->reset();
    }
}

void AdsScene::onAdmobInterstitialEvent(engine::EventCustom*) { turnOnSound(); }

void AdsScene::onAdmobRewardedVideoEvent(engine::EventCustom*) { turnOnSound(); }

void AdsScene::onTurnOffSoundEvent(engine::EventCustom*) { engine::AudioEngine::pauseAll(); }

void AdsScene::turnOnSound()
{
    if (AudioManager::bMusic) engine::AudioEngine::resumeAll();
}
