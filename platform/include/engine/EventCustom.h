#pragma once

#include "engine/Event.h"

#include <string>

namespace engine {

// A named event raised by code, with optional borrowed user data valid during the dispatch.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name) : Event(Type::CUSTOM), name_(name) {}

    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

} // namespace engine
