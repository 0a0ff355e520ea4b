/*
 * Implements a container widget that can paint a solid colour and an image behind its content and
 * clip to its own bounds. draw() first settles the clip on a copy of the draw item, then paints
 * the colour and finally the image over it. getClipRectInTarget() supplies that clip in target
 * coordinates.
 */
#include "engine/ui/Layout.h"

#include "engine/Create.h"
#include "engine/DrawItem.h"
#include "engine/Renderer.h"
#include "ui/PictureSlot.h"

#include <algorithm>

namespace engine::ui {

namespace {

// The overlap of two rectangles (zero size where they do not overlap).
Rect overlap(const Rect& a, const Rect& b)
{
    float minX = std::max(a.getMinX(), b.getMinX());
    float minY = std::max(a.getMinY(), b.getMinY());
    // Taking at least minX keeps the width from going negative: for spans 0 to 10 and 20 to 30,
    // minX is 20 and maxX becomes 20 instead of 10, giving width 0.
    float maxX = std::max(minX, std::min(a.getMaxX(), b.getMaxX()));
    float maxY = std::max(minY, std::min(a.getMaxY(), b.getMaxY()));
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace

Layout::Layout() : backGroundImage_(std::make_unique<PictureSlot>()) { anchorPoint_ = Vec2::ANCHOR_BOTTOM_LEFT; }

Layout::~Layout() = default;

Layout* Layout::create() { return createWithInit<Layout>(); }

void Layout::setBackGroundImage(const std::string& name, TextureResType type)
{
    backGroundImage_->load(name, type == TextureResType::PLIST);
}

void Layout::removeBackGroundImage() { backGroundImage_->clear(); }

Size Layout::getBackGroundImageTextureSize() const { return backGroundImage_->size(); }

bool Layout::getClipRectInTarget(const AffineTransform& nodeToTarget, Rect& clipOut) const
{
    // With clipping off, clipOut is left untouched, so callers must check the result before using
    // it.
    if (!clippingEnabled_) return false;
    clipOut = nodeToTarget.applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
    return true;
}

void Layout::draw(Renderer& renderer, const DrawItem& item)
{
    // The background belongs to the clipped area too.
    DrawItem own = item;
    Rect clip;
    if (getClipRectInTarget(item.nodeToTarget, clip)) {
        // Intersecting with a clip already in force keeps a nested layout from painting outside
        // the area around it.
        own.clip = item.clipped ? overlap(item.clip, clip) : clip;
        own.clipped = true;
    }
    if (backGroundColorType_ == BackGroundColorType::SOLID)
        renderer.drawSolid(own, Rect(0, 0, contentSize_.width, contentSize_.height),
                           Color4B(backGroundColor_, backGroundColorOpacity_), BlendMode::NORMAL);
    backGroundImage_->drawCentred(renderer, own, Vec2(contentSize_.width / 2, contentSize_.height / 2), 1, false);
}

} // namespace engine::ui
