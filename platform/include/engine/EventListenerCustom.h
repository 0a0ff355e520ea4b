#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

// Hears custom events of one name (its listener id). The callback is required.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return getListenerId(); }
    const std::function<void(EventCustom*)>& getCallback() const { return callback_; }

    // Same name and callback.
    EventListenerCustom* clone() const override;
    bool checkAvailable() const override { return static_cast<bool>(callback_); }

    EventListenerCustom(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

private:
    std::function<void(EventCustom*)> callback_;
};

} // namespace engine
