#pragma once

#include <string>

namespace engine {
class Node;
}

// Writes a node tree as JSON: class, name, tag, position, size, visible, opacity, picture and
// children of every node.
class TreeWriter {
public:
    static std::string toJson(const engine::Node* root);
};
