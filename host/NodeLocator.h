#pragma once

#include <string>

namespace engine {
class Node;
}

// Finds a node of a tree for script commands. A reference is a name, or "#TAG" for a tag,
// optionally followed by "@K" for the K-th match (1-based) in depth-first order.
class NodeLocator {
public:
    // nullptr when the reference is malformed or matches fewer than K nodes; `error` says why.
    static engine::Node* find(engine::Node* root, const std::string& reference, std::string& error);
};
