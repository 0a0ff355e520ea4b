/*
 * Splits a script's text reference into a key and a match number, turns the key into a test on
 * nodes and walks the tree with it. Malformed references are refused before the walk starts.
 */
#include "NodeLocator.h"

#include "engine/Node.h"

#include <cstdlib>
#include <functional>

namespace {

bool parsePositive(const std::string& text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0';
}

engine::Node* nth(engine::Node* node, const std::function<bool(engine::Node*)>& match, long& remaining)
{
    // The count is shared by the whole recursion, so matches add up across branches: for "@2" the
    // first match lowers it to 1 and the second to 0, which returns that node.
    if (match(node) && --remaining == 0) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = nth(child, match, remaining)) return found;
    return nullptr;
}

} // namespace

engine::Node* NodeLocator::find(engine::Node* root, const std::string& reference, std::string& error)
{
    std::string key = reference;
    long index = 1;
    // The last '@' splits, so "a@b@2" means the second node named "a@b".
    size_t at = reference.rfind('@');
    if (at != std::string::npos) {
        key = reference.substr(0, at);
        if (!parsePositive(reference.substr(at + 1), index) || index < 1) {
            error = "bad match number in " + reference;
            return nullptr;
        }
    }
    if (key.empty()) {
        error = "empty node reference";
        return nullptr;
    }
    std::function<bool(engine::Node*)> match;
    if (key[0] == '#') {
        long tag = 0;
        if (!parsePositive(key.substr(1), tag)) {
            error = "bad tag in " + reference;
            return nullptr;
        }
        match = [tag](engine::Node* n) { return n->getTag() == tag; };
    } else {
        match = [key](engine::Node* n) { return n->getName() == key; };
    }
    engine::Node* found = root ? nth(root, match, index) : nullptr;
    if (!found) error = "no node " + reference + " in the running scene";
    return found;
}
