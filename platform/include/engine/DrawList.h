#pragma once

#include "engine/DrawItem.h"

#include <vector>

namespace engine {

class Node;
class Renderer;

// The ordered list of draw items of one frame or capture. Items are added in tree draw order;
// drawing sorts them stably by global z first, so local order holds within one global z.
class DrawList {
public:
    void add(const DrawItem& item) { items_.push_back(item); }
    const std::vector<DrawItem>& items() const { return items_; }
    // Draws `root`'s subtree into `renderer` with the root's own transform replaced by
    // `rootToTarget`.
    static void render(Node* root, const AffineTransform& rootToTarget, Renderer& renderer);
    void drawAll(Renderer& renderer);

private:
    std::vector<DrawItem> items_;
};

} // namespace engine
