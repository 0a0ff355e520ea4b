/*
 * Loads sprite sheets from plist files and keeps their frames by name. A sheet is handled in two
 * passes: the entries are parsed first, then the texture is found and the frames are built on it,
 * because a placeholder for a missing image may take its size from the parsed entries. Bad entries
 * are logged and skipped while the rest of the sheet still loads. Names are shared between sheets,
 * so a later frame replaces an earlier one of the same name.
 */
#include "engine/SpriteFrameCache.h"

#include "ImageCodec.h"
#include "PlistReader.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ValueMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Reads exactly `count` numbers from a brace string such as "{{1,2},{3,4}}"; false when other
// characters appear or the count differs.
bool parseNumbers(const std::string& text, float* out, int count)
{
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        // Separators are skipped wherever they stand, so the nesting is not checked: "1 2 3 4"
        // reads the same as "{{1,2},{3,4}}".
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // Stops when no number could be read, when one more than count turns up, or on "inf" and
        // "nan". Testing before the store keeps out within count elements; after a failure it may
        // be partly filled.
        if (end == p || found == count || !std::isfinite(value)) return false;
        out[found++] = value;
        p = end;
    }
    return found == count;
}

// One frame entry as read from the sheet, before its texture is known.
struct FrameEntry {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

bool parseFrame(const std::string& name, const Value& value, FrameEntry& entry)
{
    if (value.getType() != Value::Type::MAP) return false;
    const ValueMap& fields = value.asValueMap();
    float rect[4];
    // The sizes are tested only after parsing succeeded, since rect is uninitialised until then.
    if (!parseNumbers(fields.at("frame").asString(), rect, 4) || rect[2] < 0 || rect[3] < 0) return false;
    entry.name = name;
    entry.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    entry.rotated = fields.at("rotated").asBool();
    // Without "offset" and "sourceSize" the frame counts as untrimmed. When one of them is present
    // but malformed, the whole entry is rejected and the default is not used.
    entry.originalSize = entry.rect.size;
    float pair[2];
    if (fields.contains("offset")) {
        if (!parseNumbers(fields.at("offset").asString(), pair, 2)) return false;
        entry.offset = Vec2(pair[0], pair[1]);
    }
    if (fields.contains("sourceSize")) {
        if (!parseNumbers(fields.at("sourceSize").asString(), pair, 2) || pair[0] < 0 || pair[1] < 0) return false;
        entry.originalSize = Size(pair[0], pair[1]);
    }
    return true;
}

// Whole texels of a side read from a sheet, checked before the conversion so that no value is
// out of int range; 0 for a side no texture can have.
int textureSide(float side) { return side >= 1 && side <= float(ImageCodec::kMaxSide) ? int(side) : 0; }

// The texture size from the metadata, else the bounds of the frames; 1 x 1 when neither fits.
void placeholderSize(const ValueMap& metadata, const std::vector<FrameEntry>& entries, int& width, int& height)
{
    float size[2];
    if (parseNumbers(metadata.at("size").asString(), size, 2) &&
        ImageCodec::isAcceptableSize(textureSide(size[0]), textureSide(size[1]))) {
        width = textureSide(size[0]);
        height = textureSide(size[1]);
        return;
    }
    float right = 0;
    float bottom = 0;
    for (const FrameEntry& entry : entries) {
        const Size& stored = entry.rect.size;
        // rect.size is the upright size, so a rotated picture covers height by width in the
        // texture: a rotated 30 x 50 frame at x = 100 reaches 150, not 130.
        right = std::max(right, entry.rect.getMinX() + (entry.rotated ? stored.height : stored.width));
        bottom = std::max(bottom, entry.rect.getMinY() + (entry.rotated ? stored.width : stored.height));
    }
    // Rounded up so that a frame ending at 99.5 still lies inside a texture 100 wide.
    width = textureSide(std::ceil(right));
    height = textureSide(std::ceil(bottom));
    if (!ImageCodec::isAcceptableSize(width, height)) width = height = 1;
}

// The sheet's texture, or a grey placeholder cached under its path when it cannot be loaded.
Texture2D* sheetTexture(const std::string& path, const ValueMap& metadata, const std::vector<FrameEntry>& entries)
{
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* texture = cache->addImage(path)) return texture;
    int width = 1;
    int height = 1;
    placeholderSize(metadata, entries, width, height);
    Texture2D* placeholder = Texture2D::createWithColor(width, height, Texture2D::kPlaceholderColor);
    // Once cached, the placeholder is what later addImage calls for this path return, without
    // looking for the file, until it is removed from the cache.
    cache->addTexture(placeholder, path);
    return placeholder;
}

// The folder part of a path, with its trailing "/" (empty for a bare name).
std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The plist's name with its extension replaced by ".png".
std::string defaultTextureName(const std::string& plist)
{
    size_t slash = plist.find_last_of('/');
    size_t dot = plist.find_last_of('.');
    // A dot counts only after the last slash: "ui/main.plist" gives "ui/main.png", but
    // "ui.v2/main" has no extension and gives "ui.v2/main.png".
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return &cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { addSpriteFramesWithFile(plist, ""); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(plist)) {
        log("missing asset: %s", plist.c_str());
        return;
    }
    std::vector<uint8_t> bytes = files->getDataFromFile(plist);
    ValueMap sheet;
    bool parsed = PlistReader::readMap(reinterpret_cast<const char*>(bytes.data()), bytes.size(), sheet);
    // addSheet reads "frames" as a map without a check of its own, so it relies on this one.
    if (!parsed || sheet.at("frames").getType() != Value::Type::MAP) {
        log("bad asset: %s", plist.c_str());
        return;
    }
    addSheet(plist, sheet, textureFile);
}

void SpriteFrameCache::addSheet(const std::string& plist, const ValueMap& sheet, const std::string& textureFile)
{
    std::vector<FrameEntry> entries;
    for (const auto& [name, value] : sheet.at("frames").asValueMap()) {
        FrameEntry entry;
        if (parseFrame(name, value, entry))
            entries.push_back(entry);
        else
            log("bad asset: %s: frame %s", plist.c_str(), name.c_str());
    }
    const ValueMap& metadata = sheet.at("metadata").asValueMap();
    std::string texturePath = textureFile;
    // The caller's path is used as given. Otherwise the name in the metadata is taken relative to
    // the plist's folder, so "ui/main.plist" naming "a.png" loads "ui/a.png"; with no name there,
    // the plist's own name decides.
    if (texturePath.empty()) {
        std::string named = metadata.at("textureFileName").asString();
        texturePath = named.empty() ? defaultTextureName(plist) : folderOf(plist) + named;
    }
    Texture2D* texture = sheetTexture(texturePath, metadata, entries);
    for (const FrameEntry& entry : entries) {
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, entry.rect, entry.rotated, entry.offset, entry.originalSize);
        // Null when the frame could not be created, for instance because even the placeholder
        // texture failed; such a name is not stored, so an earlier frame under it survives.
        if (frame) frames_[entry.name] = frame;
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame) frames_[name] = frame;
}

// Returns null for an unknown name and logs nothing; reporting is left to the caller. The cache
// keeps its own reference to the frame it returns.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

} // namespace engine
