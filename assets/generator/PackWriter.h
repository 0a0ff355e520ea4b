#pragma once

#include <string>

namespace assetgen {

class Diagnostics;
class PackOutput;
struct PackPlan;

// Produces every file of a plan into a PackOutput: language files first (the fonts take their
// characters from them), copied files before manifests (which read the configuration), then
// the cross-checks of PackChecks.
class PackWriter {
public:
    // `sourceRoot` is the folder that "file" sources are relative to.
    static void write(const PackPlan& plan, const std::string& sourceRoot, PackOutput& out, Diagnostics& diagnostics);
};

} // namespace assetgen
