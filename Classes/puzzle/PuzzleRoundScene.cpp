#include "puzzle/PuzzleRoundScene.h"

#include "app/AudioManager.h"
#include "puzzle/BallEndGame.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <cctype>

using engine::Actions;
using engine::AudioEngine;
using engine::Vec2;

namespace {

constexpr const char* kHomeNormal = "Home/home.png";
constexpr const char* kHomePressed = "Home/home2.png";
constexpr const char* kTimerFrame = "know.png";
constexpr const char* kWinSound = "Music/Yay.mp3";
constexpr const char* kClickSound = "Music/click.mp3";
constexpr int kTimerZ = 0;
// The music id that tells the returning home screen to leave the playing music alone.
constexpr int kKeepMusicId = 30;

} // namespace

PuzzleRoundScene::PuzzleRoundScene(NextRound next)
    : next_(next), exit_(this), voiceId_(AudioEngine::INVALID_AUDIO_ID), engineSoundId_(AudioEngine::INVALID_AUDIO_ID)
{
}

// --- frame --------------------------------------------------------------------------------------

void PuzzleRoundScene::update(float dt)
{
    AdsScene::update(dt);
    stepRound(dt);
    if (won_) runEndTimers(dt);
}

void PuzzleRoundScene::runEndTimers(float dt)
{
    for (const EndTimer& timer : endTimers_) {
        if (!won_) return;
        engine::Node* sprite = getChildByName(timer.name);
        if (!sprite) continue;
        float x = sprite->getPositionX() - timer.speed * dt;
        if (x < 0) {
            x = getBoundingBox().getMaxX() + sprite->getBoundingBox().size.width / 2;
            if (timer.onExpire) timer.onExpire();
        }
        sprite->setPositionX(x);
    }
}

// --- home ---------------------------------------------------------------------------------------

void PuzzleRoundScene::addHomeButton(float bobSeconds, const std::function<void(engine::Ref*)>& callback, int menuZ)
{
    engine::MenuItemImage* home = engine::MenuItemImage::create(kHomeNormal, kHomePressed, callback);
    if (!home) return;
    home->runAction(Actions::repeatForever(
        Actions::sequence(Actions::moveBy(bobSeconds, Vec2(5, 7)), Actions::moveBy(bobSeconds, Vec2(-5, -7)))));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size& size = home->getContentSize();
    home->setPosition(visible.width - size.width / 3.6f, visible.height - size.height / 3.6f);
    home->setScale(0.6f);
    engine::Menu* menu = engine::Menu::create(home);
    if (!menu) return;
    menu->setPosition(Vec2::ZERO);
    addChild(menu, menuZ, "menu");
}

bool PuzzleRoundScene::leaveForHome(float fadeSeconds)
{
    if (!exit_.takeHome()) return false;
    stopVoiceAndEngine();
    playEffect(kClickSound);
    leaveRound();
    SceneSwitcher::switchTo("HomeScene", SceneSwitcher::Transition::FADE, fadeSeconds);
    AudioManager::_audioID = kKeepMusicId;
    return true;
}

// --- sounds -------------------------------------------------------------------------------------

int PuzzleRoundScene::playEffect(const std::string& path)
{
    return AudioEngine::play2d(path, false, AudioManager::volume);
}

std::string PuzzleRoundScene::spokenStem(const std::string& key)
{
    std::string stem = key.substr(0, key.find('_'));
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return stem;
}

std::string PuzzleRoundScene::engineSoundPath(const std::string& key) { return "Music/CarSound/" + key + ".mp3"; }

void PuzzleRoundScene::speak(const std::string& path)
{
    if (voiceId_ != AudioEngine::INVALID_AUDIO_ID) stopVoiceAndEngine();
    voiceId_ = playEffect(path);
}

void PuzzleRoundScene::playEngineSound(const std::string& path) { engineSoundId_ = playEffect(path); }

void PuzzleRoundScene::replayEngineSound(const std::string& path)
{
    if (engineSoundId_ != AudioEngine::INVALID_AUDIO_ID) {
        AudioEngine::stop(engineSoundId_);
        AudioEngine::stop(voiceId_);
    }
    playEngineSound(path);
}

void PuzzleRoundScene::stopVoiceAndEngine()
{
    AudioEngine::stop(voiceId_);
    AudioEngine::stop(engineSoundId_);
}

