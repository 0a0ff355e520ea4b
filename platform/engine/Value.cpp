#include "engine/Value.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// Handed out by reference when a value holds no such container, so callers always get something
// they can iterate.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Truncates toward zero, clamped to the int range; NaN gives 0.
int clampToInt(double d)
{
    if (std::isnan(d)) {
        return 0;
    }
    // The limits are tested before the cast because converting an out-of-range double to int is
    // undefined; 3e9 gives INT_MAX.
    if (d >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (d <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(d);
}

// Narrows to float as IEEE rounding does, without the undefined out-of-range cast: magnitudes
// from halfway between FLT_MAX and 2^128 up become infinity, smaller ones FLT_MAX at most.
float narrowToFloat(double d)
{
    // FLT_MAX is 2^128 - 2^104, so this is the midpoint between it and 2^128. A tie there rounds
    // to infinity, hence >= below. NaN fails both comparisons and goes through the plain cast.
    const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::fabs(d) >= overflow) {
        return d > 0 ? HUGE_VALF : -HUGE_VALF;
    }
    if (std::fabs(d) > FLT_MAX) {
        return d > 0 ? FLT_MAX : -FLT_MAX;
    }
    return static_cast<float>(d);
}

// The leading number of `text` (as strtod reads it), 0 when there is none.
double parseLeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Shortest "%g" text that reads back to `d` (as a float when `asFloat`).
std::string formatShortest(double d, bool asFloat)
{
    // 9 significant digits identify any float and 17 any double, so the last width needs no check
    // by reading back. The float 0.1f, stored as about 0.100000001, already stops at one digit:
    // "0.1" narrows to the same float. NaN never equals itself, so it falls through to the final
    // print.
    const int maxDigits = asFloat ? 9 : 17;
    char buffer[40];
    for (int digits = 1; digits < maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, d);
        double back = std::strtod(buffer, nullptr);
        if (asFloat ? narrowToFloat(back) == static_cast<float>(d) : back == d) {
            return buffer;
        }
    }
    std::snprintf(buffer, sizeof buffer, "%.*g", maxDigits, d);
    return buffer;
}

} // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(bool v) : type_(Type::BOOLEAN), number_(v ? 1 : 0) {}
Value::Value(int v) : type_(Type::INTEGER), number_(v) {}
Value::Value(float v) : type_(Type::FLOAT), number_(v) {}
Value::Value(double v) : type_(Type::DOUBLE), number_(v) {}
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept
    : type_(std::exchange(other.type_, Type::NONE)), number_(other.number_), string_(std::move(other.string_)),
      vector_(std::move(other.vector_)), map_(std::move(other.map_))
{
}
Value::~Value() = default;

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        copyFrom(other);
    }
    return *this;
}

// A moved-from value is null, so its type never claims a container it no longer holds.
Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        type_ = std::exchange(other.type_, Type::NONE);
        number_ = other.number_;
        string_ = std::move(other.string_);
        vector_ = std::move(other.vector_);
        map_ = std::move(other.map_);
    }
    return *this;
}

// Duplicates the containers themselves, so two values never share one and changing a copy leaves
// the source alone.
void Value::copyFrom(const Value& other)
{
    type_ = other.type_;
    number_ = other.number_;
    string_ = other.string_;
    vector_ = other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr;
    map_ = other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr;
}

bool Value::asBool() const
{
    switch (type_) {
    case Type::BOOLEAN:
    case Type::INTEGER:
    case Type::FLOAT:
    case Type::DOUBLE: return number_ != 0;
    case Type::STRING: return string_ == "true" || parseLeadingNumber(string_) != 0;
    default: return false;
    }
}

int Value::asInt() const
{
    switch (type_) {
    case Type::BOOLEAN:
    case Type::INTEGER:
    case Type::FLOAT:
    case Type::DOUBLE: return clampToInt(number_);
    case Type::STRING: return clampToInt(parseLeadingNumber(string_));
    default: return 0;
    }
}

float Value::asFloat() const { return narrowToFloat(asDouble()); }

double Value::asDouble() const
{
    switch (type_) {
    case Type::BOOLEAN:
    case Type::INTEGER:
    case Type::FLOAT:
    case Type::DOUBLE: return number_;
    case Type::STRING: return parseLeadingNumber(string_);
    default: return 0;
    }
}

std::string Value::asString() const
{
    switch (type_) {
    case Type::BOOLEAN: return number_ != 0 ? "true" : "false";
    case Type::INTEGER: return std::to_string(static_cast<int>(number_));
    case Type::FLOAT: return formatShortest(number_, true);
    case Type::DOUBLE: return formatShortest(number_, false);
    case Type::STRING: return string_;
    default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return vector_ ? *vector_ : kEmptyVector; }

const ValueMap& Value::asValueMap() const { return map_ ? *map_ : kEmptyMap; }

bool Value::operator==(const Value& other) const
{
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
    case Type::NONE: return true;
    case Type::STRING: return string_ == other.string_;
    case Type::VECTOR: return *vector_ == *other.vector_;
    case Type::MAP: return *map_ == *other.map_;
    default: return number_ == other.number_;
    }
}

} // namespace engine
