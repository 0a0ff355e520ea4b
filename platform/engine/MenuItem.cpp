/*
 * Base of a menu's entries: holds the callback that activate runs and tests whether a point lies
 * on the item.
 */
#include "engine/MenuItem.h"

#include "engine/Create.h"

namespace engine {

MenuItem::MenuItem()
{
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

MenuItem* MenuItem::create() { return createWithInit<MenuItem>(); }

MenuItem* MenuItem::create(const ccMenuCallback& callback)
{
    MenuItem* item = create();
    if (item) item->setCallback(callback);
    return item;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // A copy, so that the callback may replace itself.
    ccMenuCallback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const
{
    // An item without an area cannot be hit.
    if (contentSize_.width <= 0 || contentSize_.height <= 0) return false;
    AffineTransform toWorld = getNodeToWorldTransform();
    // A scale of 0, for example, has no inverse.
    if (toWorld.determinant() == 0) return false;
    // Testing in the item's own space covers rotation and scale: at the origin with scale 2, world
    // (150, 60) becomes (75, 30), inside 100 by 40.
    Vec2 local = toWorld.inverse().apply(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

} // namespace engine
