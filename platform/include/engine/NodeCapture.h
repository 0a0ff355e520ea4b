#pragma once

namespace engine {

class Image;
class Node;

// Renders one node's subtree on its own into an image, synchronously.
class NodeCapture {
public:
    // An autoreleased image of round(content size x scale) pixels (each side rounded half away
    // from zero) with the node's bottom-left corner at the origin, scaled by `scale`. The node's
    // own transform and visibility are ignored; its children's transforms, visibility, opacity,
    // colour and clipping apply. Drawn "over" onto transparent black; rows top-first.
    // nullptr for a null node.
    static Image* capture(Node* node, float scale = 1.0f);
};

} // namespace engine
