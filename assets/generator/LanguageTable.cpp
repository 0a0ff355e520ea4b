/*
 * Gathers translated texts row by row, checks them, and hands them out as JSON files or as sets of
 * used characters. Languages must be declared before rows are added, and finish must run before
 * the output is read, because aliases only become rows there. Rejected input is reported and
 * leaves the stored languages and rows unchanged. Each stored row has exactly one cell per
 * language, so an index from column fits all rows.
 */
#include "LanguageTable.h"

#include "Diagnostics.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <utf8.h>

#include <algorithm>

namespace assetgen {

void LanguageTable::setLanguages(const std::string& folder, const std::vector<std::string>& ids,
                                 const std::string& where, Diagnostics& diagnostics)
{
    // A non-empty ids_ marks the languages as declared; a second declaration would break the match
    // between ids and the cells already stored.
    if (!ids_.empty()) {
        diagnostics.error(where, "languages are already declared at " + where_);
        return;
    }
    if (ids.empty()) {
        diagnostics.error(where, "languages needs a folder and at least one file id");
        return;
    }
    folder_ = folder;
    ids_ = ids;
    where_ = where;
}

void LanguageTable::addRow(const std::string& key, const std::vector<std::string>& cells, const std::string& where,
                           Diagnostics& diagnostics)
{
    if (ids_.empty()) {
        diagnostics.error(where, "text before the languages line");
        return;
    }
    if (cells.empty() || cells.front().empty()) {
        diagnostics.error(where, "text '" + key + "' has no first-column text");
        return;
    }
    if (cells.size() > ids_.size()) {
        diagnostics.error(where, "text '" + key + "' has more cells than languages");
        return;
    }
    // Bad text has to be stopped here, since utf8to32 in codePoints throws on invalid UTF-8.
    for (const std::string& cell : cells) {
        if (!utf8::is_valid(cell.begin(), cell.end())) {
            diagnostics.error(where, "text '" + key + "' is not valid UTF-8");
            return;
        }
    }
    std::vector<std::string> full(ids_.size());
    for (size_t i = 0; i < full.size(); ++i) {
        // With three languages, the cells "Yes", "Ja" are stored as "Yes", "Ja", "Yes".
        full[i] = (i < cells.size() && !cells[i].empty()) ? cells[i] : cells.front();
    }
    // Repeating a key is allowed when the texts agree, and the first row stays. The comparison
    // uses the filled cells, so "Yes" alone equals "Yes" written out for every language.
    if (const Row* existing = find(key)) {
        if (existing->cells != full) {
            diagnostics.error(where, "text '" + key + "' differs from " + existing->where);
        }
        return;
    }
    rows_.push_back(Row{key, full, where});
}

void LanguageTable::addAlias(const std::string& key, const std::string& other, const std::string& where)
{
    // Only noted for now, so the row it copies may be declared further down.
    aliases_.push_back(Alias{key, other, where});
}

void LanguageTable::finish(Diagnostics& diagnostics)
{
    // Aliases resolve in the order they were added. One may copy another alias only if that one
    // came earlier, as its row must already exist.
    for (const Alias& alias : aliases_) {
        const Row* other = find(alias.other);
        if (!other) {
            diagnostics.error(alias.where, "text '" + alias.other + "' is not defined");
            continue;
        }
        // A copy is taken because addRow may grow rows_, which can move the row that other points
        // to.
        std::vector<std::string> cells = other->cells;
        addRow(alias.key, cells, alias.where, diagnostics);
    }
    aliases_.clear();
}

bool LanguageTable::hasLanguage(const std::string& id) const { return column(id) >= 0; }

std::string LanguageTable::path(const std::string& id) const { return folder_ + "/" + id + ".json"; }

std::string LanguageTable::json(const std::string& id) const
{
    // The id must be a declared one, as hasLanguage tells; column's -1 is not handled here,
    // whereas codePoints skips such ids.
    const int c = column(id);
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 4);
    writer.StartObject();
    for (const Row& row : rows_) {
        writer.Key(row.key.c_str(), static_cast<rapidjson::SizeType>(row.key.size()));
        const std::string& text = row.cells[static_cast<size_t>(c)];
        writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

std::set<uint32_t> LanguageTable::codePoints(const std::vector<std::string>& ids) const
{
    std::set<uint32_t> points;
    for (const std::string& id : ids) {
        const int c = column(id);
        if (c < 0) {
            continue;
        }
        for (const Row& row : rows_) {
            const std::string& text = row.cells[static_cast<size_t>(c)];
            std::vector<uint32_t> decoded;
            utf8::utf8to32(text.begin(), text.end(), std::back_inserter(decoded));
            points.insert(decoded.begin(), decoded.end());
        }
    }
    return points;
}

int LanguageTable::column(const std::string& id) const
{
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    return it == ids_.end() ? -1 : static_cast<int>(it - ids_.begin());
}

const LanguageTable::Row* LanguageTable::find(const std::string& key) const
{
    // Keys are unique because addRow searches before it appends, so the first match is the only
    // one.
    for (const Row& row : rows_) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace assetgen
