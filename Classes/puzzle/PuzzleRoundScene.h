#pragma once

#include "app/InterstitialRhythm.h"
#include "app/RoundScene.h"
#include "app/SceneSwitcher.h"

#include "engine/Color.h"
#include "engine/Create.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class Node;
class ParticleSystem;
class Ref;
class Sprite;
class Touch;
} // namespace engine

// The won-round shell shared by the puzzle modes (normal, easy, hard): the bobbing home button,
// the win with its balloon reward, the end timers that pace the end of a won round, the end
// controls (next, play-again) and the next step through the interstitial rhythm. The shell owns
// this state and drives the shared flow; each mode is its board plus the hooks below. The voice
// and engine sound, the way home and the one way out are the round floor's (RoundScene).
// Invariants: the won flag is set from beginWin until endWonRound; end timers move only while it
// is set.
class PuzzleRoundScene : public RoundScene {
public:
    // Name and z order of the balloon reward layer.
    static constexpr const char* kRewardName = "layerBallEnd";
    static constexpr int kRewardZ = 101;
    // Default z order of the home button's menu.
    static constexpr int kHomeMenuZ = 100;
    // The yellow of a correct drop's burst.
    static constexpr engine::Color4F kBurstYellow{1, 1, 0, 1};

    // The numbers of a mode's correct-drop burst, one row per mode.
    struct DropBurst {
        // Seconds the emitter runs, and seconds a particle lives.
        float duration;
        float life;
        float endSize;
        float speed;
        // Whether it starts yellow (otherwise it keeps the file's colour until a drop sets one).
        bool yellow;
        int z;
    };

    // Where a leave report empties the caches: AudioManager::clearCache after or before the
    // event, or only the unused textures purged before it.
    enum class CacheStep { CLEAR_AFTER, CLEAR_BEFORE, PURGE_TEXTURES_BEFORE };

    // What a mode reports when it leaves by next or home: the analytics event (through
    // GameManager::setLogEvent; none when `event` is null) and its cache step.
    struct LeaveReport {
        const char* event = nullptr;
        const char* name = nullptr;
        const char* value = nullptr;
        CacheStep cache = CacheStep::CLEAR_AFTER;
    };

    // How a mode leaves its round: on to its next round, and home. By default every third raised
    // counter asks for an ad, next is guarded, the next round fades in for 0.3 s and home in 1 s.
    struct ModeExits {
        // The mode's own scene factory (a fresh round of the same mode).
        engine::Scene* (*createScene)() = nullptr;
        InterstitialRhythm::Rule rule = InterstitialRhythm::Rule::EVERY_THIRD;
        SceneSwitcher::Transition transition = SceneSwitcher::Transition::FADE;
        // Seconds of the transition.
        float duration = 0.3f;
        // Whether next acts only while the click guard is free (and raises it).
        bool guarded = true;
        // Seconds of the fade to the home screen.
        float homeFade = 1.0f;
        LeaveReport nextReport;
        LeaveReport homeReport;
    };

    // A new physics scene whose gravity pulls up by `gravityY` (points per second squared),
    // holding a new initialised layer of mode T; nullptr (logged) when the layer cannot be made.
    template <typename T> static engine::Scene* createRoundScene(float gravityY, const char* modeName);

    // Every frame: the ad step, the mode's own step (stepRound), then the end timers while won.
    void update(float dt) override;

    bool isWon() const { return won_; }

protected:
    explicit PuzzleRoundScene(ModeExits exits);

    // --- hooks ----------------------------------------------------------------------------------
    // The mode's part of the per-frame step, before the end timers.
    virtual void stepRound(float /*dt*/) {}
    // Detaches the round before the scene is replaced (next, the ad continuation, home).
    void leaveRound() override { unscheduleUpdate(); }
    // Shows the mode's end controls (called by endWonRound).
    virtual void showEndControls() = 0;
    // The end controls, dispatched by tag from their listener.
    virtual void onNextControl() = 0;
    virtual void onPlayAgainControl() = 0;
    // Whether an end-control touch is taken (easy mode checks the click guard); default yes.
    virtual bool acceptsEndControlTouch() { return true; }
    // After next has raised the counter: `askedForAd` tells whether an interstitial was requested
    // (the round then goes on at the ad event) or the next round is already on its way. By
    // default the mode's next report, either way.
    virtual void afterNext(bool /*askedForAd*/) { report(exits_.nextReport); }

