#pragma once

#include "PackPlan.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <string>

namespace assetgen {

// Shared JSON output of the generator: four-space pretty printing, source values typed as
// TextValue says.
class JsonText {
public:
    using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

    static void string(Writer& writer, const std::string& text);
    // Writes a source value: bool, integer, real, number array or string.
    static void typed(Writer& writer, const std::string& text);
    // The buffer's text with a final newline.
    static std::string finish(const rapidjson::StringBuffer& buffer);
};

} // namespace assetgen