// --- win and end of round -----------------------------------------------------------------------

void PuzzleRoundScene::beginWin()
{
    won_ = true;
    playEffect(kWinSound);
}

void PuzzleRoundScene::addBalloonReward()
{
    BallEndGame* reward = BallEndGame::create();
    if (!reward) {
        engine::log("%s: no balloon reward", getDescription().c_str());
        return;
    }
    reward->startNormal();
    reward->setPosition(Vec2::ZERO);
    addChild(reward, kRewardZ, kRewardName);
}

void PuzzleRoundScene::addEndTimer(const std::string& name, const Vec2& position, float speed,
                                   std::function<void()> onExpire)
{
    engine::Sprite* timer = engine::Sprite::createWithSpriteFrameName(kTimerFrame);
    if (!timer) {
        engine::log("%s: no end timer %s", getDescription().c_str(), name.c_str());
        return;
    }
    timer->setPosition(position);
    timer->setVisible(false);
    addChild(timer, kTimerZ, name);
    endTimers_.push_back({name, speed, std::move(onExpire)});
}

void PuzzleRoundScene::resetEndTimers(float x)
{
    for (const EndTimer& timer : endTimers_)
        if (engine::Node* sprite = getChildByName(timer.name)) sprite->setPositionX(x);
}

void PuzzleRoundScene::endWonRound()
{
    showEndControls();
    removeChildByName(kRewardName);
    won_ = false;
}

engine::Sprite* PuzzleRoundScene::addEndControl(const char* frame, int tag, const std::string& name, int z)
{
    engine::Sprite* control = engine::Sprite::createWithSpriteFrameName(frame);
    if (!control) {
        engine::log("%s: no end control %s", getDescription().c_str(), frame);
        return nullptr;
    }
    control->setTag(tag);
    addChild(control, z, name);
    return control;
}

void PuzzleRoundScene::listenToEndControls(const std::vector<engine::Node*>& controls)
{
    endControlListener_ = engine::EventListenerTouchAllAtOnce::create();
    if (!endControlListener_) return;
    endControlListener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onEndControlTouched(touches, event);
    };
    for (engine::Node* control : controls)
        if (control)
            getEventDispatcher()->addEventListenerWithSceneGraphPriority(endControlListener_->clone(), control);
}

void PuzzleRoundScene::onEndControlTouched(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    engine::Node* control = event->getCurrentTarget();
    // Once a way out is taken the controls are dead: play again must not restart the round under it.
    if (isLeaving() || !acceptsEndControlTouch()) return;
    if (touches.empty() || !control || !touchInside(control, touches.front())) return;
    if (control->getTag() == kPlayAgainTag) onPlayAgainControl();
    if (control->getTag() == kNextTag) onNextControl();
}

void PuzzleRoundScene::clearEndControls()
{
    won_ = false;
    removeChildByName("playAgain");
    removeChildByName("nextBtn");
}

// --- next ---------------------------------------------------------------------------------------

void PuzzleRoundScene::goNext()
{
    if (beginExitStep()) nextStep();
}

bool PuzzleRoundScene::beginExitStep() { return exit_.beginStep(next_.guarded); }

void PuzzleRoundScene::nextStep()
{
    playEffect(kClickSound);
    const bool askedForAd = InterstitialRhythm::advance(next_.rule);
    if (!askedForAd) leaveForNextRound();
    afterNext(askedForAd);
}

void PuzzleRoundScene::exitStepLater(float seconds, std::function<void()> step)
{
    exit_.later(seconds, std::move(step));
}

void PuzzleRoundScene::onAdmobInterstitialEvent(engine::EventCustom* event)
{
    AdsScene::onAdmobInterstitialEvent(event);
    InterstitialRhythm::continueAfterAd(exit_, [this] { leaveForNextRound(); });
}

void PuzzleRoundScene::leaveForNextRound()
{
    if (!next_.createScene || !exit_.leave()) return;
    leaveRound();
    SceneSwitcher::replaceWith(next_.createScene(), next_.transition, next_.duration);
}

bool PuzzleRoundScene::touchInside(const engine::Node* node, const engine::Touch* touch)
{
    if (!node || !touch) return false;
    const Vec2 local = node->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}
