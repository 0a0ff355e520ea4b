/*
 * Cuts text at a delimiter and fills one-value printf formats, working on the arguments alone.
 */
#include "app/GameUtils.h"

#include <cstdio>

#include <new>

GameUtils* GameUtils::getInstance()
{
    static GameUtils* instance = nullptr;
    if (!instance) instance = new (std::nothrow) GameUtils();
    return instance;
}

std::vector<std::string> GameUtils::split(const std::string& text, const std::string& delimiter)
{
    // An empty delimiter is found at every position without moving start on, so the loop below
    // would never end.
    if (delimiter.empty()) return {text};
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t found = text.find(delimiter); found != std::string::npos; found = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string GameUtils::fill(const char* format, const std::string& value)
{
    // This first pass only measures; the extra byte holds the terminating NUL, which pop_back
    // drops again.
    const int length = std::snprintf(nullptr, 0, format, value.c_str());
    if (length < 0) return std::string();
    std::string out(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&out[0], out.size(), format, value.c_str());
    out.pop_back();
    return out;
}
