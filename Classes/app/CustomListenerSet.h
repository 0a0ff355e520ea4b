#pragma once

#include "engine/EventListenerCustom.h"
#include "engine/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventCustom;
}

// The custom-event listeners a scene registers while it is entered: add them on enter, call
// removeAll on exit; the destructor removes what is left. Each listener is held (retained)
// here from add until removal. Removing twice, or after the director has ended, is harmless.
class CustomListenerSet {
public:
    CustomListenerSet() = default;
    CustomListenerSet(const CustomListenerSet&) = delete;
    CustomListenerSet& operator=(const CustomListenerSet&) = delete;
    ~CustomListenerSet();

    // Priority of the listeners: after node-bound listeners, before later fixed ones.
    static constexpr int kPriority = 1;

    // Registers a listener of `name` calling `callback` with the running director's dispatcher.
    void add(const std::string& name, const std::function<void(engine::EventCustom*)>& callback);
    // Unregisters and releases every listener held.
    void removeAll();
    // Listeners held now.
    size_t size() const { return listeners_.size(); }

private:
    std::vector<engine::RefPtr<engine::EventListenerCustom>> listeners_;
};
