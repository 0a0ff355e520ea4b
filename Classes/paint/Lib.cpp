/*
 * Defines the studio's shared state beside thin wrappers over engine singletons; none of the
 * functions reads or changes that state.
 */
#include "paint/Lib.h"

#include "app/AudioManager.h"
#include "app/Settings.h"

#include "engine/AudioEngine.h"
#include "engine/BitmapFont.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/TextureCache.h"

engine::Size Lib::window_object(0, 0);
float Lib::ads_height = 100.0f;
int Lib::index_car_paint = 0;
int Lib::index_pageview_car_paint = 0;
int Lib::index_color_draw = 0;
int Lib::index_color_fill = 0;
engine::Color4F Lib::color_draw(1, 1, 1, 0);
engine::Color4F Lib::color_fill(1, 1, 1, 0);
bool Lib::is_mod_fill = true;
bool Lib::is_mod_draw = false;
bool Lib::is_mod_sticker = false;
bool Lib::is_delete_sticker = false;
std::string Lib::string_sticker = "images/sticker/sticker_1.png";

void Lib::playSoundClick() { playSoundOne("Music/click.mp3"); }

void Lib::playSoundOne(const std::string& path)
{
    // Read on every call, so a changed speaker setting applies from the next sound and does not
    // stop one already playing.
    if (!Settings::store()->getBoolForKey(SettingKeys::kSpeaker)) return;
    engine::AudioEngine::play2d(path, false, AudioManager::volume);
}

void Lib::clearCacheFirst()
{
    // Textures still referenced, such as those of sprites on screen, survive this.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // The stand-in keeps font definitions and their atlases in one cache.
    engine::BitmapFont::purgeCachedData();
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

bool Lib::existFileData(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }

engine::Vec2 Lib::convertPositionForNode(const engine::Vec2& point, engine::Node* node)
{
    // `node` must not be null. For an unscaled, unrotated, parentless node at (100, 50) with
    // anchor (0, 0), world (130, 70) becomes (30, 20).
    return node->convertToNodeSpace(point);
}
