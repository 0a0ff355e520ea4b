/*
 * Shows one rectangle of a texture, described by a sprite frame, stretched over the node's content
 * size. The init variants all end in initWithSpriteFrame, and from there, as from the later
 * setters, control reaches showFrame, which replaces the frame and resets the content size
 * together. A sprite without a frame is a valid state: it has zero size and draws nothing. Drawing
 * turns the frame's trim offset and original size into a box in the sprite's own coordinates and
 * passes it to the renderer.
 */
#include "engine/Sprite.h"

#include "engine/Create.h"
#include "engine/DrawItem.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// The whole texture as a frame; nullptr for a null texture.
SpriteFrame* wholeTextureFrame(Texture2D* texture)
{
    if (!texture) return nullptr;
    return SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

} // namespace

Sprite::Sprite() { anchorPoint_ = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() = default;

Sprite* Sprite::create() { return createWithInit<Sprite>(); }

Sprite* Sprite::create(const std::string& filename)
{
    return createWith<Sprite>([&](Sprite* sprite) { return sprite->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    return createWith<Sprite>([&](Sprite* sprite) { return sprite->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWith<Sprite>([&](Sprite* sprite) { return sprite->initWithSpriteFrameName(name); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createWith<Sprite>([&](Sprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return createWith<Sprite>([&](Sprite* sprite) { return sprite->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return createWith<Sprite>([&](Sprite* sprite) { return sprite->initWithTexture(texture, rect, rotated); });
}

bool Sprite::init() { return initWithSpriteFrame(nullptr); }

// A file that cannot be loaded gives a null texture, which becomes an empty sprite; init still
// succeeds.
bool Sprite::initWithFile(const std::string& filename)
{
    return initWithTexture(TextureCache::getInstance()->addImage(filename));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture ? initWithTexture(texture, rect) : initWithSpriteFrame(nullptr);
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // The cache lookup returns null without logging, so the miss is reported here.
    if (!frame) log("missing asset: %s", name.c_str());
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    showFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) { return initWithSpriteFrame(wholeTextureFrame(texture)); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture) return initWithSpriteFrame(nullptr);
    // Zero offset and an original size equal to the rectangle mean nothing was trimmed. For a
    // rotated picture, rect.size is still the upright size.
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect, rotated, Vec2::ZERO, rect.size));
}

void Sprite::setTexture(const std::string& filename)
{
    // A failed load keeps the current picture, whereas setTexture with a null texture empties the
    // sprite.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(filename)) setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) { showFrame(wholeTextureFrame(texture)); }

Texture2D* Sprite::getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("missing asset: %s", name.c_str());
        // The old frame stays on an unknown name; initWithSpriteFrameName ends up empty in the
        // same case.
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) { showFrame(frame); }

Rect Sprite::getTextureRect() const { return frame_ ? frame_->getRect() : Rect::ZERO; }

// The frame's texture needs no check, because SpriteFrame::init refuses a null one.
std::string Sprite::getTextureKey() const { return frame_ ? frame_->getTexture()->getKey() : std::string(); }

void Sprite::showFrame(SpriteFrame* frame)
{
    frame_ = frame;
    // This overwrites a content size set earlier, so a stretched sprite must get its size again
    // after each change of frame.
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
}

void Sprite::draw(Renderer& renderer, const DrawItem& item)
{
    if (!frame_) return;
    const Size& original = frame_->getOriginalSize();
    // Guards the two divisions below against a zero original side.
    if (original.width <= 0 || original.height <= 0) return;
    // The trimmed picture sits at its offset inside the original box, stretched with the box
    // over the content size and mirrored within it.
    const Rect& rect = frame_->getRect();
    const Vec2& offset = frame_->getOffset();
    // Example: original 100 x 50, rect 60 x 30, offset (10, 5) and content 200 x 100 give a
    // stretch of 2 both ways. The box starts at ((100 - 60) / 2 + 10) * 2 = 60 and ((50 - 30) / 2
    // + 5) * 2 = 30, and measures 120 x 60.
    float stretchX = contentSize_.width / original.width;
    float stretchY = contentSize_.height / original.height;
    Rect box(((original.width - rect.size.width) / 2 + offset.x) * stretchX,
             ((original.height - rect.size.height) / 2 + offset.y) * stretchY, rect.size.width * stretchX,
             rect.size.height * stretchY);
    // Swaps the left and right margins: in the example above, x becomes 200 - 180 = 20. This only
    // moves the box; mirroring the picture inside it is asked for by the flip flags below.
    if (flippedX_) box.origin.x = contentSize_.width - box.getMaxX();
    if (flippedY_) box.origin.y = contentSize_.height - box.getMaxY();

    Renderer::Picture picture;
    picture.texture = frame_->getTexture();
    picture.rect = rect;
    picture.rotated = frame_->isRotated();
    picture.flipX = flippedX_;
    picture.flipY = flippedY_;
    renderer.drawPicture(item, picture, box, blendMode_);
}

} // namespace engine
