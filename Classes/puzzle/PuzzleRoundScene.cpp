/*
 * Carries a won puzzle round from the win to the next scene. Each update advances the ads, then
 * the mode's stepRound, then, while won_ is set, hidden sprites that slide left and serve as
 * clocks; when one expires, its callback can call endWonRound to show the controls and stop the
 * clocks. Touches on those controls are dispatched by tag to the mode's hooks. Next passes through
 * beginExitStep, which holds the single way out, and then either moves on at once or waits for an
 * ad. Timers, reward and controls are found again by child name, so those names must be distinct
 * within the layer.
 */
#include "puzzle/PuzzleRoundScene.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "puzzle/BallEndGame.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

using engine::Actions;
using engine::Vec2;

namespace {

constexpr const char* kHomeNormal = "Home/home.png";
constexpr const char* kHomePressed = "Home/home2.png";
constexpr const char* kTimerFrame = "know.png";
constexpr const char* kWinSound = "Music/Yay.mp3";
constexpr const char* kClickSound = "Music/click.mp3";
constexpr int kTimerZ = 0;
constexpr const char* kBurstFile = "Praticle/particle_texture6.plist";
constexpr int kBurstParticles = 350;
constexpr float kBurstSpin = 1.5f;
// Where the burst waits for the first drop: below the screen.
constexpr float kBurstWaitingY = -500;

} // namespace

PuzzleRoundScene::PuzzleRoundScene(ModeExits exits) : exits_(exits) {}

// --- frame --------------------------------------------------------------------------------------

void PuzzleRoundScene::update(float dt)
{
    // The mode's step comes before the timers, so a win begun inside stepRound already moves the
    // timers in the same frame.
    AdsScene::update(dt);
    stepRound(dt);
    if (won_) runEndTimers(dt);
}

// Each timer is a position used as a clock: a sprite at x = 600 with speed 200 expires just after
// 3 seconds, once x drops below 0; at exactly 0 it has not expired yet. The callback runs inside
// the loop over endTimers_, so it must not call addEndTimer, because growing the vector would
// invalidate the loop.
void PuzzleRoundScene::runEndTimers(float dt)
{
    for (const EndTimer& timer : endTimers_) {
        // Checked for each timer and not just once, because an earlier callback in this loop may
        // have ended the round through endWonRound; the remaining timers then stay where they are.
        if (!won_) return;
        engine::Node* sprite = getChildByName(timer.name);
        if (!sprite) continue;
        float x = sprite->getPositionX() - timer.speed * dt;
        if (x < 0) {
            // Half the sprite's width past the right edge: a layer ending at 960 and a sprite 40
            // wide give 980, from where the timer counts down again if the round is still won.
            x = getBoundingBox().getMaxX() + sprite->getBoundingBox().size.width / 2;
            if (timer.onExpire) timer.onExpire();
        }
        // Written after the callback, so a resetEndTimers call made by that callback moves the
        // other timers, while the expiring one still ends up at the right edge.
        sprite->setPositionX(x);
    }
}

// --- home ---------------------------------------------------------------------------------------

void PuzzleRoundScene::addHomeButton(float bobSeconds, const std::function<void(engine::Ref*)>& callback, int menuZ)
{
    engine::MenuItemImage* home = engine::MenuItemImage::create(kHomeNormal, kHomePressed, callback);
    if (!home) return;
    // The two moves cancel out, so the button returns to its place after each cycle and does not
    // wander however long it runs.
    home->runAction(Actions::repeatForever(
        Actions::sequence(Actions::moveBy(bobSeconds, Vec2(5, 7)), Actions::moveBy(bobSeconds, Vec2(-5, -7)))));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size& size = home->getContentSize();
    // getContentSize ignores the scale set below: a picture 100 wide is centred about 27.8 points
    // from the right edge, whatever the scale is.
    home->setPosition(visible.width - size.width / 3.6f, visible.height - size.height / 3.6f);
    home->setScale(0.6f);
    engine::Menu* menu = engine::Menu::create(home);
    if (!menu) return;
    menu->setPosition(Vec2::ZERO);
    addChild(menu, menuZ, "menu");
}

bool PuzzleRoundScene::goHome()
{
    // A refused way home returns before the report, so a repeated tap does not log the event or
    // run the cache step again.
    if (!leaveForHome(exits_.homeFade)) return false;
    report(exits_.homeReport);
    return true;
}

