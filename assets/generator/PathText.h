#pragma once

#include <string>

namespace assetgen {

// Pieces of "/"-separated relative paths.
class PathText {
public:
    // "a/b/c.png" -> "c.png".
    static std::string fileName(const std::string& path);
    // "a/b/c.png" -> "a/b/" ("" without a folder).
    static std::string folder(const std::string& path);
    // "a/b/c.png" -> "c".
    static std::string stem(const std::string& path);
    // "a/b/c.PNG" -> ".png" (lower case; "" without one).
    static std::string extension(const std::string& path);
};

} // namespace assetgen
