/*
 * Streams one JSON object into a buffer: the constructor opens it, add appends fields in call
 * order and finish closes it, so finish must come last and only once.
 */
#include "TraceLine.h"

#include <cmath>

TraceLine::TraceLine(double time, const char* event) : writer_(buffer_)
{
    writer_.StartObject();
    writer_.Key("t");
    // Keeps milliseconds: 1.23456 becomes 1.235.
    writer_.Double(std::round(time * 1000.0) / 1000.0);
    writer_.Key("event");
    writer_.String(event);
}

TraceLine& TraceLine::add(const char* key, const std::string& value)
{
    writer_.Key(key);
    writer_.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    return *this;
}

// Without this overload a string literal would convert to bool instead of std::string.
TraceLine& TraceLine::add(const char* key, const char* value) { return add(key, std::string(value)); }

TraceLine& TraceLine::add(const char* key, double value)
{
    writer_.Key(key);
    // JSON has no NaN or infinity, and the writer would refuse them, leaving a key without a
    // value.
    if (std::isfinite(value))
        writer_.Double(value);
    else
        writer_.Null();
    return *this;
}

TraceLine& TraceLine::add(const char* key, int value)
{
    writer_.Key(key);
    writer_.Int(value);
    return *this;
}

TraceLine& TraceLine::add(const char* key, long value)
{
    writer_.Key(key);
    writer_.Int64(value);
    return *this;
}

TraceLine& TraceLine::add(const char* key, bool value)
{
    writer_.Key(key);
    writer_.Bool(value);
    return *this;
}

std::string TraceLine::finish()
{
    writer_.EndObject();
    return std::string(buffer_.GetString(), buffer_.GetSize());
}
