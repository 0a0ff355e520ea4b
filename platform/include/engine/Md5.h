#pragma once

#include <cstddef>
#include <string>

namespace engine {

// MD5 digests as 32 lower-case hex digits.
class Md5 {
public:
    static std::string hex(const void* data, size_t length);
    static std::string hex(const std::string& bytes);
    // The digest of a file's bytes; empty when the file cannot be read.
    static std::string hexOfFile(const std::string& fullPath);
};

} // namespace engine
