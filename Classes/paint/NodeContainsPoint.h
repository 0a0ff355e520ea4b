#pragma once

namespace engine {
class Node;
struct Vec2;
} // namespace engine

// True when the world point, in the node's own space, lies in (0, 0, content width, content
// height). A null node contains nothing.
bool NodeContainsPoint(const engine::Node* node, const engine::Vec2& worldPoint);
