/*
 * Moves one interstitial ad along by polling: each frame, update reads the last initialise, load
 * and show results and takes the next step, while the completion callbacks only log and adjust
 * isInitialised_. A hidden ad can be noticed by two routes, that poll and the listener's report
 * through onPresentationChanged. The flag interstitialAdShown, cleared by whichever comes first,
 * keeps one showing from being answered twice. Callbacks carry the id of the ad they were started
 * for, so a late result for a replaced ad changes no flag. Until initInterstitial has created an
 * ad, update and loadInterstitial return at once.
 */
#include "ads/FirebaseAdMobManager.h"

#include "ads/LoggingInterstitialAdListener.h"
#include "app/GameConfig.h"
#include "app/GameConstants.h"

#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "sdk/AdRequest.h"
#include "sdk/App.h"

#include <new>

using sdk::FutureStatus;
using sdk::ads::InterstitialAd;

namespace {

// An ad has been shown and has not been reported hidden (or found hidden) yet.
bool interstitialAdShown = false;

// The request of every load.
sdk::ads::AdRequest makeAdRequest()
{
    sdk::ads::AdRequest request;
    request.testDeviceIds = GameConfig::getInstance()->getTestDevices();
    request.keywords = {"Kids", "Game", "Fun", "Education", "Top", "puzzle", "car", "kids car"};
    request.extras = {{"the_name_of_an_extra", "the_value_for_that_extra"}};
    request.birthday = {10, 11, 1986};
    request.gender = sdk::ads::AdRequest::Gender::UNKNOWN;
    request.childDirectedTreatment = sdk::ads::AdRequest::ChildDirectedTreatment::TAGGED;
    return request;
}

// Complete does not mean successful: callers that need success also test error().
bool isComplete(const sdk::Future<void>& result) { return result.status() == FutureStatus::COMPLETE; }

void logError(const sdk::Future<void>& result)
{
    engine::log("ERROR: Action failed with error code %d and message \"%s\".", result.error(),
                result.errorMessage().c_str());
}

} // namespace

FirebaseAdMobManager* FirebaseAdMobManager::getInstance()
{
    static FirebaseAdMobManager* instance = nullptr;
    // A failed allocation leaves the pointer null, so the caller gets null and the next call tries
    // again.
    if (!instance) instance = new (std::nothrow) FirebaseAdMobManager();
    return instance;
}

// Constructor and destructor are defined here because the unique_ptr to the listener needs its
// complete type, which the header only forward-declares.
FirebaseAdMobManager::FirebaseAdMobManager() = default;

FirebaseAdMobManager::~FirebaseAdMobManager() = default;

bool FirebaseAdMobManager::init(bool rewardedEnabled)
{
    initInterstitial();
    rewardedEnabled_ = rewardedEnabled;
    return true;
}

sdk::ads::InterstitialAd::AdParent FirebaseAdMobManager::getAdParent()
{
    const sdk::App* app = sdk::App::getInstance();
    return app ? app->hostActivity() : nullptr;
}

bool FirebaseAdMobManager::isCurrentAd(int adId) const { return interstitialAd_ && interstitialAd_->id() == adId; }

void FirebaseAdMobManager::initInterstitial()
{
    // Replacing the ad while it is shown would destroy it on screen, so a shown ad blocks this as
    // well as an initialised one.
    if (isInitialised_ || interstitialAdShown) return;
    if (!interstitialListener_) interstitialListener_ = std::make_unique<LoggingInterstitialAdListener>(this);
    interstitialAdShown = false;
    interstitialAd_.reset();
    interstitialAd_ = std::make_unique<InterstitialAd>();
    // A new ad owes nothing to its predecessor: it is loaded afresh and not available until then.
    loadRequested_ = false;
    interstitialAvailable_ = false;
    engine::log("Initializing the interstitial ad.");

    // Captured by value, so the callback can tell later whether its ad is still the current one.
    int adId = interstitialAd_->id();
    sdk::Future<void> result =
        interstitialAd_->initialize(getAdParent(), GameConfig::getInstance()->getInterstitialAdUnit());
    result.onCompletion([this, adId](const sdk::Future<void>& done) {
        bool failed = done.error() != 0;
        engine::MainLoop::post([this, adId, failed] {
            if (failed && isCurrentAd(adId)) isInitialised_ = false;
        });
    });
    isInitialised_ = true;
}

