#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <string>

namespace engine {

class Texture2D;

// One picture inside a texture. The rect is in texels from the texture's top-left corner and
// has the picture's size as shown; a rotated picture is stored turned a quarter turn clockwise
// and so occupies rect.height x rect.width texels from the rect's origin. The offset (points,
// y up) is the centre of the trimmed picture minus the centre of the original, whose size is
// the original size. Invariant: the texture is never null.
class SpriteFrame : public Ref {
public:
    // A frame of the texture loaded from `filename` through the texture cache; nullptr (the
    // cache logs why) when the file is missing or not a picture.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    // Untrimmed and unrotated: the original size is the rect's size.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    SpriteFrame();

private:
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    RefPtr<Texture2D> texture_;
    // Texels, origin at the texture's top-left corner, size as shown.
    Rect rect_;
    bool rotated_ = false;
    // Points, y up.
    Vec2 offset_;
    // Points: the untrimmed picture's size.
    Size originalSize_;
};

} // namespace engine
