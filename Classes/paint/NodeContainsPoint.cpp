/*
 * Tests the point in the node's own space, so the node's position, scale and rotation are already
 * accounted for.
 */
#include "paint/NodeContainsPoint.h"

#include "engine/Node.h"
#include "engine/Rect.h"

bool NodeContainsPoint(const engine::Node* node, const engine::Vec2& worldPoint)
{
    if (!node) return false;
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(worldPoint));
}
