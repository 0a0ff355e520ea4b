#include "paint/Lib.h"

#include "app/AudioManager.h"

#include "engine/AudioEngine.h"
#include "engine/BitmapFont.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

engine::Size Lib::window_object;

void Lib::playSoundClick()
{
    playSoundOne("Music/click.mp3");
}

void Lib::playSoundOne(const std::string& path)
{
    if (!engine::UserDefault::getInstance()->getBoolForKey("bSpeaker")) {
        return;
    }
    engine::AudioEngine::play2d(path, false, AudioManager::volume);
}

void Lib::clearCacheFirst()
{
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::BitmapFont::purgeCachedData();
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

bool Lib::existFileData(const std::string& path)
{
    return engine::FileUtils::getInstance()->isFileExist(path);
}
