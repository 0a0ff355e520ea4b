#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One non-blank, non-comment line of a pack source file with the more deeply indented lines
// that follow it.
struct SourceLine {
    // The line without indentation and trailing spaces.
    std::string text;
    // "file:line" for messages.
    std::string where;
    std::vector<SourceLine> children;
};

} // namespace assetgen
