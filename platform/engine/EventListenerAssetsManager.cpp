/*
 * Passes update events of one manager to a callback. The dispatcher offers an ASSETS_MANAGER event
 * to the listeners of that type whichever manager sent it, so onEvent filters by comparing
 * serials.
 */
#include "engine/EventListenerAssetsManager.h"

#include "engine/AssetsManager.h"
#include "engine/EventAssetsManager.h"

#include <new>

namespace engine {

const std::string EventListenerAssetsManager::LISTENER_ID = "__assets_manager";

EventListenerAssetsManager::EventListenerAssetsManager(unsigned long managerSerial,
                                                       const std::function<void(EventAssetsManager*)>& callback)
    : EventListener(Type::ASSETS_MANAGER, LISTENER_ID), managerSerial_(managerSerial), callback_(callback)
{
}

EventListenerAssetsManager* EventListenerAssetsManager::create(AssetsManager* manager,
                                                               const std::function<void(EventAssetsManager*)>& callback)
{
    // The manager is needed only here, to read its serial; after that the listener works from the
    // number.
    if (!manager || !callback) return nullptr;
    auto* listener = new (std::nothrow) EventListenerAssetsManager(manager->getSerial(), callback);
    if (listener) listener->autorelease();
    return listener;
}

EventListenerAssetsManager* EventListenerAssetsManager::clone() const
{
    // Calls the constructor directly, since create() wants a manager and only its serial is at
    // hand.
    auto* listener = new (std::nothrow) EventListenerAssetsManager(managerSerial_, callback_);
    if (listener) listener->autorelease();
    return listener;
}

void EventListenerAssetsManager::onEvent(Event* event)
{
    auto* update = dynamic_cast<EventAssetsManager*>(event);
    // Events of another type, without a manager or from a manager with another serial are dropped
    // silently.
    if (!update || !update->getAssetsManager() || update->getAssetsManager()->getSerial() != managerSerial_) return;
    // A copy: the callback may remove or free this listener.
    std::function<void(EventAssetsManager*)> callback = callback_;
    callback(update);
}

} // namespace engine
