#pragma once

#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine {

// One touchable entry of a Menu: an enabled flag, a selected (pressed) state and a callback run
// on activation. Anchor (0.5, 0.5); cascading opacity and colour on.
class MenuItem : public Node {
public:
    using ccMenuCallback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(const ccMenuCallback& callback);

    // Runs the callback with this item as sender, when enabled.
    virtual void activate();
    // The menu's touch is inside the item (selected) or left it (unselected).
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(const ccMenuCallback& callback) { callback_ = callback; }

    // The world point lies in the content rect under the current transform (edges in); an
    // empty rect or a collapsed transform takes nothing.
    bool containsWorldPoint(const Vec2& worldPoint) const;

    std::string getDescription() const override { return "MenuItem"; }

    MenuItem();

private:
    bool enabled_ = true;
    bool selected_ = false;
    ccMenuCallback callback_;
};

} // namespace engine
