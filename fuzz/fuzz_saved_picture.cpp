// The gallery's saved-picture files: each input becomes "imageData0.json" in a scratch writable
// folder and is read the way the gallery reads it (the "DATA" strings, the "ID" number, the
// search for the oldest pair); every "DATA" text is decoded into a sprite as the gallery does.
#include "ScratchFolder.h"
#include "paint/DataManager.h"
#include "paint/GalleryScene.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder writable;
    static const bool writableSet = (engine::FileUtils::getInstance()->setWritablePath(writable.path()), true);
    (void)writableSet;

    std::string picture = writable.write("imageData0.json", data, size);
    DataManager* files = DataManager::getInstance();
    for (const std::string& text : files->readFromFile(picture, "ImageData", "DATA")) {
        GalleryScene::createWithBase64(text);
    }
    files->readIntFromFile(picture, "ImageData", "ID");
    files->oldestPair(1);
    engine::AutoreleasePool::getInstance().drain();
    writable.clear();
    return 0;
}
