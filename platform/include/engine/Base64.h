#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Base64 with the standard alphabet and '=' padding, without line breaks.
class Base64 {
public:
    static std::string encode(const uint8_t* data, size_t length);
    static std::string encode(const std::string& bytes);
    static std::string encode(const std::vector<uint8_t>& bytes);
    // Decodes `text` into `out` and returns the decoded length. Returns 0 for empty input and
    // -1 (with `out` empty) for a length that is not a multiple of 4, a character outside the
    // alphabet (whitespace included), misplaced padding, or a result too long for an int.
    static int decode(const std::string& text, std::vector<uint8_t>& out);
};

} // namespace engine
