#pragma once

#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

// The one cache of textures by key. Keys are the exact strings passed (never resolved or
// normalised), so an image added under a path is what later loads of that path show.
// Invariant: each cached texture holds its key and is retained once by the cache.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture cached under `path`, else one loaded from the file (found through the search
    // paths) and cached under `path`. Its size comes from the file header; pixels are decoded on
    // first use. A missing file logs `missing asset: <path>`, a file that is not a PNG or JPEG
    // logs `bad asset: <path>`; both return nullptr.
    Texture2D* addImage(const std::string& path);
    // The texture cached under `key`, else a new one with the image's pixels cached under it.
    // nullptr for a null image.
    Texture2D* addImage(Image* image, const std::string& key);
    // Caches `texture` under `key`, replacing what was there; the texture takes the key.
    void addTexture(Texture2D* texture, const std::string& key);
    // nullptr when nothing is cached under the key.
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures that only the cache holds.
    void removeUnusedTextures();
    // Number of removeUnusedTextures() calls so far.
    unsigned getRemoveUnusedCount() const { return removeUnusedCount_; }
    size_t getTextureCount() const { return textures_.size(); }

    // The four 32-bit pieces of the sheet decryption key (index 0..3). They are recorded only:
    // our sheets are not encrypted. An index outside 0..3 logs and is ignored.
    void setSheetKeyPart(int index, uint32_t part);
    // 0 for a piece never set or an index outside 0..3.
    uint32_t getSheetKeyPart(int index) const;
    // Whether the piece was set since the last reset.
    bool isSheetKeyPartSet(int index) const;

    // Forgets every texture, key piece and count (tests).
    void reset();

private:
    TextureCache() = default;

    static constexpr int kKeyParts = 4;

    // Ordered by key so that iteration never depends on hashing.
    std::map<std::string, RefPtr<Texture2D>> textures_;
    unsigned removeUnusedCount_ = 0;
    std::array<uint32_t, kKeyParts> keyParts_{};
    // Bit i set when piece i was set.
    unsigned keyPartsSet_ = 0;
};

} // namespace engine
