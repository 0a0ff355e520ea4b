#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Texture2D;
struct DrawItem;

// How a drawn colour meets the target: NORMAL is straight-alpha "over"; OFF copies all four
// channels, alpha included (an alpha-0 colour makes target pixels transparent).
enum class BlendMode { NORMAL, OFF };

// The drawing interface nodes draw through (Node::draw). Every call draws in the node's space
// under the item's node-to-target transform, multiplies colours by the item's displayed colour
// and alphas by its displayed opacity (c x m / 255, rounded per channel), and keeps to the
// item's clip rectangle when it has one. Coverage: a target pixel is drawn when its centre lies
// inside the transformed shape, left and bottom edges in, right and top out.
class Renderer {
public:
    // A picture to sample: a texel rectangle of a texture (origin at the texture's top-left,
    // size as shown), optionally stored turned a quarter turn clockwise (then it occupies
    // rect.height x rect.width texels), optionally mirrored.
    struct Picture {
        // Not owned; decoded on first use.
        Texture2D* texture = nullptr;
        Rect rect;
        bool rotated = false;
        bool flipX = false;
        bool flipY = false;
    };

    // An axis-aligned square dot of straight RGBA: centre (x, y) in node space, side `size` in
    // node units (times the transform's scale). With centre (cx, cy) and side s in the target it
    // covers the pixels whose centres lie in [cx - s/2, cx + s/2) x [cy - s/2, cy + s/2).
    struct Point {
        float x = 0;
        float y = 0;
        float size = 0;
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    virtual ~Renderer() = default;

    // Stretches the picture over `box` (node space), nearest texel, clamped to the rect.
    virtual void drawPicture(const DrawItem& item, const Picture& picture, const Rect& box, BlendMode blend) = 0;
    // Fills `box` (node space) with `color`.
    virtual void drawSolid(const DrawItem& item, const Rect& box, const Color4B& color, BlendMode blend) = 0;
    // Draws `count` dots of `points` (not owned) in order.
    virtual void drawPoints(const DrawItem& item, const Point* points, size_t count, BlendMode blend) = 0;
};

} // namespace engine
