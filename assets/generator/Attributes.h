#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// The words of a directive line: positional words, then key=value pairs (a value in double
// quotes may hold spaces; the quotes stay on the value so that it types as a string).
class Attributes {
public:
    static Attributes parse(const std::string& text);

    const std::vector<std::string>& words() const { return words_; }
    const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }
    bool has(const std::string& key) const;
    // The value of `key`, or `fallback`; quotes removed.
    std::string get(const std::string& key, const std::string& fallback = "") const;
    // Keys not in `known`, for error messages.
    std::vector<std::string> unknownKeys(const std::vector<std::string>& known) const;

private:
    std::vector<std::string> words_;
    std::vector<std::pair<std::string, std::string>> pairs_;
};

} // namespace assetgen
