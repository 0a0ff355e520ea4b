#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// A node holding menu items (its direct MenuItem children) and one swallowing single-touch
// listener. A touch is claimed only when it begins on an enabled, visible, running item while
// the menu is enabled and the menu and its ancestors are visible and running; the topmost such
// item (reverse draw order) takes it, whatever the opacity. Hit tests use each item's current
// transform. The item shows selected while the touch is inside it, and its callback runs when
// the touch ends inside the same item. The menu ignores the anchor and starts at (0, 0).
class Menu : public Node {
public:
    static Menu* create();
    // Null entries are skipped, so a trailing nullptr is harmless.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... More> static Menu* create(MenuItem* item, More... more)
    {
        return createWithArray(std::vector<MenuItem*>{item, more...});
    }
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    // A menu that leaves the running tree loses its claimed touch.
    void onExit() override;
    std::string getDescription() const override { return "Menu"; }

    Menu();
    ~Menu() override;

private:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    // The topmost enabled, visible, running item holding the world point, or nullptr.
    MenuItem* itemForTouch(const Vec2& worldPoint) const;
    // The menu and all its ancestors are visible.
    bool isVisibleInTree() const;
    void registerTouchListener();

    bool enabled_ = true;
    // The item the claimed touch began on; null when no touch is claimed.
    RefPtr<MenuItem> claimedItem_;
    // Id of the claimed touch; meaningless while claimedItem_ is null.
    int touchId_ = 0;
    // Never null after construction.
    RefPtr<EventListenerTouchOneByOne> listener_;
};

} // namespace engine
