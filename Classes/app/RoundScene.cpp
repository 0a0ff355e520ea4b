#include "app/RoundScene.h"

#include "app/AudioManager.h"
#include "app/GameUtils.h"
#include "app/InterstitialRhythm.h"
#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"

#include "engine/AudioEngine.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Touch.h"

#include <cctype>

using engine::AudioEngine;

namespace {

constexpr const char* kClickSound = "Music/click.mp3";
// The four airliners share one spoken name.
constexpr const char* kAirlinerKeys[] = {"Airplane_c_A1", "Airplane_c2_A2", "Airplane_c3_A3", "Airplane_c4_A4"};
constexpr const char* kAirlinerVoice = "/aeroplane2.mp3";

} // namespace

RoundScene::RoundScene()
    : exit_(this), voiceId_(AudioEngine::INVALID_AUDIO_ID), engineSoundId_(AudioEngine::INVALID_AUDIO_ID)
{
}

void RoundScene::onAdmobInterstitialEvent(engine::EventCustom* event)
{
    AdsScene::onAdmobInterstitialEvent(event);
    InterstitialRhythm::continueAfterAd(exit_, [this] { moveOn(); });
}

void RoundScene::restartHeldMusic(const std::string& music)
{
    if (!AudioManager::bMusic) return;
    AudioEngine::stopAll();
    if (AudioManager::_audioID != AudioEngine::INVALID_AUDIO_ID)
        AudioManager::_audioID = AudioEngine::play2d(music, true, AudioManager::volumeBgMusic);
}

// --- sound paths ----------------------------------------------------------------------------------

std::string RoundScene::spokenStem(const std::string& key)
{
    std::string stem = key.substr(0, key.find('_'));
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return stem;
}

std::string RoundScene::spokenNamePath(const std::string& key)
{
    if (GameUtils::contains(kAirlinerKeys, key)) return AudioManager::floderSound + kAirlinerVoice;
    return AudioManager::floderSound + GameUtils::fill("/%s.mp3", spokenStem(key));
}

std::string RoundScene::engineSoundPath(const std::string& key)
{
    return GameUtils::fill("Music/CarSound/%s.mp3", key);
}

void RoundScene::preloadAndList(const std::string& path)
{
    AudioManager::getInstance()->loadSound(path);
    AudioManager::_ListSound.push_back(path);
}

int RoundScene::playEffect(const std::string& path) { return AudioEngine::play2d(path, false, AudioManager::volume); }

bool RoundScene::touchInside(const engine::Node* node, const engine::Touch* touch)
{
    if (!node || !touch) return false;
    const engine::Vec2 local = node->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

// --- sounds ---------------------------------------------------------------------------------------

void RoundScene::speak(const std::string& path)
{
    if (voiceId_ != AudioEngine::INVALID_AUDIO_ID) stopVoiceAndEngine();
    startVoice(path);
}

void RoundScene::startVoice(const std::string& path) { voiceId_ = playEffect(path); }

void RoundScene::playEngineSound(const std::string& path) { engineSoundId_ = playEffect(path); }

void RoundScene::replayEngineSound(const std::string& path)
{
    if (engineSoundId_ != AudioEngine::INVALID_AUDIO_ID) {
        AudioEngine::stop(engineSoundId_);
        AudioEngine::stop(voiceId_);
    }
    playEngineSound(path);
}

void RoundScene::stopVoiceAndEngine()
{
    AudioEngine::stop(voiceId_);
    AudioEngine::stop(engineSoundId_);
}

void RoundScene::stopVoiceIfHeld()
{
    if (voiceId_ != AudioEngine::INVALID_AUDIO_ID) AudioEngine::stop(voiceId_);
}

void RoundScene::stopEngineSoundIfHeld()
{
    if (engineSoundId_ != AudioEngine::INVALID_AUDIO_ID) AudioEngine::stop(engineSoundId_);
}

// --- home -----------------------------------------------------------------------------------------

bool RoundScene::leaveForHome(float fadeSeconds)
{
    if (!exit_.takeHome()) return false;
    stopSoundsForHome();
    playEffect(kClickSound);
    leaveRound();
    SceneSwitcher::switchTo(SceneNames::kHome, SceneSwitcher::Transition::FADE, fadeSeconds);
    AudioManager::_audioID = kKeepMusicId;
    return true;
}
