#pragma once

#include "app/AdsScene.h"
#include "app/RoundExit.h"

#include <string>

namespace engine {
class EventCustom;
class Node;
class Touch;
} // namespace engine

// The floor under both round shells, the puzzle modes' PuzzleRoundScene and the rides'
// DynamicPuzzlesScene: what a vehicle round does alike wherever it is played. It keeps the ids
// of the last spoken name and the last engine sound the round started, builds the paths of both
// (the one airliner rule lives here), preloads and lists the round's sounds, goes on after an
// interstitial, leaves for home keeping the playing music, and holds the round's one way out.
// Invariants: voiceId and engineSoundId hold the last ids started here or the audio engine's
// invalid id; every way out (home, next, play again, a pick) goes through the one RoundExit, so
// exactly one scene change follows any mix of them and home is never undone.
class RoundScene : public AdsScene {
public:
    // Tags of the end controls: next round and play again.
    static constexpr int kNextTag = 5;
    static constexpr int kPlayAgainTag = 6;
    // The music id a round leaves when it goes home: not a sound of the audio engine, it tells
    // the returning home screen to leave the playing music alone.
    static constexpr int kKeepMusicId = 30;

    // "admobInterstialEvent": resumes the sound, then moveOn 0.4 s later unless home comes first.
    void onAdmobInterstitialEvent(engine::EventCustom* event) override;
    // True once next, play again, a pick or home has taken the way out of this scene.
    bool isLeaving() const { return !exit_.isOpen(); }

    // The music rule of a round opened from a launcher (the mode list, the ride order, a ride's
    // play again): while the music switch is on every sound stops and, when a music id is held,
    // `music` starts again looped at the music volume and its id is held instead.
    static void restartHeldMusic(const std::string& music);

    // --- sound paths ------------------------------------------------------------------------------
    // A key's spoken stem: up to its first "_", lower-cased (the whole key without "_").
    static std::string spokenStem(const std::string& key);
    // The spoken-name file of `key` in the current voice folder: "<folder>/<stem>.mp3", except
    // for the four airliners, which share one recorded name.
    static std::string spokenNamePath(const std::string& key);
    // "Music/CarSound/<key>.mp3".
    static std::string engineSoundPath(const std::string& key);
    // Preloads `path` and lists it in the sound cache (AudioManager::_ListSound), so that
    // AudioManager::clearCache uncaches it again.
    static void preloadAndList(const std::string& path);

    // A one-shot effect at AudioManager::volume; returns its audio id.
    static int playEffect(const std::string& path);
    // Whether `touch` lies inside `node`'s content rectangle (0, 0, width, height).
    static bool touchInside(const engine::Node* node, const engine::Touch* touch);

protected:
    RoundScene();

    // --- hooks ------------------------------------------------------------------------------------
    // The scene change to the next round, made at most once (through roundExit().leave()): what
    // the interstitial's continuation calls.
    virtual void moveOn() = 0;
    // Stops the round's sounds on the way home; by default stopVoiceAndEngine.
    virtual void stopSoundsForHome() { stopVoiceAndEngine(); }
    // Runs on the way home right before the home screen is built (the shells detach the round).
    virtual void leaveRound() {}

    // --- sounds -----------------------------------------------------------------------------------
    // Stops the last name and engine sound when a name was spoken, then speaks `path`.
    void speak(const std::string& path);
    // Speaks `path`, keeping its id as the voice, without stopping anything.
    void startVoice(const std::string& path);
    // Starts `path` as the round's engine sound, without stopping anything.
    void playEngineSound(const std::string& path);
    // Stops the engine sound and then the name when an engine sound was started, then starts
    // `path` as the engine sound.
    void replayEngineSound(const std::string& path);
    // Stops the last name and then the last engine sound. Both ids go to the audio engine as they
    // stand, so one that is none makes a stop call that stops nothing.
    void stopVoiceAndEngine();
    // Stop the last name, or the last engine sound, only when one was started: an id that is none
    // never reaches the audio engine.
    void stopVoiceIfHeld();
    void stopEngineSoundIfHeld();
    int voiceId() const { return voiceId_; }
    int engineSoundId() const { return engineSoundId_; }

    // --- home -------------------------------------------------------------------------------------
    // The way home, while no scene change has been made (from a scene where nothing waits only
    // while the click guard is free; it raises the guard): cancels a waiting next, play again or
    // pick, stopSoundsForHome, plays the click, leaveRound, fades to the home screen in
    // `fadeSeconds` and keeps the playing music (kKeepMusicId). Returns false when it did nothing.
    bool leaveForHome(float fadeSeconds);

    // The one way out of the scene.
    RoundExit& roundExit() { return exit_; }

private:
    RoundExit exit_;
    // Audio ids of the last spoken name and engine sound; the invalid id until one starts.
    int voiceId_;
    int engineSoundId_;
};
