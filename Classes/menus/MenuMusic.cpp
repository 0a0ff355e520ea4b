#include "menus/MenuMusic.h"

#include "app/AudioManager.h"
#include "app/SettingKeys.h"

#include "engine/AudioEngine.h"
#include "engine/UserDefault.h"

using engine::AudioEngine;

void MenuMusic::playClick() { AudioEngine::play2d("Music/click.mp3", false, AudioManager::volume); }

void MenuMusic::startIfNoneHeld()
{
    if (!engine::UserDefault::getInstance()->getBoolForKey(SettingKeys::kMusic)) return;
    if (AudioManager::_audioID != AudioEngine::INVALID_AUDIO_ID) return;
    AudioManager::_audioID = AudioEngine::play2d(AudioManager::backgroundMusic2, true, AudioManager::volumeBgMusic);
}
