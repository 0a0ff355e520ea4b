#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

// A node showing one picture: a sprite frame (a texel rect of a texture, maybe trimmed or
// rotated). The content size is the frame's original size, adopted on every change of picture;
// setting another content size stretches the picture over it. Flips mirror only the picture.
// An empty sprite (no picture: created so, or from a missing file or frame) has zero size and
// draws nothing, but takes children, actions and listeners like any node. Anchor (0.5, 0.5)
// from construction; cascading off.
class Sprite : public Node {
public:
    static Sprite* create();
    // Missing or unreadable files give an empty sprite and one log line from the texture cache.
    static Sprite* create(const std::string& filename);
    // The texel rect `rect` of the file's picture.
    static Sprite* create(const std::string& filename, const Rect& rect);
    // A missing frame gives an empty sprite and logs `missing asset: <name>`.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    // The initialisers leave the sprite empty (and return true) when the picture is missing, so
    // that factories give an empty sprite rather than nothing.
    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    // Shows the whole picture of the file; a missing file logs and keeps the current picture.
    virtual void setTexture(const std::string& filename);
    // Shows the whole texture; nullptr empties the sprite.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const;
    // A missing frame logs `missing asset: <name>` and keeps the current picture.
    virtual void setSpriteFrame(const std::string& name);
    // nullptr empties the sprite.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // nullptr for an empty sprite.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The frame's texel rect; zero for an empty sprite.
    Rect getTextureRect() const;
    // The cache key of the texture shown; empty for an empty sprite or an uncached texture.
    std::string getTextureKey() const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode getBlendMode() const { return blendMode_; }

    void draw(Renderer& renderer, const DrawItem& item) override;
    std::string getDescription() const override { return "Sprite"; }

    Sprite();
    ~Sprite() override;

private:
    // Shows `frame` and adopts its original size; nullptr empties the sprite.
    void showFrame(SpriteFrame* frame);

    // The picture shown; null for an empty sprite.
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blendMode_ = BlendMode::NORMAL;
};

} // namespace engine
