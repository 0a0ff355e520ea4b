/*
 * Connects a menu layer to three named events for as long as it is on stage: entering registers
 * one listener per event, and leaving or destruction takes them off through one shared routine. A
 * request event pushes a new gate popup over this layer, and the answer comes back as another
 * event that pops it again. The handlers ignore their event argument because the name alone is the
 * message.
 */
#include "app/BaseScene.h"

#include "ads/ParentGate.h"
#include "app/GameConstants.h"
#include "app/GameManager.h"
#include "app/PopupManager.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

namespace {

// Priority of the gate listeners: after node-bound listeners.
constexpr int kListenerPriority = 1;

engine::EventListenerCustom* listen(engine::EventDispatcher* dispatcher, const std::string& name,
                                    std::function<void(engine::EventCustom*)> callback)
{
    engine::EventListenerCustom* listener = engine::EventListenerCustom::create(name, callback);
    // A listener that could not be created is returned as null and not registered; removeListeners
    // skips null entries.
    if (listener) dispatcher->addEventListenerWithFixedPriority(listener, kListenerPriority);
    return listener;
}

} // namespace

BaseScene::~BaseScene() { removeListeners(); }

void BaseScene::onEnter()
{
    engine::Layer::onEnter();
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // The callbacks capture the bare `this`, so no listener may stay registered after the layer is
    // gone; that is why the destructor removes them as well as onExit.
    okListener_ = listen(dispatcher, ParentGate::OK_TRIGGER, [this](engine::EventCustom* event) { okHandle(event); });
    cancelListener_ =
        listen(dispatcher, ParentGate::CANCEL_TRIGGER, [this](engine::EventCustom* event) { cancelHandle(event); });
    moreGameListener_ =
        listen(dispatcher, MORE_GAME_TRIGGER_EVENT, [this](engine::EventCustom* event) { moreGameHandle(event); });
}

void BaseScene::onExit()
{
    engine::Layer::onExit();
    removeListeners();
}

void BaseScene::removeListeners()
{
    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::RefPtr<engine::EventListenerCustom>* listeners[] = {&okListener_, &cancelListener_, &moreGameListener_};
    for (engine::RefPtr<engine::EventListenerCustom>* listener : listeners) {
        // With no director left there is no dispatcher to ask, so the reference is only dropped.
        // Resetting makes a second run, such as the destructor after onExit, do nothing.
        if (*listener && director) director->getEventDispatcher()->removeEventListener(listener->get());
        listener->reset();
    }
}

void BaseScene::okHandle(engine::EventCustom*)
{
    // The gate goes first, so the action, which may open a store page or the share sheet, starts
    // with the popup already removed.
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
