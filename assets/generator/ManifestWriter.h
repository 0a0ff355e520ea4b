#pragma once

namespace assetgen {

class Diagnostics;
class PackOutput;
struct ManifestSpec;

// Writes the asset-update manifest (packageUrl, remoteManifestUrl, remoteVersionUrl, version,
// an empty bundled asset list, no search paths). The configuration it reads the server from
// must already be in the output.
class ManifestWriter {
public:
    static void write(const ManifestSpec& item, PackOutput& out, Diagnostics& diagnostics);
};

} // namespace assetgen
