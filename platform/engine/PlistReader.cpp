/*
 * Turns the bytes of an XML property list into a tree of Value objects. Both public readers parse
 * the bytes into a pugixml document, check the root element, then descend by mutual recursion: the
 * dict and array readers hand each child element to readValue, which calls them back for nested
 * containers. A depth count travels down with the calls, and a false result travels straight up
 * and ends the read. The document must outlive the descent, since nodes and text pointers refer to
 * its memory.
 */
#include "PlistReader.h"

#include "engine/Base64.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool readValue(const pugi::xml_node& node, int depth, Value& out);

// Pairs a key with the next value that is not null. A key followed by another key is dropped, a
// value without a key is read but not stored, and a repeated key keeps its last value.
bool readDict(const pugi::xml_node& node, int depth, ValueMap& out)
{
    // The root container has depth 1, so 256 nested containers pass and the 257th fails; scalars
    // are not checked.
    if (depth > PlistReader::kMaxDepth) {
        return false;
    }
    const char* pendingKey = nullptr;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "key") == 0) {
            pendingKey = child.text().get();
            continue;
        }
        Value value;
        if (!readValue(child, depth + 1, value)) {
            return false;
        }
        // An unknown element leaves the key pending: after key a, an unknown element and integer
        // 5, the 5 is stored under a.
        if (pendingKey != nullptr && !value.isNull()) {
            out[pendingKey] = std::move(value);
            pendingKey = nullptr;
        }
    }
    return true;
}

bool readArray(const pugi::xml_node& node, int depth, ValueVector& out)
{
    if (depth > PlistReader::kMaxDepth) {
        return false;
    }
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        Value value;
        if (!readValue(child, depth + 1, value)) {
            return false;
        }
        // Unknown elements take no slot, so the items after them move up.
        if (!value.isNull()) {
            out.push_back(std::move(value));
        }
    }
    return true;
}

Value readInteger(const char* text)
{
    // strtoll sets errno on overflow but does not clear it, so an older error would otherwise look
    // like one here.
    errno = 0;
    long long number = std::strtoll(text, nullptr, 10);
    if (errno == 0 && number >= INT_MIN && number <= INT_MAX) {
        return Value(static_cast<int>(number));
    }
    // For example, 2147483648 is one above INT_MAX and becomes the double 2147483648.0.
    return Value(std::strtod(text, nullptr));
}

// Base64 body of a data element; plists wrap it in lines, so whitespace is dropped first.
// Undecodable data reads as an empty string.
Value readData(const char* text)
{
    std::string compact;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') {
            compact += *c;
        }
    }
    std::vector<uint8_t> bytes;
    if (Base64::decode(compact, bytes) <= 0) {
        return Value(std::string());
    }
    return Value(std::string(bytes.begin(), bytes.end()));
}

// Reads one value element into `out`; an unknown element leaves `out` null. False only when
// the nesting is too deep.
bool readValue(const pugi::xml_node& node, int depth, Value& out)
{
    const char* name = node.name();
    const char* text = node.text().get();
    if (std::strcmp(name, "dict") == 0) {
        ValueMap map;
        if (!readDict(node, depth, map)) {
            return false;
        }
        out = Value(std::move(map));
    } else if (std::strcmp(name, "array") == 0) {
        ValueVector vector;
        if (!readArray(node, depth, vector)) {
            return false;
        }
        out = Value(std::move(vector));
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
        out = Value(text);
    } else if (std::strcmp(name, "integer") == 0) {
        out = readInteger(text);
    } else if (std::strcmp(name, "real") == 0) {
        out = Value(std::strtod(text, nullptr));
    } else if (std::strcmp(name, "true") == 0) {
        out = Value(true);
    } else if (std::strcmp(name, "false") == 0) {
        out = Value(false);
    } else if (std::strcmp(name, "data") == 0) {
        out = readData(text);
    }
    return true;
}

// Parses the bytes and returns the single value element under <plist> when it is named
// `rootName`, else an empty node.
pugi::xml_node parseRoot(const char* data, size_t size, const char* rootName, pugi::xml_document& document)
{
    // Whitespace that is the only content of an element is kept, so a string of one space does not
    // read as empty.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (data == nullptr || size == 0 || !document.load_buffer(data, size, options)) {
        return {};
    }
    pugi::xml_node plist = document.document_element();
    if (std::strcmp(plist.name(), "plist") != 0) {
        return {};
    }
    pugi::xml_node root = plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    return std::strcmp(root.name(), rootName) == 0 ? root : pugi::xml_node();
}

} // namespace

bool PlistReader::readMap(const char* data, size_t size, ValueMap& out)
{
    out.clear();
    pugi::xml_document document;
    pugi::xml_node root = parseRoot(data, size, "dict", document);
    if (!root || !readDict(root, 1, out)) {
        // A failure deep in the tree leaves the entries read before it in the map.
        out.clear();
        return false;
    }
    return true;
}

bool PlistReader::readVector(const char* data, size_t size, ValueVector& out)
{
    out.clear();
    pugi::xml_document document;
    pugi::xml_node root = parseRoot(data, size, "array", document);
    if (!root || !readArray(root, 1, out)) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace engine
