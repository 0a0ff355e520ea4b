/*
 * Reads skin names, animation durations and a size from JSON text. parse() fills a separate object
 * and moves it over this one only when every section present is well formed, so a failure leaves
 * the earlier data as it was. An absent section is no error: without a list any name is accepted,
 * and without an animation table every duration is kOpenDuration.
 */
#include "SkeletonData.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <limits>

namespace skeleton {

namespace {

// A number that stays finite as a float: durations and sizes are kept as floats.
bool isNonNegative(const rapidjson::Value& value)
{
    // IsNumber() has to come first, as GetDouble() asserts on other types.
    return value.IsNumber() && value.GetDouble() >= 0 && value.GetDouble() <= std::numeric_limits<float>::max();
}

bool readSkins(const rapidjson::Value& list, std::vector<std::string>& out)
{
    if (!list.IsArray()) return false;
    for (const auto& name : list.GetArray()) {
        if (!name.IsString()) return false;
        // The explicit length keeps names that contain a NUL character whole.
        out.emplace_back(name.GetString(), name.GetStringLength());
    }
    return true;
}

bool readAnimations(const rapidjson::Value& table, std::map<std::string, float>& out)
{
    if (!table.IsObject()) return false;
    for (const auto& member : table.GetObject()) {
        if (!isNonNegative(member.value)) return false;
        std::string name(member.name.GetString(), member.name.GetStringLength());
        // If a name is repeated in the object, its last duration wins.
        out[name] = static_cast<float>(member.value.GetDouble());
    }
    return true;
}

bool readSize(const rapidjson::Value& pair, engine::Size& out)
{
    if (!pair.IsArray() || pair.Size() != 2) return false;
    if (!isNonNegative(pair[0]) || !isNonNegative(pair[1])) return false;
    out = engine::Size(static_cast<float>(pair[0].GetDouble()), static_cast<float>(pair[1].GetDouble()));
    return true;
}

} // namespace

bool SkeletonData::parse(const std::string& json)
{
    rapidjson::Document document;
    // Iterative parsing keeps deeply nested (hostile) text off the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    // The root must be an object before HasMember() may be asked.
    if (document.HasParseError() || !document.IsObject()) return false;

    SkeletonData parsed;
    if (document.HasMember("skins")) {
        // Set even for an empty list: "skins": [] refuses every name, while leaving the key out
        // accepts all. The animations flag works the same way.
        parsed.skinsListed_ = true;
        if (!readSkins(document["skins"], parsed.skins_)) return false;
    }
    if (document.HasMember("animations")) {
        parsed.animationsListed_ = true;
        if (!readAnimations(document["animations"], parsed.animations_)) return false;
    }
    // A size must be exactly two non-negative numbers; [10] or [10, -1] rejects the whole
    // document.
    if (document.HasMember("size") && !readSize(document["size"], parsed.size_)) return false;
    *this = std::move(parsed);
    return true;
}

bool SkeletonData::hasSkin(const std::string& name) const
{
    return !skinsListed_ || std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}

bool SkeletonData::hasAnimation(const std::string& name) const
{
    return !animationsListed_ || animations_.count(name) != 0;
}

float SkeletonData::animationDuration(const std::string& name) const
{
    if (!animationsListed_) return kOpenDuration;
    auto found = animations_.find(name);
    // A name outside the table gets 0, so callers use hasAnimation() to tell it from a listed
    // zero-length animation.
    return found == animations_.end() ? 0.0f : found->second;
}

} // namespace skeleton
