#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
class ValueMap;
using ValueVector = std::vector<Value>;

// A dynamically typed value of a property list or a stored setting: null, bool, int, float,
// double, string, vector or map. Reads of another type convert: numbers, bools and strings
// convert into each other; any other mismatch reads as false, 0 or empty. A value owns its
// vector or map outright (copies are deep).
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    // The shared null value (what a missing key reads as).
    static const Value Null;

    Value();
    Value(bool v);
    Value(int v);
    Value(float v);
    Value(double v);
    // A null pointer gives the empty string.
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // Numbers: non-zero; strings: "true", or a leading number that is non-zero.
    bool asBool() const;
    // Numbers truncate toward zero and clamp to the int range (NaN reads as 0); strings read
    // their leading number.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // Bools read "true"/"false"; floats and doubles use the shortest text that reads back
    // to the same value.
    std::string asString() const;
    // The held vector or map; a static empty one for any other type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    // Same type and equal content (maps compare in order).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void copyFrom(const Value& other);

    Type type_ = Type::NONE;
    // BOOLEAN (0 or 1), INTEGER, FLOAT and DOUBLE all fit a double exactly.
    double number_ = 0;
    std::string string_;
    // Set exactly when type_ is VECTOR or MAP.
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

} // namespace engine

// ValueMap needs the complete Value; every user of Value sees the complete map type too.
#include "engine/ValueMap.h"
