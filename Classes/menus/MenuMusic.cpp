/*
 * Plays the menu click, and starts looping music only while AudioManager::_audioID is free, so
 * that repeated calls do not layer a second track over the first.
 */
#include "menus/MenuMusic.h"

#include "app/AudioManager.h"
#include "app/Settings.h"

#include "engine/AudioEngine.h"

using engine::AudioEngine;

void MenuMusic::playClick() { AudioEngine::play2d("Music/click.mp3", false, AudioManager::volume); }

void MenuMusic::startIfNoneHeld()
{
    if (!Settings::store()->getBoolForKey(SettingKeys::kMusic)) return;
    if (AudioManager::_audioID != AudioEngine::INVALID_AUDIO_ID) return;
    AudioManager::_audioID = AudioEngine::play2d(AudioManager::backgroundMusic2, true, AudioManager::volumeBgMusic);
}
