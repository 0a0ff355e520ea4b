#pragma once

#include "SourceLine.h"

#include <string>
#include <vector>

namespace assetgen {

class Diagnostics;

// Reads a pack source file into a tree of lines by indentation (spaces only). Blank lines and
// lines starting with "#" are skipped.
class SourceReader {
public:
    // `displayName` is used in messages. A missing file is an error and gives no lines.
    static std::vector<SourceLine> read(const std::string& path, const std::string& displayName,
                                        Diagnostics& diagnostics);
    // As read(), from text in memory.
    static std::vector<SourceLine> parse(const std::string& text, const std::string& displayName,
                                         Diagnostics& diagnostics);
};

} // namespace assetgen
