#pragma once

#include <string>

namespace engine {
class Node;
}

// Writes a node tree as JSON: class, name, tag, position, size, visible, opacity, picture and
// children of every node. Always valid JSON: a non-finite number is written as null and invalid
// UTF-8 in a text as U+FFFD.
class TreeWriter {
public:
    static std::string toJson(const engine::Node* root);
};
