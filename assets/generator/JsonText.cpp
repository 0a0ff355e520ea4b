/*
 * Writes directive values as JSON, choosing the JSON type from how the text reads.
 */
#include "JsonText.h"

#include "TextValue.h"

#include <cmath>
#include <cstdlib>

namespace assetgen {

namespace {

void number(JsonText::Writer& writer, double value)
{
    // Whole values below 1e15 are exact in a double and are written as integers, so 2.0 becomes 2
    // while 2.5 stays a real.
    if (std::fabs(value) < 1e15 && value == std::floor(value)) {
        writer.Int64(static_cast<int64_t>(value));
    } else {
        writer.Double(value);
    }
}

} // namespace

void JsonText::string(Writer& writer, const std::string& text)
{
    // Passing the size keeps embedded null characters in the output.
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

void JsonText::typed(Writer& writer, const std::string& text)
{
    switch (TextValue::kindOf(text)) {
    case TextValue::Kind::BOOLEAN: writer.Bool(text == "true"); return;
    case TextValue::Kind::INTEGER: writer.Int64(std::strtoll(text.c_str(), nullptr, 10)); return;
    case TextValue::Kind::REAL: number(writer, std::strtod(text.c_str(), nullptr)); return;
    case TextValue::Kind::NUMBER_LIST:
        writer.StartArray();
        for (double v : TextValue::numbers(text)) {
            number(writer, v);
        }
        writer.EndArray();
        return;
    // The quotes only mark the value as a string, so they are removed before writing.
    case TextValue::Kind::STRING: string(writer, TextValue::unquoted(text)); return;
    }
}

std::string JsonText::finish(const rapidjson::StringBuffer& buffer)
{
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

} // namespace assetgen
