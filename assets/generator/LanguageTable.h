#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class Diagnostics;

// The texts of the language files: one column per language file, one row per text key. A
// missing or empty cell takes the first column's text; "KEY = OTHER" rows copy another row.
class LanguageTable {
public:
    // Declares the files `folder`/ID.json in column order. Once only.
    void setLanguages(const std::string& folder, const std::vector<std::string>& ids, const std::string& where,
                      Diagnostics& diagnostics);
    void addRow(const std::string& key, const std::vector<std::string>& cells, const std::string& where,
                Diagnostics& diagnostics);
    void addAlias(const std::string& key, const std::string& other, const std::string& where);
    // Resolves the aliases; call once after the last row.
    void finish(Diagnostics& diagnostics);

    const std::vector<std::string>& ids() const { return ids_; }
    bool hasLanguage(const std::string& id) const;
    // "folder/ID.json".
    std::string path(const std::string& id) const;
    // The file's JSON: one object of key -> text, keys in declaration order.
    std::string json(const std::string& id) const;
    // Every character (Unicode code point) the named files use.
    std::set<uint32_t> codePoints(const std::vector<std::string>& ids) const;

private:
    struct Row {
        std::string key;
        std::vector<std::string> cells;
        std::string where;
    };
    struct Alias {
        std::string key;
        std::string other;
        std::string where;
    };

    int column(const std::string& id) const;
    const Row* find(const std::string& key) const;

    std::string folder_;
    std::vector<std::string> ids_;
    std::string where_;
    std::vector<Row> rows_;
    std::vector<Alias> aliases_;
};

} // namespace assetgen
