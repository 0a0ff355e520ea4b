#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// One value of an XML property list being built: string, integer, real, bool, array or a
// dictionary whose keys keep the order in which they were added.
class PlistValue {
public:
    enum class Kind { STRING, INTEGER, REAL, BOOLEAN, ARRAY, DICT };

    static PlistValue string(std::string text);
    static PlistValue integer(int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue array();
    static PlistValue dict();
    // A value typed from its source text: "true"/"false", an integer, a decimal number, else a
    // string.
    static PlistValue inferred(const std::string& text);

    // Dictionaries: adds (or replaces in place) `key`. Returns this value.
    PlistValue& set(const std::string& key, PlistValue value);
    // Arrays: appends. Returns this value.
    PlistValue& append(PlistValue value);

    // The whole document: XML declaration, DOCTYPE and `plist` element around this value.
    std::string document() const;

private:
    explicit PlistValue(Kind kind) : kind_(kind) {}
    void write(std::string& out, int depth) const;

    Kind kind_;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    std::vector<PlistValue> items_;
    // Dictionaries only; parallel to items_.
    std::vector<std::string> keys_;
};

} // namespace assetgen
