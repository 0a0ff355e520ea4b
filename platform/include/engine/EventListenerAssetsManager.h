#pragma once

#include "engine/EventListener.h"

#include <functional>

namespace engine {

class AssetsManager;
class EventAssetsManager;

// Hears the events of one asset-update manager, and only those. It does not keep the manager
// alive: once the manager is gone the listener stays registered until removed but is never
// called again (it recognises its manager by serial number, not by address).
class EventListenerAssetsManager : public EventListener {
public:
    static const std::string LISTENER_ID;

    // Autoreleased; nullptr when `manager` or `callback` is missing or allocation fails.
    static EventListenerAssetsManager* create(AssetsManager* manager,
                                              const std::function<void(EventAssetsManager*)>& callback);

    EventListenerAssetsManager(unsigned long managerSerial, const std::function<void(EventAssetsManager*)>& callback);

    // Same manager and callback.
    EventListenerAssetsManager* clone() const override;
    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    void onEvent(Event* event) override;

private:
    // AssetsManager::getSerial() of the manager heard.
    unsigned long managerSerial_;
    std::function<void(EventAssetsManager*)> callback_;
};

} // namespace engine
