#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

// One trace record being built: a JSON object that starts with the virtual time "t" and the
// event name, followed by the fields added.
class TraceLine {
public:
    TraceLine(double time, const char* event);

    TraceLine& add(const char* key, const std::string& value);
    TraceLine& add(const char* key, const char* value);
    TraceLine& add(const char* key, double value);
    TraceLine& add(const char* key, int value);
    TraceLine& add(const char* key, long value);
    TraceLine& add(const char* key, bool value);
    // The finished object, without a line end.
    std::string finish();

private:
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};
