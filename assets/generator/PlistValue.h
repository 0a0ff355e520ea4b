#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// One value of an XML property list being built: string, integer, real, bool, or a dictionary
// whose keys keep the order in which they were added.
class PlistValue {
public:
    enum class Kind { STRING, INTEGER, REAL, BOOLEAN, DICT };

    static PlistValue string(std::string text);
    static PlistValue integer(int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue dict();
    // A value typed from its source text: "true"/"false", an integer, a decimal number, else a
    // string.
    static PlistValue inferred(const std::string& text);

    // Dictionaries: adds (or replaces in place) `key`. Returns this value.
    PlistValue& set(const std::string& key, PlistValue value);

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
    // Dictionaries: values and their keys, in parallel.
    std::vector<PlistValue> items_;
    std::vector<std::string> keys_;
};

} // namespace assetgen
