/*
 * Keeps one optional picture in a private sprite and draws it into a caller's node. Loading
 * replaces the sprite or, on failure, drops it, so a failed load never leaves the former picture
 * showing. Both draw calls end in drawStretched(), which sets the sprite's flip on each draw
 * because the slot stores none.
 */
#include "ui/PictureSlot.h"

#include "engine/AffineTransform.h"
#include "engine/DrawItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

PictureSlot::PictureSlot() = default;

PictureSlot::~PictureSlot() = default;

bool PictureSlot::load(const std::string& name, bool fromFrame)
{
    if (name.empty()) {
        clear();
        return false;
    }
    Sprite* sprite = fromFrame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    if (!sprite || !sprite->getSpriteFrame()) {
        clear();
        return false;
    }
    sprite_ = sprite;
    return true;
}

void PictureSlot::setFrame(SpriteFrame* frame)
{
    if (!frame) {
        clear();
        return;
    }
    sprite_ = Sprite::createWithSpriteFrame(frame);
}

void PictureSlot::clear() { sprite_.reset(); }

bool PictureSlot::empty() const { return !sprite_; }

Size PictureSlot::size() const { return sprite_ ? sprite_->getContentSize() : Size::ZERO; }

std::string PictureSlot::textureKey() const { return sprite_ ? sprite_->getTextureKey() : std::string(); }

void PictureSlot::drawCentred(Renderer& renderer, const DrawItem& item, const Vec2& centre, float scale,
                              bool flipX) const
{
    // Half the scaled size is taken off the centre: a 40 by 20 picture at scale 2, centred on (50,
    // 50), gets the origin (10, 30).
    Size shown = size() * scale;
    drawStretched(renderer, item, Vec2(centre.x - shown.width / 2, centre.y - shown.height / 2), shown, flipX);
}

void PictureSlot::drawStretched(Renderer& renderer, const DrawItem& item, const Vec2& origin, const Size& boxSize,
                                bool flipX) const
{
    if (!sprite_) return;
    Size own = sprite_->getContentSize();
    // An empty picture would make the scale below divide by zero.
    if (own.width <= 0 || own.height <= 0) return;
    // The sprite draws over its own content rect; map that rect onto the box.
    DrawItem placed = item;
    // A 20 by 10 picture in a 100 by 40 box is scaled by 5 and 4.
    placed.nodeToTarget = item.nodeToTarget * AffineTransform::translation(origin.x, origin.y) *
                          AffineTransform::scaling(boxSize.width / own.width, boxSize.height / own.height);
    sprite_->setFlippedX(flipX);
    sprite_->draw(renderer, placed);
}

} // namespace engine
