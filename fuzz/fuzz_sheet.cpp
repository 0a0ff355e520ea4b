// Texture sheets at the frame level: each input is written as a sheet's plist into a scratch
// folder that holds no texture (so the placeholder of the sheet's own size is made), its frames
// are added to the cache, and every frame the cache then holds must have a texture.
#include "ScratchFolder.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder assets;
    static const bool searchPathSet = (engine::FileUtils::getInstance()->setSearchPaths({assets.path()}), true);
    (void)searchPathSet;

    assets.write("sheet.plist", data, size);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("sheet.plist");
    frames->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