    // --- home -----------------------------------------------------------------------------------
    // The home button: "Home/home.png" / "Home/home2.png" bobbing by (5, 7) and back, `bobSeconds`
    // each way, top right at scale 0.6, in the menu "menu" at z `menuZ`.
    void addHomeButton(float bobSeconds, const std::function<void(engine::Ref*)>& callback, int menuZ = kHomeMenuZ);
    // The way home of the floor (RoundScene::leaveForHome) in the mode's fade, then the mode's
    // home report. False when it did nothing.
    bool goHome();
    // The analytics event and the cache step of `leave`, in the order its cache step says.
    void report(const LeaveReport& leave);
    const LeaveReport& nextReport() const { return exits_.nextReport; }

    // --- win and end of round -------------------------------------------------------------------
    // The burst of a correct drop: "Praticle/particle_texture6.plist" with 350 particles, start
    // spin 1.5 and `row`'s numbers, waiting off screen (y = -500) as "_emitter" at `row.z`. The
    // mode keeps it alive and moves it to each drop; nullptr when it cannot be made.
    engine::ParticleSystem* addDropBurst(const DropBurst& row);
    // Sets the won flag and plays "Music/Yay.mp3".
    void beginWin();
    // The balloon reward as "layerBallEnd" at z 101 (skipped, logged, when it cannot be made).
    void addBalloonReward();
    // A hidden timer sprite "know.png" named `name` at `position`; while won it moves left by
    // `speed` points a second and, when it passes x = 0, jumps back past the layer's right edge
    // and runs `onExpire`.
    void addEndTimer(const std::string& name, const engine::Vec2& position, float speed,
                     std::function<void()> onExpire);
    // Puts every end timer at `x`.
    void resetEndTimers(float x);
    // The end of a won round: showEndControls, the reward removed, the won flag cleared.
    void endWonRound();
    // An end control: sprite frame `frame` with `tag`, added as `name` at `z`; nullptr (logged)
    // when the frame is missing.
    engine::Sprite* addEndControl(const char* frame, int tag, const std::string& name, int z);
    // One all-at-once listener on `controls` (a copy each): a first touch inside a control that
    // acceptsEndControlTouch lets through calls onNextControl (tag 5) or onPlayAgainControl (tag 6).
    void listenToEndControls(const std::vector<engine::Node*>& controls);
    // Play-again's shared part: the won flag cleared, "playAgain" and "nextBtn" removed.
    void clearEndControls();

    // --- next -----------------------------------------------------------------------------------
    // Next: takes the way out (beginExitStep), then nextStep.
    void goNext();
    // Takes the way out for next, play again or a pick: false, doing nothing, once one of them or
    // home has taken it, or (for a guarded next) while the click guard is taken.
    bool beginExitStep();
    // The step of a next that holds the way out: "Music/click.mp3", the counter raised through
    // the rhythm; without an ad the next round at once; then afterNext.
    void nextStep();
    // Runs `step` `seconds` from now unless home comes first (a pick's delay).
    void exitStepLater(float seconds, std::function<void()> step);

private:
    // A timer of the end of a won round.
    struct EndTimer {
        std::string name;
        // Points per second.
        float speed;
        std::function<void()> onExpire;
    };

    void runEndTimers(float dt);
    void onEndControlTouched(const std::vector<engine::Touch*>& touches, engine::Event* event);
    // The scene change to a fresh round of this mode (leaveRound first), made once.
    void moveOn() override;

    ModeExits exits_;
    // True from beginWin until endWonRound.
    bool won_ = false;
    std::vector<EndTimer> endTimers_;
    // Template of the end controls' listener; null until listenToEndControls.
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> endControlListener_;
};

template <typename T> engine::Scene* PuzzleRoundScene::createRoundScene(float gravityY, const char* modeName)
{
    T* layer = engine::createWithInit<T>();
    if (!layer) {
        engine::log("%s: the layer could not be made", modeName);
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::createWithPhysics();
    if (!scene) return nullptr;
    if (engine::PhysicsWorld* world = scene->getPhysicsWorld()) world->setGravity(engine::Vec2(0, gravityY));
    scene->addChild(layer);
    return scene;
}
