/*
 * Turns the SDK's presentation callback into a main-loop task for the ad manager.
 */
#include "ads/LoggingInterstitialAdListener.h"

#include "ads/FirebaseAdMobManager.h"

#include "engine/Log.h"
#include "engine/MainLoop.h"

void LoggingInterstitialAdListener::OnPresentationStateChanged(sdk::ads::InterstitialAd* ad,
                                                               sdk::ads::InterstitialAd::PresentationState state)
{
    int code = static_cast<int>(state);
    engine::log("InterstitialAd PresentationState has changed to %d.", code);
    if (!ad) return;
    // Only the id is passed on: the ad may be gone when the task runs, and the manager drops ids
    // that are not current.
    int adId = ad->id();
    FirebaseAdMobManager* manager = manager_;
    engine::MainLoop::post([manager, adId, code] { manager->onPresentationChanged(adId, code); });
}
