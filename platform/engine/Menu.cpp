/*
 * Lets one touch at a time press one item of a menu. The constructor connects a touch listener to
 * the four handlers: onTouchBegan claims the topmost item under the touch and keeps the touch id,
 * and the others act only on that touch. Moving off the item and back toggles its selected state,
 * and lifting the touch activates the item only if it is still over it. Cancelling or leaving the
 * scene gives the claim up without activating.
 */
#include "engine/Menu.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

namespace engine {

Menu::Menu()
{
    ignoreAnchorPointForPosition_ = true;
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    cascadeOpacity_ = true;
    cascadeColor_ = true;
    listener_ = EventListenerTouchOneByOne::create();
    if (!listener_) return;
    // A touch that onTouchBegan accepts goes no further; one it declines is still offered to other
    // listeners.
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    registerTouchListener();
}

// The callbacks hold a raw `this`, so the listener must leave the dispatcher before the menu is
// gone.
Menu::~Menu()
{
    // After the director has ended there is no dispatcher to leave, and none is made anew.
    if (listener_ && Director::getInstanceIfExists()) getEventDispatcher()->removeEventListener(listener_.get());
}

Menu* Menu::create() { return createWithInit<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    return createWith<Menu>([&](Menu* menu) { return menu->initWithArray(items); });
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Node::init()) return false;
    setPosition(Vec2::ZERO);
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

void Menu::onEnter()
{
    Node::onEnter();
    // A removal with cleanup drops node listeners; a menu that comes back takes touches again.
    registerTouchListener();
}

void Menu::onExit()
{
    Node::onExit();
    if (claimedItem_) claimedItem_->unselected();
    claimedItem_.reset();
}

void Menu::registerTouchListener()
{
    // Both the constructor and onEnter call this; the check keeps the listener from being added
    // twice.
    if (listener_ && !listener_->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

// The menu's own flag is not enough, since a hidden ancestor hides it too.
bool Menu::isVisibleInTree() const
{
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const
{
    std::vector<Node*> ordered;
    sortChildrenForDrawing(ordered);
    // Walks the drawing order backwards, so where two items overlap the one drawn last, on top,
    // gets the touch.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->isRunning() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    if (!enabled_ || !isRunning() || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    // A touch whose end never came (a paused listener loses it) gives way to the new one.
    if (claimedItem_) claimedItem_->unselected();
    claimedItem_ = item;
    touchId_ = touch->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (!claimedItem_ || touch->getId() != touchId_) return;
    if (claimedItem_->containsWorldPoint(touch->getLocation()))
        claimedItem_->selected();
    else
        claimedItem_->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event*)
{
    if (!claimedItem_ || touch->getId() != touchId_) return;
    // The claim is moved to a local before the callback runs. The item stays alive even if the
    // callback removes it, and the menu is already free for a new touch.
    RefPtr<MenuItem> item = std::move(claimedItem_);
    claimedItem_.reset();
    item->unselected();
    if (item->containsWorldPoint(touch->getLocation())) item->activate();
}

void Menu::onTouchCancelled(Touch* touch, Event*)
{
    if (!claimedItem_ || touch->getId() != touchId_) return;
    RefPtr<MenuItem> item = std::move(claimedItem_);
    claimedItem_.reset();
    item->unselected();
}

} // namespace engine
