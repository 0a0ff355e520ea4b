/*
 * Sorts attribute text into kinds and converts between text and numbers, keeping no state.
 * kindOf() tries the narrow kinds first and falls back to a string, so it has no failure result.
 * numbers() checks nothing itself and relies on text that kindOf() would class as numeric.
 */
#include "TextValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace assetgen {

namespace {

bool isInteger(const std::string& text)
{
    size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // A sign alone is no integer: for "-" the index starts at 1, already the end.
    if (i >= text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

bool isReal(const std::string& text)
{
    if (text.empty() || isInteger(text)) {
        return false;
    }
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // strtod also takes hexadecimal, infinity and NaN spellings; their letters rule them out here,
    // while the "e" of "1e5" stays allowed.
    const bool digitsOnly = text.find_first_of("xXnNiI") == std::string::npos;
    return end == text.c_str() + text.size() && digitsOnly;
}

std::vector<std::string> splitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // After the last comma the length is far too large and substr() cuts it to the rest.
        // "1,,2" gives "1", "" and "2"; empty text gives one empty part.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

} // namespace

TextValue::Kind TextValue::kindOf(const std::string& text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return Kind::STRING;
    }
    if (text == "true" || text == "false") {
        return Kind::BOOLEAN;
    }
    if (isInteger(text)) {
        return Kind::INTEGER;
    }
    if (isReal(text)) {
        return Kind::REAL;
    }
    if (text.find(',') == std::string::npos) {
        return Kind::STRING;
    }
    for (const std::string& part : splitCommas(text)) {
        if (!isInteger(part) && !isReal(part)) {
            return Kind::STRING;
        }
    }
    return Kind::NUMBER_LIST;
}

std::string TextValue::unquoted(const std::string& text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

std::vector<double> TextValue::numbers(const std::string& text)
{
    std::vector<double> values;
    for (const std::string& part : splitCommas(text)) {
        values.push_back(std::strtod(part.c_str(), nullptr));
    }
    return values;
}

std::string TextValue::number(double value)
{
    char buffer[32];
    // Whole values below 1e15 print in full, so 3.0 gives "3"; 1e15 itself takes the other branch
    // and gives "1e+15", which keeps the text well within the buffer.
    if (std::fabs(value) < 1e15 && value == std::floor(value)) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.10g", value);
    }
    return buffer;
}

bool TextValue::size(const std::string& text, int& width, int& height)
{
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const std::string w = text.substr(0, x);
    const std::string h = text.substr(x + 1);
    if (!isInteger(w) || !isInteger(h)) {
        return false;
    }
    // Both are set before the range check, so "0x5" changes them and still returns false.
    width = std::atoi(w.c_str());
    height = std::atoi(h.c_str());
    return width > 0 && height > 0;
}

} // namespace assetgen
