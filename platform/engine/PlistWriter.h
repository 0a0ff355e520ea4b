#pragma once

#include "engine/Value.h"

#include <string>

namespace engine {

// Writes XML property lists (with the plist DOCTYPE): keys in map order, ints as integer,
// floats and doubles as real, bools as true/false, strings escaped. Null values, and their
// keys, are left out since a plist cannot hold them.
class PlistWriter {
public:
    static std::string write(const ValueMap& map);
};

} // namespace engine
