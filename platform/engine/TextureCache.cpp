#include "engine/TextureCache.h"

#include "engine/Create.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        log("missing asset: %s", path.c_str());
        return nullptr;
    }
    std::string error = "out of memory";
    Texture2D* texture = createWith<Texture2D>(
        [&](Texture2D* created) { return created->initWithEncodedData(files->getDataFromFile(path), path, error); });
    if (!texture) {
        log("bad asset: %s (%s)", path.c_str(), error.c_str());
        return nullptr;
    }
    addTexture(texture, path);
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    // An existing entry wins and the image is ignored; addTexture is the way to replace one.
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    addTexture(texture, key);
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (!texture) return;
    // A texture stored under two keys reports the later one.
    texture->setKey(key);
    textures_[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    // One texture may sit under several keys, so the scan goes on after a match. erase returns the
    // next valid iterator.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures()
{
    ++removeUnusedCount_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means that only the cache's own reference is left.
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::setSheetKeyPart(int index, uint32_t part)
{
    if (index < 0 || index >= kKeyParts) {
        log("sheet key part %d ignored: index must be 0 to 3", index);
        return;
    }
    keyParts_[size_t(index)] = part;
    // The mask tells a part set to 0 from an unset one, as both read as 0. Index 2 sets the bit of
    // value 4.
    keyPartsSet_ |= 1u << index;
}

uint32_t TextureCache::getSheetKeyPart(int index) const
{
    return index >= 0 && index < kKeyParts ? keyParts_[size_t(index)] : 0;
}

bool TextureCache::isSheetKeyPartSet(int index) const
{
    return index >= 0 && index < kKeyParts && (keyPartsSet_ & (1u << index)) != 0;
}

void TextureCache::reset()
{
    textures_.clear();
    removeUnusedCount_ = 0;
    keyParts_.fill(0);
    keyPartsSet_ = 0;
}

} // namespace engine
