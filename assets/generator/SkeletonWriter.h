#pragma once

namespace assetgen {

class Diagnostics;
class PackOutput;
struct SkeletonSpec;

// Writes a skeleton description as BASE.json ({"skins", "animations": {name: seconds},
// "size": [w, h]}), a text atlas BASE.atlas with one region per skin, and the atlas page
// BASE.png showing each skin's name.
class SkeletonWriter {
public:
    static void write(const SkeletonSpec& item, PackOutput& out, Diagnostics& diagnostics);
};

} // namespace assetgen
