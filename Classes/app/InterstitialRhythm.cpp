#include "app/InterstitialRhythm.h"

#include "app/GameManager.h"

#include "engine/Actions.h"
#include "engine/Node.h"

bool InterstitialRhythm::asksForAd(Rule rule, int count)
{
    return rule == Rule::EVERY_THIRD ? count % 3 == 0 : count % 2 == 0;
}

bool InterstitialRhythm::advance(Rule rule)
{
    GameManager* manager = GameManager::getInstance();
    if (!manager) return false;
    manager->setNumberOfInterstitialShow(manager->getNumberOfInterstitialShow() + 1);
    if (!asksForAd(rule, manager->getNumberOfInterstitialShow())) return false;
    manager->showInterstial();
    return true;
}

void InterstitialRhythm::continueAfterAd(engine::Node* node, std::function<void()> moveOn)
{
    if (!node || !moveOn) return;
    node->runAction(
        engine::Actions::sequence(engine::Actions::delay(kAdContinueDelay), engine::Actions::call(std::move(moveOn))));
}
