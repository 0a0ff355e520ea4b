/*
 * Reads an update manifest from JSON into typed fields. parse resets the object, lets read fill a
 * separate Manifest, and moves that over only on success. The helpers each check one part of the
 * document, and the first problem found stops the reading and gives the error text. Optional
 * members may be absent, but one present with the wrong type fails the whole manifest.
 */
#include "engine/Manifest.h"

#include <algorithm>
#include <cctype>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace engine {

namespace {

using Json = rapidjson::Value;

// The explicit length keeps characters after an escaped NUL.
std::string textOf(const Json& value) { return std::string(value.GetString(), value.GetStringLength()); }

// Hex digits read the same in either case; the manifest keeps them in lower case, as MD5s of
// files are written.
std::string lowerCase(std::string text)
{
    // Going through unsigned char matters: tolower has undefined behaviour for negative values
    // other than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Returns false so that a caller can set the message and leave in one statement.
bool fail(std::string& error, const std::string& why)
{
    error = why;
    return false;
}

// Reads an optional string member into `out`; false when present with another type.
bool readOptionalString(const Json& object, const char* key, std::string& out, std::string& error)
{
    auto member = object.FindMember(key);
    // Absence is no error and leaves out as it was.
    if (member == object.MemberEnd()) return true;
    if (!member->value.IsString()) return fail(error, std::string("\"") + key + "\" is not a string");
    out = textOf(member->value);
    return true;
}

bool readAsset(const std::string& path, const Json& entry, Manifest::Asset& asset, std::string& error)
{
    std::string where = "asset \"" + path + "\": ";
    if (!entry.IsObject()) return fail(error, where + "not an object");
    auto md5 = entry.FindMember("md5");
    if (md5 == entry.MemberEnd() || !md5->value.IsString()) return fail(error, where + "no string \"md5\"");
    asset.md5 = lowerCase(textOf(md5->value));
    auto compressed = entry.FindMember("compressed");
    if (compressed != entry.MemberEnd()) {
        if (!compressed->value.IsBool()) return fail(error, where + "\"compressed\" is not a bool");
        asset.compressed = compressed->value.GetBool();
    }
    auto size = entry.FindMember("size");
    if (size != entry.MemberEnd()) {
        // -1, 1.5 and 10.0 are all refused: the number has to be written as an integer.
        if (!size->value.IsUint64()) return fail(error, where + "\"size\" is not a non-negative integer");
        asset.size = size->value.GetUint64();
    }
    return true;
}

bool readAssets(const Json& root, std::map<std::string, Manifest::Asset>& assets, std::string& error)
{
    auto member = root.FindMember("assets");
    if (member == root.MemberEnd()) return true;
    if (!member->value.IsObject()) return fail(error, "\"assets\" is not an object");
    for (auto entry = member->value.MemberBegin(); entry != member->value.MemberEnd(); ++entry) {
        std::string path = textOf(entry->name);
        // A fresh Asset for each entry, so an omitted optional field gets its default and not the
        // previous entry's value.
        Manifest::Asset asset;
        if (!readAsset(path, entry->value, asset, error)) return false;
        // A path listed twice keeps the later entry, whereas for a repeated key looked up with
        // FindMember the first one counts.
        assets[path] = asset;
    }
    return true;
}

bool readSearchPaths(const Json& root, std::vector<std::string>& paths, std::string& error)
{
    auto member = root.FindMember("searchPaths");
    if (member == root.MemberEnd()) return true;
    if (!member->value.IsArray()) return fail(error, "\"searchPaths\" is not an array");
    for (const Json& path : member->value.GetArray()) {
        if (!path.IsString()) return fail(error, "\"searchPaths\" holds a non-string");
        paths.push_back(textOf(path));
    }
    return true;
}

} // namespace

bool Manifest::parse(const std::string& json, std::string* error)
{
    *this = Manifest();
    // A failure halfway leaves only this local partly filled, and the object itself stays in its
    // reset state.
    Manifest parsed;
    std::string why;
    if (!parsed.read(json, why)) {
        // The caller's string is written on failure only, and may be null.
        if (error) *error = why;
        return false;
    }
    *this = std::move(parsed);
    return true;
}

bool Manifest::read(const std::string& json, std::string& error)
{
    // The parser takes a NUL byte for the end of the text; valid JSON never holds a raw one.
    if (json.find('\0') != std::string::npos) return fail(error, "not JSON: NUL byte in the text");
    rapidjson::Document document;
    // Iterative parsing: deep nesting in hostile input cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError())
        return fail(error, std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()));
    if (!document.IsObject()) return fail(error, "not a JSON object");
    auto version = document.FindMember("version");
    if (version == document.MemberEnd() || !version->value.IsString()) return fail(error, "no string \"version\"");
    version_ = textOf(version->value);
    // The chain stops at the first false, so error keeps the message of the part that failed. The
    // values are copied into strings, so nothing points into the document once it is gone.
    loaded_ = readOptionalString(document, "packageUrl", packageUrl_, error) &&
              readOptionalString(document, "remoteManifestUrl", manifestUrl_, error) &&
              readOptionalString(document, "remoteVersionUrl", versionUrl_, error) &&
              readAssets(document, assets_, error) && readSearchPaths(document, searchPaths_, error);
    return loaded_;
}

} // namespace engine