void PuzzleRoundScene::report(const LeaveReport& leave)
{
    if (leave.cache == CacheStep::CLEAR_BEFORE) AudioManager::getInstance()->clearCache();
    if (leave.cache == CacheStep::PURGE_TEXTURES_BEFORE) engine::TextureCache::getInstance()->removeUnusedTextures();
    // Only the event depends on the manager and a non-null event; the cache step runs either way,
    // so a default LeaveReport still clears the cache.
    if (gameManager_ && leave.event) gameManager_->setLogEvent(leave.event, leave.name, leave.value);
    if (leave.cache == CacheStep::CLEAR_AFTER) AudioManager::getInstance()->clearCache();
}

// --- win and end of round -----------------------------------------------------------------------

engine::ParticleSystem* PuzzleRoundScene::addDropBurst(const DropBurst& row)
{
    engine::ParticleSystem* burst = engine::ParticleSystem::create(kBurstFile);
    if (!burst) return nullptr;
    burst->setTotalParticles(kBurstParticles);
    burst->setDuration(row.duration);
    burst->setLife(row.life);
    burst->setEndSize(row.endSize);
    burst->setSpeed(row.speed);
    burst->setStartSpin(kBurstSpin);
    if (row.yellow) burst->setStartColor(kBurstYellow);
    burst->setPositionY(kBurstWaitingY);
    addChild(burst, row.z, "_emitter");
    return burst;
}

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

// The sprite is never shown; only its x position matters. The timer is registered after its sprite
// exists, so with a missing frame there is no entry and onExpire does not run, which leaves a
// round that relies on it without that step.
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
    // The controls are shown while won_ is still true, so showEndControls sees isWon() as true.
    // Clearing the flag last stops runEndTimers at its next check when this is called from a
    // timer's callback.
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
    // A scene-graph listener is tied to one node, so each control gets its own clone and
    // getCurrentTarget tells the handler which control it was called for. Null entries are
    // skipped, so results of addEndControl can be passed in unchecked.
    for (engine::Node* control : controls)
        if (control)
            getEventDispatcher()->addEventListenerWithSceneGraphPriority(endControlListener_->clone(), control);
}

void PuzzleRoundScene::onEndControlTouched(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    engine::Node* control = event->getCurrentTarget();
    // Once a way out is taken the controls are dead: play again must not restart the round under it.
    if (isLeaving() || !acceptsEndControlTouch()) return;
    // Every control's listener is called for a touch anywhere, so each must test its own bounds.
    // Only the first touch of a group counts.
    if (touches.empty() || !control || !touchInside(control, touches.front())) return;
    if (control->getTag() == kPlayAgainTag) onPlayAgainControl();
    if (control->getTag() == kNextTag) onNextControl();
}

void PuzzleRoundScene::clearEndControls()
{
    won_ = false;
    // These names must match the ones the mode passes to addEndControl, otherwise the old controls
    // stay on screen.
    removeChildByName("playAgain");
    removeChildByName("nextBtn");
}

// --- next ---------------------------------------------------------------------------------------

void PuzzleRoundScene::goNext()
{
    if (beginExitStep()) nextStep();
}

bool PuzzleRoundScene::beginExitStep() { return roundExit().beginStep(exits_.guarded); }

void PuzzleRoundScene::nextStep()
{
    playEffect(kClickSound);
    // The counter is raised on every step, with or without an ad. When an ad was requested, moveOn
    // is left to the ad event; calling it here too would change the scene before the ad.
    const bool askedForAd = InterstitialRhythm::advance(exits_.rule);
    if (!askedForAd) moveOn();
    afterNext(askedForAd);
}

void PuzzleRoundScene::exitStepLater(float seconds, std::function<void()> step)
{
    roundExit().later(seconds, std::move(step));
}

void PuzzleRoundScene::moveOn()
{
    // The factory is tested first, so a mode without one does not use up the way out. leave() then
    // lets a single caller through, whether that is next or the ad continuation.
    if (!exits_.createScene || !roundExit().leave()) return;
    leaveRound();
    SceneSwitcher::replaceWith(exits_.createScene(), exits_.transition, exits_.duration);
}