void FirebaseAdMobManager::loadInterstitial()
{
    if (!interstitialAd_) return;
    // Set on each load because initInterstitial makes a new ad object, which starts without this
    // listener.
    interstitialAd_->setListener(interstitialListener_.get());
    engine::log("Loading the interstitial ad.");

    int adId = interstitialAd_->id();
    sdk::Future<void> result = interstitialAd_->loadAd(makeAdRequest());
    result.onCompletion([this, adId](const sdk::Future<void>& done) {
        // The result itself is captured, so its code and message can still be logged when the task
        // runs.
        engine::MainLoop::post([this, adId, done] {
            if (done.error() == 0) {
                engine::log("Loading the interstitial ad completed successfully.");
                // A retry that loaded ends the failure: the ad is set up again.
                if (isCurrentAd(adId)) isInitialised_ = true;
                return;
            }
            engine::log("Loading the interstitial ad failed.");
            logError(done);
            if (isCurrentAd(adId)) isInitialised_ = false;
        });
    });
}

void FirebaseAdMobManager::update(float)
{
    if (!interstitialAd_) return;
    sdk::Future<void> initialised = interstitialAd_->initializeLastResult();
    // An ad whose initialisation failed stops here each frame until initInterstitial replaces it.
    if (!isComplete(initialised) || initialised.error() != 0) return;

    if (!loadRequested_) {
        loadRequested_ = true;
        loadInterstitial();
    }
    sdk::Future<void> loaded = interstitialAd_->loadAdLastResult();
    if (isComplete(loaded) && loaded.error() == 0 && !interstitialAdShown) interstitialAvailable_ = true;

    sdk::Future<void> shown = interstitialAd_->showLastResult();
    // Both tests are needed: a completed show may still cover the screen, and HIDDEN without a
    // completed show does not mark the end of a showing.
    if (isComplete(shown) && interstitialAd_->presentationState() == InterstitialAd::PresentationState::HIDDEN) {
        recreateAfterShow();
        // The ad has just been replaced and `loaded` belongs to the old one; going on could clear
        // the new ad's flags.
        return;
    }
    // Clearing loadRequested_ makes the next update load the same ad again; clearing
    // isInitialised_ also lets init replace it.
    if (isComplete(loaded) && loaded.error() != 0) {
        interstitialAvailable_ = false;
        isInitialised_ = false;
        loadRequested_ = false;
    }
}

void FirebaseAdMobManager::recreateAfterShow()
{
    sdk::Future<void> shown = interstitialAd_->showLastResult();
    if (shown.error() != 0) {
        engine::log("Showing the interstitial ad failed.");
        logError(shown);
    }
    engine::log("Reinitializing the interstitial ad.");
    interstitialAvailable_ = false;
    isInitialised_ = false;
    loadRequested_ = false;
    // The ad never reported itself hidden: answer the request that is still waiting.
    if (interstitialAdShown) dispatchAdmodIntertialEvent(0);
    // Returns early while isInitialised_ or interstitialAdShown is set, so both had to be cleared
    // above.
    initInterstitial();
}

void FirebaseAdMobManager::showInterstitial()
{
    // The flag stays set: this call gets its event now, and the showing under way still gets its
    // own when it ends.
    if (interstitialAdShown) {
        engine::log("An interstitial ad is already shown.");
        raiseInterstitialEvent();
        return;
    }
    // Status NONE means this ad object was never asked to show; each object is shown once at most.
    bool showable =
        interstitialAvailable_ && interstitialAd_ && interstitialAd_->showLastResult().status() == FutureStatus::NONE;
    if (!showable) {
        dispatchAdmodIntertialEvent(0);
        return;
    }
    interstitialAd_->show();
    interstitialAdShown = true;
}

void FirebaseAdMobManager::onPresentationChanged(int adId, int state)
{
    if (!isCurrentAd(adId)) return;
    // If update found the ad hidden first, recreateAfterShow has already answered. If this report
    // comes first, it clears the flag and recreateAfterShow raises no second event.
    if (state == 0 && !interstitialAdShown) return;
    dispatchAdmodIntertialEvent(state);
}

void FirebaseAdMobManager::dispatchAdmodIntertialEvent(int state)
{
    if (state != 0) {
        dispatchAdmodTurnOffSound();
        return;
    }
    // Cleared before the event, so a handler that calls showInterstitial is not told that an ad is
    // still shown.
    interstitialAdShown = false;
    raiseInterstitialEvent();
}

void FirebaseAdMobManager::dispatchAdmodTurnOffSound()
{
    getEventDispatcher()->dispatchCustomEvent(ADMOB_TURN_OFF_SOUND_EVENT);
}

void FirebaseAdMobManager::raiseInterstitialEvent()
{
    getEventDispatcher()->dispatchCustomEvent(ADMOB_INTERSTITIAL_EVENT);
}

void FirebaseAdMobManager::showBanner(int) {}

void FirebaseAdMobManager::hideBanner() {}
