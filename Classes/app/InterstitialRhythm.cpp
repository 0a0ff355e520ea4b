/*
 * Counts next steps and turns some of them into interstitial requests; the counter sits in
 * GameManager, so it carries on from scene to scene.
 */
#include "app/InterstitialRhythm.h"

#include "app/GameManager.h"
#include "app/RoundExit.h"

bool InterstitialRhythm::asksForAd(Rule rule, int count)
{
    return rule == Rule::EVERY_THIRD ? count % 3 == 0 : count % 2 == 0;
}

bool InterstitialRhythm::advance(Rule rule)
{
    GameManager* manager = GameManager::getInstance();
    if (!manager) return false;
    manager->setNumberOfInterstitialShow(manager->getNumberOfInterstitialShow() + 1);
    // The raised value is tested: starting from 0, EVERY_THIRD first asks at step 3, EVERY_EVEN at
    // step 2.
    if (!asksForAd(rule, manager->getNumberOfInterstitialShow())) return false;
    manager->showInterstial();
    return true;
}

void InterstitialRhythm::continueAfterAd(RoundExit& exit, std::function<void()> moveOn)
{
    exit.later(kAdContinueDelay, std::move(moveOn));
}
