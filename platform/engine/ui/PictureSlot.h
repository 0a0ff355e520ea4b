#pragma once

#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <string>

namespace engine {

class Renderer;
class Sprite;
class SpriteFrame;
struct DrawItem;

// One optional picture of a control (a button state, a radio cross, a menu item state, a
// layout background). It holds a private sprite that is never part of the tree, so controls
// draw their pictures with the sprite rules (trimmed, rotated and mirrored frames) without
// children of their own. Invariant: the slot is empty exactly when it shows no frame.
class PictureSlot {
public:
    PictureSlot();
    ~PictureSlot();
    PictureSlot(const PictureSlot&) = delete;
    PictureSlot& operator=(const PictureSlot&) = delete;

    // Shows the picture file (`fromFrame` false) or the named sprite frame. An empty name empties
    // the slot silently; a missing file or frame empties it and logs `missing asset: <name>`.
    // Returns whether a picture is shown.
    bool load(const std::string& name, bool fromFrame);
    // Shows `frame`; nullptr empties the slot.
    void setFrame(SpriteFrame* frame);
    void clear();

    bool empty() const;
    // The picture's (original) size; zero when empty.
    Size size() const;
    // The cache key of the picture's texture; empty when empty.
    std::string textureKey() const;

    // Draws the picture at its own size times `scale`, centred on `centre` (node space of the
    // item's node), mirrored horizontally when `flipX`.
    void drawCentred(Renderer& renderer, const DrawItem& item, const Vec2& centre, float scale, bool flipX) const;
    // Draws the picture stretched over the node-space box at `origin` of `boxSize`.
    void drawStretched(Renderer& renderer, const DrawItem& item, const Vec2& origin, const Size& boxSize,
                       bool flipX) const;

private:
    // The picture; null when the slot is empty. Never added to a tree.
    RefPtr<Sprite> sprite_;
};

} // namespace engine
