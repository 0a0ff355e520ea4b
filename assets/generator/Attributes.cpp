/*
 * Splits a directive line into positional words and key=value pairs, then answers lookups on the
 * pairs.
 */
#include "Attributes.h"

#include "TextValue.h"

#include <algorithm>

namespace assetgen {

namespace {

std::vector<std::string> tokens(const std::string& text)
{
    std::vector<std::string> out;
    std::string current;
    bool quoted = false;
    for (char c : text) {
        // The quote toggles the state and is still appended below, so a quoted value keeps its
        // marks; an unclosed quote makes the rest of the line one token.
        if (c == '"') {
            quoted = !quoted;
        }
        if (c == ' ' && !quoted) {
            if (!current.empty()) {
                out.push_back(current);
            }
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.empty()) {
        out.push_back(current);
    }
    return out;
}

} // namespace

Attributes Attributes::parse(const std::string& text)
{
    Attributes a;
    for (const std::string& token : tokens(text)) {
        const size_t equals = token.find('=');
        // A token with no equals sign, a leading one or an opening quote is a word: "a=b" in
        // quotes stays whole, while a=b=c splits at the first sign into a and b=c.
        if (equals == std::string::npos || equals == 0 || token[0] == '"') {
            a.words_.push_back(TextValue::unquoted(token));
            continue;
        }
        a.pairs_.emplace_back(token.substr(0, equals), token.substr(equals + 1));
    }
    return a;
}

bool Attributes::has(const std::string& key) const
{
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == key; });
}

std::string Attributes::get(const std::string& key, const std::string& fallback) const
{
    // With a repeated key the first pair wins.
    for (const auto& [k, v] : pairs_) {
        if (k == key) {
            return TextValue::unquoted(v);
        }
    }
    return fallback;
}

std::vector<std::string> Attributes::unknownKeys(const std::vector<std::string>& known) const
{
    std::vector<std::string> unknown;
    for (const auto& pair : pairs_) {
        if (std::find(known.begin(), known.end(), pair.first) == known.end()) {
            unknown.push_back(pair.first);
        }
    }
    return unknown;
}

} // namespace assetgen
