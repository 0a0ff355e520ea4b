#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class Diagnostics;
class TableSet;

// Fills the table placeholders of a source line. "{table}" makes one line per item (several
// different tables give every combination, the first one named outermost; a table already
// bound by an enclosing line keeps its item); "[table]" puts all items in place, joined by
// commas. Either may carry a filter: "{table|stem}" (lower case up to the first "_"), "|lower",
// "|upper".
class LineExpander {
public:
    // Table name -> the item chosen for it, in binding order.
    using Bindings = std::vector<std::pair<std::string, std::string>>;
    struct Expansion {
        std::string text;
        Bindings bindings;
    };

    LineExpander(TableSet& tables, Diagnostics& diagnostics) : tables_(tables), diagnostics_(diagnostics) {}

    // Empty (after an error) when a placeholder is malformed or names an unknown table.
    std::vector<Expansion> expand(const std::string& text, const Bindings& bound, const std::string& where);
    // The filtered form of one item; false for an unknown filter.
    static bool applyFilter(const std::string& filter, const std::string& item, std::string& out);

private:
    struct Segment {
        // Literal text, or a table name for placeholders.
        std::string text;
        std::string filter;
        enum class Kind { LITERAL, EACH, JOIN } kind = Kind::LITERAL;
    };

    bool split(const std::string& text, std::vector<Segment>& segments, const std::string& where);
    void combine(const std::vector<Segment>& segments, const std::vector<std::string>& free, size_t depth,
                 Bindings& bindings, std::vector<Expansion>& out, const std::string& where);
    bool render(const std::vector<Segment>& segments, const Bindings& bindings, std::string& out,
                const std::string& where);

    TableSet& tables_;
    Diagnostics& diagnostics_;
};

} // namespace assetgen
