#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// An asset-update manifest: where the update comes from, its version string, and the assets
// it lists by relative path. Loaded only from a complete, well-typed JSON text; any other text
// leaves it not loaded and empty. Paths are kept as written (checking them is the user's job).
class Manifest {
public:
    // One listed asset.
    struct Asset {
        // Lower-case hex MD5 of the file as downloaded (the archive, when compressed).
        std::string md5;
        // A zip archive to unpack into its own folder.
        bool compressed = false;
        // Bytes as listed (progress only); 0 when not given.
        uint64_t size = 0;
    };

    // Replaces the contents with `json`'s: true when it is valid; otherwise the manifest is
    // left empty and not loaded and `error` (when given) says why. Valid: an object with a
    // string "version"; optional strings "packageUrl", "remoteManifestUrl", "remoteVersionUrl";
    // optional "assets", an object of objects, each with a string "md5", an optional bool
    // "compressed" and an optional non-negative integer "size"; optional "searchPaths", an
    // array of strings. Unknown keys are ignored.
    bool parse(const std::string& json, std::string* error = nullptr);

    bool isLoaded() const { return loaded_; }
    const std::string& getVersion() const { return version_; }
    const std::string& getPackageUrl() const { return packageUrl_; }
    const std::string& getManifestFileUrl() const { return manifestUrl_; }
    const std::string& getVersionFileUrl() const { return versionUrl_; }
    // By relative path, in byte order of the paths.
    const std::map<std::string, Asset>& getAssets() const { return assets_; }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

private:
    // Fills this fresh manifest from `json`; false with `error` set when it is not valid.
    bool read(const std::string& json, std::string& error);

    bool loaded_ = false;
    std::string version_;
    std::string packageUrl_;
    std::string manifestUrl_;
    std::string versionUrl_;
    std::map<std::string, Asset> assets_;
    std::vector<std::string> searchPaths_;
};

} // namespace engine
