#pragma once

#include "LanguageTable.h"
#include "Rgba.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// (key, source text) pairs whose values are typed later by TextValue.
using Fields = std::vector<std::pair<std::string, std::string>>;

// A flat placeholder picture (PNG, or JPEG for ".jpg"/".jpeg").
struct PictureSpec {
    std::string path;
    int width = 0;
    int height = 0;
    Rgba color;
    // Written on the picture; empty writes nothing.
    std::string label;
    // A line drawing (LineArtMaker) instead of the flat picture; colour and label unused.
    bool lineArt = false;
    // When opaqueWidth > 0, the flat picture fills only this rectangle (pixels, top-left origin,
    // inside the picture) and every other pixel is fully transparent.
    int opaqueX = 0;
    int opaqueY = 0;
    int opaqueWidth = 0;
    int opaqueHeight = 0;
    std::string where;
};

// One frame of a sheet; drawn like a picture and packed into the sheet's texture.
struct FrameSpec {
    std::string name;
    int width = 0;
    int height = 0;
    Rgba color;
    std::string where;
};

// A sheet: its property list, its texture file (PNG bytes under any name) and its frames in
// declaration order.
struct SheetSpec {
    std::string plist;
    std::string texture;
    std::vector<FrameSpec> frames;
    std::string where;
};

// A silent MP3 of the given length.
struct SoundSpec {
    std::string path;
    double seconds = 0;
    std::string where;
};

// A text bitmap font: the .fnt file and its page picture beside it. Glyphs: printable ASCII
// plus every character of the named language files.
struct FontSpec {
    std::string path;
    // Pixels per font pixel of the built-in glyphs.
    int unit = 4;
    std::vector<std::string> languages;
    // Glyph colour; derived from the path unless given.
    Rgba fill;
    std::string where;
};

// A skeleton description: BASE.json, BASE.atlas and the atlas page BASE.png.
struct SkeletonSpec {
    std::string base;
    int width = 0;
    int height = 0;
    std::vector<std::string> skins;
    // Name -> seconds, in declaration order.
    std::vector<std::pair<std::string, double>> animations;
    std::string where;
};

// A particle property list: defaults overlaid with the source's properties.
struct ParticleSpec {
    std::string path;
    Fields properties;
    std::string where;
};

// One node of a layout file: its kind and fields in source order.
struct LayoutNode {
    std::string kind;
    Fields fields;
    std::vector<LayoutNode> children;
    std::string where;
};

struct LayoutSpec {
    std::string path;
    LayoutNode root;
    std::string where;
};

// A dictionary property list keyed "0", "1", ... with one dictionary per entry.
struct IndexedPlistSpec {
    std::string path;
    std::vector<Fields> entries;
    std::string where;
};

// A file copied unchanged from the pack source folder.
struct CopySpec {
    std::string path;
    std::string source;
    std::string where;
};

// The asset-update manifest; its remote URLs are the "serverBaseUrl" of a JSON file of the
// pack followed by `remoteFolder`.
struct ManifestSpec {
    std::string path;
    std::string version;
    // Pack path of the JSON configuration holding "serverBaseUrl".
    std::string config;
    // Folder on the server, ending in "/".
    std::string remoteFolder;
    std::string where;
};

// Everything the pack source declares, duplicates removed.
struct PackPlan {
    std::vector<PictureSpec> pictures;
    std::vector<SheetSpec> sheets;
    std::vector<SoundSpec> sounds;
    std::vector<FontSpec> fonts;
    std::vector<SkeletonSpec> skeletons;
    std::vector<ParticleSpec> particles;
    std::vector<LayoutSpec> layouts;
    std::vector<IndexedPlistSpec> indexedPlists;
    std::vector<CopySpec> copies;
    std::vector<ManifestSpec> manifests;
    LanguageTable languages;
};

} // namespace assetgen
