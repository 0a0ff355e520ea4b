#pragma once

#include "app/AdsScene.h"
#include "app/InterstitialRhythm.h"
#include "app/RoundExit.h"
#include "app/SceneSwitcher.h"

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
class Ref;
class Sprite;
class Touch;
} // namespace engine

// The won-round shell shared by the puzzle modes (normal, easy, hard): the bobbing home button and
// its way home, the spoken name and engine sound of the round, the win with its balloon reward,
// the end timers that pace the end of a won round, the end controls (next, play-again) and the
// next step through the interstitial rhythm. The shell owns this state and drives the shared flow;
// each mode is its board plus the hooks below.
// Invariants: the won flag is set from beginWin until endWonRound; end timers move only while it
// is set; voiceId/engineSoundId hold the last ids started here or the audio engine's invalid id;
// every way out (home, next, play again, a pick) goes through the one RoundExit, so exactly one
// scene change follows any mix of them and home is never undone.
class PuzzleRoundScene : public AdsScene {
public:
    // Tags of the end controls.
    static constexpr int kNextTag = 5;
    static constexpr int kPlayAgainTag = 6;
    // Name and z order of the balloon reward layer.
    static constexpr const char* kRewardName = "layerBallEnd";
    static constexpr int kRewardZ = 101;
    // Default z order of the home button's menu.
    static constexpr int kHomeMenuZ = 100;

    // How a mode goes on to its next round. The defaults are normal mode's.
    struct NextRound {
        // The mode's own scene factory (a fresh round of the same mode).
        engine::Scene* (*createScene)() = nullptr;
        InterstitialRhythm::Rule rule = InterstitialRhythm::Rule::EVERY_THIRD;
        SceneSwitcher::Transition transition = SceneSwitcher::Transition::FADE;
        // Seconds of the transition.
        float duration = 0.3f;
        // Whether next acts only while the click guard is free (and raises it).
        bool guarded = true;
    };

    // A new physics scene whose gravity pulls up by `gravityY` (points per second squared),
    // holding a new initialised layer of mode T; nullptr (logged) when the layer cannot be made.
    template <typename T> static engine::Scene* createRoundScene(float gravityY, const char* modeName);

    // Every frame: the ad step, the mode's own step (stepRound), then the end timers while won.
    void update(float dt) override;
    // "admobInterstialEvent": resumes the sound, then the next round 0.4 s later.
    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    bool isWon() const { return won_; }
    // True once next, play again, a pick or home has taken the way out of this scene.
    bool isLeaving() const { return !exit_.isOpen(); }

protected:
    explicit PuzzleRoundScene(NextRound next);

    // --- hooks ----------------------------------------------------------------------------------
    // The mode's part of the per-frame step, before the end timers.
    virtual void stepRound(float /*dt*/) {}
    // Detaches the round before the scene is replaced (next, the ad continuation, home).
    virtual void leaveRound() { unscheduleUpdate(); }
    // Shows the mode's end controls (called by endWonRound).
    virtual void showEndControls() = 0;
    // The end controls, dispatched by tag from their listener.
    virtual void onNextControl() = 0;
    virtual void onPlayAgainControl() = 0;
    // Whether an end-control touch is taken (easy mode checks the click guard); default yes.
    virtual bool acceptsEndControlTouch() { return true; }
    // After next has raised the counter: `askedForAd` tells whether an interstitial was requested
    // (the round then goes on at the ad event) or the next round is already on its way.
    virtual void afterNext(bool /*askedForAd*/) {}

    // --- home -----------------------------------------------------------------------------------
    // The home button: "Home/home.png" / "Home/home2.png" bobbing by (5, 7) and back, `bobSeconds`
    // each way, top right at scale 0.6, in the menu "menu" at z `menuZ`.
    void addHomeButton(float bobSeconds, const std::function<void(engine::Ref*)>& callback, int menuZ = kHomeMenuZ);
    // The way home, while no scene change has been made (from a scene where nothing waits only
    // while the click guard is free; it raises the guard): cancels a waiting next, play again or
    // pick, stops the voice and engine sound, plays the click, leaveRound, fades to "HomeScene" in
    // `fadeSeconds` and keeps the playing music (music id 30). Returns false when it did nothing.
    bool leaveForHome(float fadeSeconds);

    // --- sounds ---------------------------------------------------------------------------------
    // A one-shot effect at AudioManager::volume; returns its audio id.
    static int playEffect(const std::string& path);
    // A key's spoken stem: up to its first "_", lower-cased (the whole key without "_").
    static std::string spokenStem(const std::string& key);
    // "Music/CarSound/<key>.mp3".
    static std::string engineSoundPath(const std::string& key);
    // Stops the last name and engine sound when a name was spoken, then speaks `path`.
    void speak(const std::string& path);
    // Starts `path` as the round's engine sound.
    void playEngineSound(const std::string& path);
    // Stops the engine sound and then the name when an engine sound was started, then starts
    // `path` as the engine sound.
    void replayEngineSound(const std::string& path);
    void stopVoiceAndEngine();
    int voiceId() const { return voiceId_; }
    int engineSoundId() const { return engineSoundId_; }

    // --- win and end of round -------------------------------------------------------------------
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

    // Whether `touch` lies inside `node`'s content rectangle.
    static bool touchInside(const engine::Node* node, const engine::Touch* touch);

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
    void leaveForNextRound();

    NextRound next_;
    // The one way out of the scene.
    RoundExit exit_;
    // True from beginWin until endWonRound.
    bool won_ = false;
    // Audio ids of the last spoken name and engine sound; the invalid id until one starts.
    int voiceId_;
    int engineSoundId_;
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
