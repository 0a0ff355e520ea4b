/*
 * Draws a node tree in two passes: the visit fills a temporary list, which is then sorted by
 * global z order and drawn from lowest to highest.
 */
#include "engine/DrawList.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine {

void DrawList::render(Node* root, const AffineTransform& rootToTarget, Renderer& renderer)
{
    if (!root) return;
    DrawList list;
    root->visitAt(list, rootToTarget, nullptr);
    list.drawAll(renderer);
}

void DrawList::drawAll(Renderer& renderer)
{
    // Stable, so items with equal z order keep their order in the list.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.globalZOrder < b.globalZOrder; });
    for (const DrawItem& item : items_) item.node->draw(renderer, item);
}

} // namespace engine
