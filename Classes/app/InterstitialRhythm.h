#pragma once

#include <functional>

class RoundExit;

// The shared step of every next button through the interstitial counter kept by GameManager:
// read the counter, store it plus one, read it again and apply the mode's rule. When the rule
// asks for an ad, the interstitial is requested and the scene goes on only when
// "admobInterstialEvent" arrives (exactly one follows each request, offline included), through
// continueAfterAd from its AdsScene::onAdmobInterstitialEvent override.
class InterstitialRhythm {
public:
    // Which raised counter values ask for an ad.
    enum class Rule {
        EVERY_THIRD, // normal and easy mode: a multiple of 3
        EVERY_EVEN,  // hard mode and the ride scenes: an even value
    };

    // Seconds between "admobInterstialEvent" and the move on.
    static constexpr float kAdContinueDelay = 0.4f;

    // True when `count` asks for an ad under `rule`.
    static bool asksForAd(Rule rule, int count);
    // Raises the shared counter and applies `rule`. Returns true when the interstitial was
    // requested (the scene waits for the event), false when the scene moves on at once.
    static bool advance(Rule rule);
    // Runs `moveOn` kAdContinueDelay seconds from now, in scaled time, as a delayed step of the
    // scene's `exit`: nothing runs once the scene has been left, and home cancels it.
    static void continueAfterAd(RoundExit& exit, std::function<void()> moveOn);
};
