/*
 * Shows part of a sprite, as a bar or a clockwise sweep, by drawing a captured picture of it with
 * the hidden pixels cleared. The masked texture is cached together with the state it was made
 * from. Setters need not touch it for a new percentage: draw compares the current state with the
 * stored one and rebuilds the mask when they differ.
 */
#include "engine/ProgressTimer.h"

#include "engine/Create.h"
#include "engine/Image.h"
#include "engine/NodeCapture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kDegreesPerPercent = 3.6;
constexpr double kPi = 3.14159265358979323846;

} // namespace

// Decides whether the cached mask is still good. A property that changes the masked picture must
// be both compared here and filled in by currentState, or draw keeps showing the old mask.
bool ProgressTimer::MaskState::operator==(const MaskState& other) const
{
    return percentage == other.percentage && type == other.type && midpoint == other.midpoint &&
           barChangeRate == other.barChangeRate && frame == other.frame && size == other.size &&
           flippedX == other.flippedX && flippedY == other.flippedY && color == other.color && opacity == other.opacity;
}

ProgressTimer::ProgressTimer() { anchorPoint_ = Vec2(0.5f, 0.5f); }

ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return createWith<ProgressTimer>([sprite](ProgressTimer* timer) { return timer->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    sprite_ = sprite;
    mask_.reset();
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

// Keeps the value in [0, 100]: 130 becomes 100 and -5 becomes 0.
void ProgressTimer::setPercentage(float percentage)
{
    // NaN reads as 0.
    percentage_ = percentage > 0 ? std::min(percentage, 100.0f) : 0.0f;
}

// Needs a sprite; draw checks for one before it gets here.
ProgressTimer::MaskState ProgressTimer::currentState() const
{
    MaskState state;
    state.percentage = percentage_;
    state.type = type_;
    state.midpoint = midpoint_;
    state.barChangeRate = barChangeRate_;
    state.frame = sprite_->getSpriteFrame();
    state.size = sprite_->getContentSize();
    state.flippedX = sprite_->isFlippedX();
    state.flippedY = sprite_->isFlippedY();
    state.color = sprite_->getColor();
    state.opacity = sprite_->getOpacity();
    return state;
}

bool ProgressTimer::isRevealed(float x, float y) const
{
    if (type_ == Type::BAR) {
        // A change rate of 1 makes an axis follow the percentage and 0 keeps it fully shown. With
        // rates (1, 0), 25 percent and a width of 200, x below 50 is revealed over the full
        // height.
        float fraction = percentage_ / 100;
        float revealedX = (1 - barChangeRate_.x) + barChangeRate_.x * fraction;
        float revealedY = (1 - barChangeRate_.y) + barChangeRate_.y * fraction;
        return x < revealedX * contentSize_.width && y < revealedY * contentSize_.height;
    }
    // Offsets from the midpoint, which is a fraction of the content size. At 25 percent the sweep
    // covers 90 degrees, so offset (1, 1) at 45 degrees is revealed and (1, -1) at 135 is not.
    double dx = double(x) - double(midpoint_.x) * contentSize_.width;
    double dy = double(y) - double(midpoint_.y) * contentSize_.height;
    // Clockwise from 12 o'clock, in [0, 360).
    double angle = std::atan2(dx, dy) * 180 / kPi;
    if (angle < 0) angle += 360;
    return angle < double(percentage_) * kDegreesPerPercent;
}

void ProgressTimer::rebuildMask()
{
    // Dropped first, so that a failed capture leaves no mask; draw then shows nothing and tries
    // again next time.
    mask_.reset();
    maskState_ = currentState();
    Image* picture = NodeCapture::capture(sprite_.get());
    if (!picture || picture->getWidth() == 0 || picture->getHeight() == 0) return;
    int width = picture->getWidth();
    int height = picture->getHeight();
    // The capture may have another resolution than the node: 100 points over 200 pixels give 0.5,
    // which puts the centre of column 0 at 0.25 points.
    float pointsPerPixelX = contentSize_.width / float(width);
    float pointsPerPixelY = contentSize_.height / float(height);
    uint8_t* pixels = picture->getData();
    for (int row = 0; row < height; ++row) {
        // Image rows run top-first; node space counts from the bottom.
        float y = (float(height - 1 - row) + 0.5f) * pointsPerPixelY;
        for (int column = 0; column < width; ++column) {
            if (isRevealed((float(column) + 0.5f) * pointsPerPixelX, y)) continue;
            std::fill_n(pixels + (size_t(row) * size_t(width) + size_t(column)) * 4, 4, uint8_t(0));
        }
    }
    mask_ = Texture2D::createWithImage(picture);
}

void ProgressTimer::draw(Renderer& renderer, const DrawItem& item)
{
    if (!sprite_ || percentage_ <= 0) return;
    if (!mask_ || !(currentState() == maskState_)) rebuildMask();
    if (!mask_) return;
    Renderer::Picture picture;
    picture.texture = mask_.get();
    picture.rect = Rect(0, 0, float(mask_->getPixelsWide()), float(mask_->getPixelsHigh()));
    // The blend mode is read at each draw and is not part of the mask state, so changing it needs
    // no rebuild.
    renderer.drawPicture(item, picture, Rect(Vec2::ZERO, contentSize_), sprite_->getBlendMode());
}

} // namespace engine
