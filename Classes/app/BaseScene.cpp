/*
 * Turns parent-gate events into popup changes: a request puts a new gate over this layer, and
 * either result takes it away again. The gate only raises events, so removing it is up to these
 * handlers.
 */
#include "app/BaseScene.h"

#include "ads/ParentGate.h"
#include "app/GameConstants.h"
#include "app/GameManager.h"
#include "app/PopupManager.h"

#include "engine/Log.h"

void BaseScene::onEnter()
{
    engine::Layer::onEnter();
    listeners_.add(ParentGate::OK_TRIGGER, [this](engine::EventCustom* event) { okHandle(event); });
    listeners_.add(ParentGate::CANCEL_TRIGGER, [this](engine::EventCustom* event) { cancelHandle(event); });
    listeners_.add(MORE_GAME_TRIGGER_EVENT, [this](engine::EventCustom* event) { moreGameHandle(event); });
}

void BaseScene::onExit()
{
    engine::Layer::onExit();
    listeners_.removeAll();
}

void BaseScene::okHandle(engine::EventCustom*)
{
    // The popup is removed first, so the kept action starts after the gate has been taken down.
    PopupManager::getInstance()->removePopup(this);
    GameManager::getInstance()->runActionAfterParentGate();
}

void BaseScene::cancelHandle(engine::EventCustom*) { PopupManager::getInstance()->removePopup(this); }

void BaseScene::moreGameHandle(engine::EventCustom*) { showParentGate(); }

void BaseScene::showParentGate()
{
    engine::log("showParentGate");
    ParentGate* gate = ParentGate::create();
    if (!gate) return;
    PopupManager::getInstance()->addPopup(gate, this);
}
