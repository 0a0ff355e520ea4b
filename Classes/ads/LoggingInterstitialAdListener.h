#pragma once

#include "sdk/InterstitialAd.h"

class FirebaseAdMobManager;

// Hears the interstitial's presentation changes, on whatever thread the SDK uses, logs them
// and hands them to the ad manager on the main loop.
class LoggingInterstitialAdListener : public sdk::ads::InterstitialAd::Listener {
public:
    // `manager` is borrowed; it lives for the whole process.
    explicit LoggingInterstitialAdListener(FirebaseAdMobManager* manager) : manager_(manager) {}

    void OnPresentationStateChanged(sdk::ads::InterstitialAd* ad,
                                    sdk::ads::InterstitialAd::PresentationState state) override;

private:
    FirebaseAdMobManager* manager_;
};
