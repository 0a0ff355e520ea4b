/*
 * Collects the raw items of each table first and resolves them on demand, following references to
 * other tables recursively. A resolved list is cached and returned from then on, so define() and
 * extend() calls for a table and those it refers to must come before the first items() call that
 * reaches it. Failures are not cached: asking again for a broken table reports its error again.
 */
#include "TableSet.h"

#include "Diagnostics.h"

#include <algorithm>
#include <cstdlib>

namespace assetgen {

namespace {

// Accepts digits without a sign; empty text is refused, so "..5" stays a plain word instead of a
// range.
bool isInteger(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "[name]" -> name; empty when `item` is not a reference.
std::string reference(const std::string& item)
{
    if (item.size() > 2 && item.front() == '[' && item.back() == ']') {
        return item.substr(1, item.size() - 2);
    }
    return "";
}

void addUnique(std::vector<std::string>& out, const std::string& item)
{
    if (std::find(out.begin(), out.end(), item) == out.end()) {
        out.push_back(item);
    }
}

void removeAll(std::vector<std::string>& out, const std::string& item)
{
    out.erase(std::remove(out.begin(), out.end(), item), out.end());
}

} // namespace

void TableSet::define(const std::string& name, const std::vector<std::string>& items, const std::string& where,
                      Diagnostics& diagnostics)
{
    Raw& raw = raw_[name];
    if (raw.defined) {
        diagnostics.error(where, "table '" + name + "' is already defined at " + raw.where);
        return;
    }
    raw.defined = true;
    raw.where = where;
    // Inserted at the front because extensions may have come earlier: extending with "x" and then
    // defining "a b" gives a, b, x.
    raw.items.insert(raw.items.begin(), items.begin(), items.end());
}

void TableSet::extend(const std::string& name, const std::vector<std::string>& items, const std::string& where)
{
    Raw& raw = raw_[name];
    // Keeps the place of the first extension for checkExtensions(); a later define() overwrites it
    // with its own.
    if (!raw.defined && raw.where.empty()) {
        raw.where = where;
    }
    raw.items.insert(raw.items.end(), items.begin(), items.end());
}

void TableSet::checkExtensions(Diagnostics& diagnostics) const
{
    for (const auto& [name, raw] : raw_) {
        if (!raw.defined) {
            diagnostics.error(raw.where, "table '" + name + "' is extended but never defined");
        }
    }
}

const std::vector<std::string>* TableSet::items(const std::string& name, const std::string& where,
                                                Diagnostics& diagnostics)
{
    const auto done = resolved_.find(name);
    if (done != resolved_.end()) {
        return &done->second;
    }
    const auto raw = raw_.find(name);
    if (raw == raw_.end() || !raw->second.defined) {
        diagnostics.error(where, "unknown table '" + name + "'");
        return nullptr;
    }
    // A name already in the set means the call came back to a table still being resolved. If "a"
    // holds "[b]" and "b" holds "[a]", the second request for "a" stops here and both tables fail
    // with a single error.
    if (!resolving_.insert(name).second) {
        diagnostics.error(where, "table '" + name + "' refers to itself");
        return nullptr;
    }
    std::vector<std::string> out;
    bool ok = true;
    for (const std::string& item : raw->second.items) {
        // addItem() stands before `ok` so that it runs for the remaining items after a failure and
        // their errors are reported too.
        ok = addItem(out, item, raw->second.where, diagnostics) && ok;
    }
    resolving_.erase(name);
    if (!ok) {
        return nullptr;
    }
    // Map elements do not move when others are added, so pointers handed out earlier stay valid
    // while further tables are resolved.
    return &(resolved_[name] = std::move(out));
}

bool TableSet::addItem(std::vector<std::string>& out, const std::string& item, const std::string& where,
                       Diagnostics& diagnostics)
{
    // A lone "-" is an ordinary word, not a removal.
    const bool removing = item.size() > 1 && item[0] == '-';
    const std::string body = removing ? item.substr(1) : item;
    const std::string other = reference(body);
    if (!other.empty()) {
        const std::vector<std::string>* items = this->items(other, where, diagnostics);
        if (!items) {
            return false;
        }
        for (const std::string& each : *items) {
            removing ? removeAll(out, each) : addUnique(out, each);
        }
        return true;
    }
    const size_t dots = body.find("..");
    // "3..5" adds 3, 4 and 5, "5..3" adds nothing, and "01..03" adds 1, 2 and 3 without the zeros.
    // Ranges are expanded only when adding.
    if (!removing && dots != std::string::npos && isInteger(body.substr(0, dots)) && isInteger(body.substr(dots + 2))) {
        const int first = std::atoi(body.substr(0, dots).c_str());
        const int last = std::atoi(body.substr(dots + 2).c_str());
        for (int i = first; i <= last; ++i) {
            addUnique(out, std::to_string(i));
        }
        return true;
    }
    // Removal affects just what is in the list so far: a, b, -a, a resolves to b, a.
    removing ? removeAll(out, body) : addUnique(out, body);
    return true;
}

} // namespace assetgen
