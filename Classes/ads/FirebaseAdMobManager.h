#pragma once

#include "engine/Sprite.h"
#include "sdk/InterstitialAd.h"

#include <memory>

class LoggingInterstitialAdListener;

// The game's one interstitial ad: it creates, initialises, loads and shows the ad, turns its
// presentation changes into "admobTurnOffSound" and "admobInterstialEvent", and re-creates it
// after every showing. A sprite only to raise events through the engine's dispatcher; never
// added to a scene. Invariant: every showInterstitial call is answered by exactly one
// "admobInterstialEvent", raised inside the call when no ad can be shown, else when the shown
// ad is found hidden. SDK callbacks and notifications are handed to the main loop before any
// flag is touched; everything else runs on the main thread.
class FirebaseAdMobManager : public engine::Sprite {
public:
    // The one instance, created on first use and never destroyed.
    static FirebaseAdMobManager* getInstance();

    // The per-frame state machine; GameManager::update calls it (the engine never schedules it).
    void update(float dt) override;
    using engine::Sprite::init;
    // Sets up the interstitial when none is initialised; always true.
    virtual bool init(bool rewardedEnabled);

    // Creates and initialises a new ad unless one is initialised or shown.
    void initInterstitial();
    // Asks the current ad to load.
    void loadInterstitial();
    // Shows the loaded ad, or answers at once with "admobInterstialEvent" when none can be shown.
    void showInterstitial();
    // State 0 (hidden): the shown ad is gone; "admobInterstialEvent". Any other state (covering):
    // "admobTurnOffSound".
    void dispatchAdmodIntertialEvent(int state);
    void dispatchAdmodTurnOffSound();
    // Main thread: the listener's report that ad `adId` changed to `state`. Reports of an ad
    // that is no longer the current one, and hidden reports with no shown ad, are dropped.
    void onPresentationChanged(int adId, int state);

    // Banners are not part of this game: these do nothing.
    void showBanner(int position);
    void hideBanner();
    bool getIsShowBanner() const { return false; }

    // The view the ad covers: the host activity the SDK app was created with.
    static sdk::ads::InterstitialAd::AdParent getAdParent();

    FirebaseAdMobManager();
    ~FirebaseAdMobManager() override;

private:
    // Raises "admobInterstialEvent".
    void raiseInterstitialEvent();
    // Whether `adId` names the current ad.
    bool isCurrentAd(int adId) const;
    // Step 4: the shown ad is hidden (or its show failed); answers a request still waiting
    // and re-creates the ad.
    void recreateAfterShow();

    // The argument of the last init; always false in this game.
    bool rewardedEnabled_ = false;
    // The current ad; replaced on every (re)initialisation; null before the first.
    std::unique_ptr<sdk::ads::InterstitialAd> interstitialAd_;
    // Created on the first initialisation and kept.
    std::unique_ptr<LoggingInterstitialAdListener> interstitialListener_;
    // initInterstitial set up the current ad and no error has been reported since.
    bool isInitialised_ = false;
    // loadInterstitial has been called for the current ad.
    bool loadRequested_ = false;
    // A loaded ad is ready to be shown.
    bool interstitialAvailable_ = false;
};
