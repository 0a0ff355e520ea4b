#pragma once

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <string>

namespace engine {

class Sprite;
class SpriteFrame;
class Texture2D;

// A node that shows part of a sprite's picture, revealed by a percentage: RADIAL reveals the
// pixels whose angle from the midpoint, clockwise from 12 o'clock, is below percentage x 3.6
// degrees; BAR reveals, per axis with change rate r, the first (1 - r) + r x percentage / 100
// of the width and height from the left and bottom edges (rate (1, 0): fills left to right).
// Otherwise a normal node: actions, rotation, scale and opacity apply as usual.
// Invariants: 0 <= percentage <= 100; content size = the sprite's; the sprite is held, not a
// child. Without a sprite the timer is empty (zero size, draws nothing). Anchor (0.5, 0.5).
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // A radial timer at 0 % showing `sprite` (nullptr: an empty timer).
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    // Adopts the sprite's content size; nullptr empties the timer.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // The radial centre as fractions of the content size; default (0.5, 0.5).
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    // Per axis, how much of the bar the percentage drives (0..1 each); default (1, 0).
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

    void draw(Renderer& renderer, const DrawItem& item) override;
    std::string getDescription() const override { return "ProgressTimer"; }

    ProgressTimer();
    ~ProgressTimer() override;

private:
    // Everything the revealed picture depends on; the mask is rebuilt when it changes.
    struct MaskState {
        float percentage = -1;
        Type type = Type::RADIAL;
        Vec2 midpoint;
        Vec2 barChangeRate;
        const SpriteFrame* frame = nullptr;
        Size size;
        bool flippedX = false;
        bool flippedY = false;
        Color3B color;
        uint8_t opacity = 0;
        bool operator==(const MaskState& other) const;
    };

    MaskState currentState() const;
    void rebuildMask();
    // Whether the point (x, y), in content-size points from the bottom-left, is revealed.
    bool isRevealed(float x, float y) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    // Percent, 0..100.
    float percentage_ = 0;
    // Fractions of the content size.
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 0.0f};
    // The sprite's picture with the hidden pixels cleared; rebuilt on demand.
    RefPtr<Texture2D> mask_;
    MaskState maskState_;
};

} // namespace engine
