#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

class Diagnostics;

// The named lists of the pack source. A table is defined once and may be extended from any
// file; its items are resolved on first use, in order: a word adds itself, "[other]" adds the
// items of another table, "A..B" (integers) adds A to B, "-word" and "-[other]" remove what was
// added so far. Duplicates keep their first place.
class TableSet {
public:
    void define(const std::string& name, const std::vector<std::string>& items, const std::string& where,
                Diagnostics& diagnostics);
    void extend(const std::string& name, const std::vector<std::string>& items, const std::string& where);
    // Checks that every extended table is defined.
    void checkExtensions(Diagnostics& diagnostics) const;
    // The resolved items; nullptr (after one error) for an unknown table or a cycle.
    const std::vector<std::string>* items(const std::string& name, const std::string& where, Diagnostics& diagnostics);

private:
    struct Raw {
        std::vector<std::string> items;
        std::string where;
        bool defined = false;
    };

    bool addItem(std::vector<std::string>& out, const std::string& item, const std::string& where,
                 Diagnostics& diagnostics);

    std::map<std::string, Raw> raw_;
    std::map<std::string, std::vector<std::string>> resolved_;
    // Tables being resolved right now (cycle detection).
    std::set<std::string> resolving_;
};

} // namespace assetgen
