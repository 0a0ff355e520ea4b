/*
 * Builds the update manifest as indented JSON from a server address found in another file of the
 * same pack. The configuration is looked up in the in-memory output, not on disk, and an empty
 * address stops the work before anything is added.
 */
#include "ManifestWriter.h"

#include "Diagnostics.h"
#include "JsonText.h"
#include "PackOutput.h"
#include "PackPlan.h"
#include "PathText.h"

#include <rapidjson/document.h>

namespace assetgen {

namespace {

// "serverBaseUrl" of the configuration; "" (after an error) when missing or not ending in "/".
std::string serverBase(const ManifestSpec& item, const PackOutput& out, Diagnostics& diagnostics)
{
    const std::vector<uint8_t>* bytes = out.bytes(item.config);
    if (!bytes) {
        diagnostics.error(item.where, "configuration '" + item.config + "' is not in the pack");
        return "";
    }
    rapidjson::Document config;
    // The length is passed because the stored bytes have no terminating zero.
    config.Parse(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The order of the tests matters: HasMember needs an object, and indexing by name needs the
    // member to exist.
    if (config.HasParseError() || !config.IsObject() || !config.HasMember("serverBaseUrl") ||
        !config["serverBaseUrl"].IsString()) {
        diagnostics.error(item.where, "'" + item.config + "' has no string serverBaseUrl");
        return "";
    }
    std::string base = config["serverBaseUrl"].GetString();
    if (base.empty() || base.back() != '/') {
        diagnostics.error(item.where, "serverBaseUrl must end in /");
        return "";
    }
    return base;
}

} // namespace

void ManifestWriter::write(const ManifestSpec& item, PackOutput& out, Diagnostics& diagnostics)
{
    const std::string base = serverBase(item, out, diagnostics);
    if (base.empty()) {
        return;
    }
    // Plain concatenation, so both parts must bring their own final "/": "S/" and "pack/" give
    // "S/pack/", and the version address becomes "S/pack/version.manifest".
    const std::string remote = base + item.remoteFolder;
    rapidjson::StringBuffer buffer;
    JsonText::Writer writer(buffer);
    writer.SetIndent(' ', 4);
    writer.StartObject();
    writer.Key("packageUrl");
    JsonText::string(writer, remote);
    writer.Key("remoteManifestUrl");
    // This name follows the manifest's own path, whereas the version file's name below is fixed.
    JsonText::string(writer, remote + PathText::fileName(item.path));
    writer.Key("remoteVersionUrl");
    JsonText::string(writer, remote + "version.manifest");
    writer.Key("version");
    JsonText::string(writer, item.version);
    writer.Key("assets");
    writer.StartObject();
    writer.EndObject();
    writer.Key("searchPaths");
    writer.StartArray();
    writer.EndArray();
    writer.EndObject();
    out.add(item.path, JsonText::finish(buffer), item.where, diagnostics);
}

} // namespace assetgen
