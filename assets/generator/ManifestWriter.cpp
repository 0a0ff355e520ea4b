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
std::string serverBase(const ManifestSpec& spec, const PackOutput& out, Diagnostics& diagnostics)
{
    const std::vector<uint8_t>* bytes = out.bytes(spec.config);
    if (!bytes) {
        diagnostics.error(spec.where, "configuration '" + spec.config + "' is not in the pack");
        return "";
    }
    rapidjson::Document config;
    config.Parse(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (config.HasParseError() || !config.IsObject() || !config.HasMember("serverBaseUrl")
        || !config["serverBaseUrl"].IsString()) {
        diagnostics.error(spec.where, "'" + spec.config + "' has no string serverBaseUrl");
        return "";
    }
    const std::string base = config["serverBaseUrl"].GetString();
    if (base.empty() || base.back() != '/') {
        diagnostics.error(spec.where, "serverBaseUrl must end in /");
        return "";
    }
    return base;
}

} // namespace

void ManifestWriter::write(const ManifestSpec& spec, PackOutput& out, Diagnostics& diagnostics)
{
    const std::string base = serverBase(spec, out, diagnostics);
    if (base.empty()) {
        return;
    }
    const std::string remote = base + spec.remoteFolder;
    rapidjson::StringBuffer buffer;
    JsonText::Writer writer(buffer);
    writer.SetIndent(' ', 4);
    writer.StartObject();
    writer.Key("packageUrl");
    JsonText::string(writer, remote);
    writer.Key("remoteManifestUrl");
    JsonText::string(writer, remote + PathText::fileName(spec.path));
    writer.Key("remoteVersionUrl");
    JsonText::string(writer, remote + "version.manifest");
    writer.Key("version");
    JsonText::string(writer, spec.version);
    writer.Key("assets");
    writer.StartObject();
    writer.EndObject();
    writer.Key("searchPaths");
    writer.StartArray();
    writer.EndArray();
    writer.EndObject();
    out.add(spec.path, JsonText::finish(buffer), spec.where, diagnostics);
}

} // namespace assetgen
