#pragma once

#include "engine/Value.h"

#include <cstddef>

namespace engine {

// Reads XML property lists: dict, array, string, integer, real, true, false, date (kept as its
// text) and data (Base64, decoded into a string of bytes). Unknown elements are skipped; the
// DOCTYPE is never fetched. Integers outside the int range read as doubles.
class PlistReader {
public:
    // False when the bytes are not an XML plist whose root is a dict (for readMap) or an array
    // (for readVector), or nest deeper than kMaxDepth; `out` is then left empty.
    static bool readMap(const char* data, size_t size, ValueMap& out);
    static bool readVector(const char* data, size_t size, ValueVector& out);

    // Deepest nesting of dicts and arrays accepted (guards the stack against hostile input).
    static constexpr int kMaxDepth = 256;
};

} // namespace engine
