#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"

namespace engine {

class Node;

// One node's turn to draw: its transform into the render target, its displayed opacity and
// colour, and the clip rectangle (in target space) of its clipping ancestors, if any.
struct DrawItem {
    Node* node = nullptr;
    AffineTransform nodeToTarget;
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
    bool clipped = false;
    Rect clip;
    float globalZOrder = 0;
};

} // namespace engine
