/*
 * Writes engine values as text for GoogleTest's failure messages, recursing through nested
 * containers. GoogleTest finds the overloads by argument-dependent lookup, so they must stay in
 * the namespace of the types they print.
 */
#pragma once

#include "engine/Value.h"

#include <ostream>

namespace engine {

// Readable GoogleTest output for Values: scalars as their text, containers spelled out.
inline void PrintTo(const Value& value, std::ostream* out)
{
    switch (value.getType()) {
    case Value::Type::NONE: *out << "null"; return;
    case Value::Type::STRING: *out << '"' << value.asString() << '"'; return;
    case Value::Type::VECTOR: {
        *out << '[';
        for (const Value& item : value.asValueVector()) {
            PrintTo(item, out);
            *out << ' ';
        }
        *out << ']';
        return;
    }
    case Value::Type::MAP:
        *out << '{';
        for (const auto& [key, item] : value.asValueMap()) {
            *out << key << ": ";
            PrintTo(item, out);
            *out << ' ';
        }
        *out << '}';
        return;
    // Integers get an "i" suffix, so Value(1) prints as 1i and a mismatch in type alone can be
    // told from a mismatch in number.
    default: *out << value.asString() << (value.getType() == Value::Type::INTEGER ? "i" : "");
    }
}

inline void PrintTo(const ValueMap& map, std::ostream* out) { PrintTo(Value(map), out); }

} // namespace engine
