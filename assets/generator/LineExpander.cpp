/*
 * Turns one source line with table placeholders into finished lines. The text is first cut into
 * segments, then the tables still without an item are walked recursively, and each complete choice
 * is rendered to text. The list of bindings is shared by the whole recursion and copied into each
 * result, so a caller can pass it back in as the enclosing choice. Errors go to the diagnostics
 * and leave no result for the choice concerned.
 */
#include "LineExpander.h"

#include "Diagnostics.h"
#include "TableSet.h"

#include <algorithm>
#include <cctype>

namespace assetgen {

namespace {

// Returns a pointer into `bindings`, so it is good only until that vector changes; null means the
// table has no item yet.
const std::string* boundItem(const LineExpander::Bindings& bindings, const std::string& name)
{
    for (const auto& [table, item] : bindings) {
        if (table == name) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

std::vector<LineExpander::Expansion> LineExpander::expand(const std::string& text, const Bindings& bound,
                                                          const std::string& where)
{
    std::vector<Segment> segments;
    if (!split(text, segments, where)) {
        return {};
    }
    // Unbound tables in order of first appearance, each once, so "{a}{a}" repeats one item instead
    // of pairing items. With none left, combine renders at depth 0 and yields exactly one line.
    std::vector<std::string> free;
    for (const Segment& s : segments) {
        if (s.kind == Segment::Kind::EACH && !boundItem(bound, s.text) &&
            std::find(free.begin(), free.end(), s.text) == free.end()) {
            free.push_back(s.text);
        }
    }
    std::vector<Expansion> out;
    Bindings bindings = bound;
    combine(segments, free, 0, bindings, out, where);
    return out;
}

bool LineExpander::applyFilter(const std::string& filter, const std::string& item, std::string& out)
{
    if (filter.empty()) {
        out = item;
        return true;
    }
    if (filter == "stem") {
        // Without a "_" find gives npos and substr keeps the whole item: "Red_Car" becomes "red",
        // "Blue" becomes "blue".
        out = item.substr(0, item.find('_'));
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return true;
    }
    if (filter == "lower" || filter == "upper") {
        out = item;
        const bool lower = filter == "lower";
        std::transform(out.begin(), out.end(), out.begin(),
                       [lower](unsigned char c) { return lower ? std::tolower(c) : std::toupper(c); });
        return true;
    }
    return false;
}

bool LineExpander::split(const std::string& text, std::vector<Segment>& segments, const std::string& where)
{
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find_first_of("{[", i);
        if (open == std::string::npos) {
            segments.push_back(Segment{text.substr(i), "", Segment::Kind::LITERAL});
            return true;
        }
        if (open > i) {
            segments.push_back(Segment{text.substr(i, open - i), "", Segment::Kind::LITERAL});
        }
        const char closing = text[open] == '{' ? '}' : ']';
        // The search takes the first matching closer, so placeholders don't nest. A closer outside
        // a placeholder is never looked for and stays literal text.
        const size_t close = text.find(closing, open + 1);
        if (close == std::string::npos) {
            diagnostics_.error(where, std::string("unclosed '") + text[open] + "'");
            return false;
        }
        const std::string inside = text.substr(open + 1, close - open - 1);
        const size_t bar = inside.find('|');
        Segment s;
        s.text = inside.substr(0, bar);
        // Only the first "|" splits: "{t|a|b}" asks for a filter named "a|b" and is refused, while
        // "{t|}" has an empty filter and keeps the item as it is.
        s.filter = bar == std::string::npos ? "" : inside.substr(bar + 1);
        s.kind = closing == '}' ? Segment::Kind::EACH : Segment::Kind::JOIN;
        // Trying the filter on an empty item checks its name here, which is why render can ignore
        // the result of applyFilter.
        std::string probe;
        if (!applyFilter(s.filter, "", probe)) {
            diagnostics_.error(where, "unknown filter '" + s.filter + "'");
            return false;
        }
        segments.push_back(s);
        i = close + 1;
    }
    return true;
}

// Each level fixes one free table and recurses for the rest. With a = x, y and b = 1, 2, "{a}{b}"
// gives x1, x2, y1, y2. A table with no items gives no lines.
void LineExpander::combine(const std::vector<Segment>& segments, const std::vector<std::string>& free, size_t depth,
                           Bindings& bindings, std::vector<Expansion>& out, const std::string& where)
{
    if (depth == free.size()) {
        std::string text;
        if (render(segments, bindings, text, where)) {
            out.push_back(Expansion{text, bindings});
        }
        return;
    }
    const std::vector<std::string>* items = tables_.items(free[depth], where, diagnostics_);
    if (!items) {
        return;
    }
    // `items` stays in use while deeper levels look up other tables, so a lookup must not
    // invalidate earlier results. The push and pop must stay paired, or a later sibling would see
    // a stale item.
    for (const std::string& item : *items) {
        bindings.emplace_back(free[depth], item);
        combine(segments, free, depth + 1, bindings, out, where);
        bindings.pop_back();
    }
}

bool LineExpander::render(const std::vector<Segment>& segments, const Bindings& bindings, std::string& out,
                          const std::string& where)
{
    for (const Segment& s : segments) {
        std::string piece;
        if (s.kind == Segment::Kind::LITERAL) {
            out += s.text;
            continue;
        }
        if (s.kind == Segment::Kind::EACH) {
            // The dereference relies on expand: a table named in braces is either bound by the
            // caller or in `free`, and so has an item by now.
            applyFilter(s.filter, *boundItem(bindings, s.text), piece);
            out += piece;
            continue;
        }
        // Bindings play no part here: a bracketed table lists all its items even when an enclosing
        // line has chosen one.
        const std::vector<std::string>* items = tables_.items(s.text, where, diagnostics_);
        if (!items) {
            return false;
        }
        for (size_t i = 0; i < items->size(); ++i) {
            applyFilter(s.filter, (*items)[i], piece);
            out += (i ? "," : "") + piece;
        }
    }
    return true;
}

} // namespace assetgen
