#pragma once

#include <string>
#include <vector>

namespace assetgen {

// How the pack source's attribute values are typed: "true"/"false", integers, decimal numbers,
// comma-separated number lists, and strings (optionally in double quotes, which always make a
// string).
class TextValue {
public:
    enum class Kind { BOOLEAN, INTEGER, REAL, NUMBER_LIST, STRING };

    static Kind kindOf(const std::string& text);
    // `text` without surrounding double quotes.
    static std::string unquoted(const std::string& text);
    // The numbers of an integer, real or number-list value.
    static std::vector<double> numbers(const std::string& text);
    // Short, stable text for a number: integers without a point, others with up to ten
    // significant digits.
    static std::string number(double value);
    // Parses "WxH" (positive integers); false for anything else.
    static bool size(const std::string& text, int& width, int& height);
};

} // namespace assetgen
