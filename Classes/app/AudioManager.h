#pragma once

#include "engine/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The game's sound service and shared state holder. Scenes hand data to each other only
// through these statics, set before a scene change and read by the next scene when it is
// built. The statics live for the whole run and change only through their writers.
// Main thread only.
class AudioManager {
public:
    // The one instance, created on first use and never destroyed.
    static AudioManager* getInstance();
    virtual ~AudioManager() = default;

    // Preloads "<folder>/<name>.mp3" for each name, in order (the sound cache is not touched).
    virtual void preloadSound(const std::vector<std::string>& names, const std::string& folder);
    // Preloads one path; the caller lists it in _ListSound so that clearCache uncaches it.
    void loadSound(const std::string& path);
    // Purges unused textures and the font caches, then uncaches and forgets every path of
    // _ListSound, logging "UNCACHE: <path>" for each.
    void clearCache();
    // The click guard goes back to 0.
    void clearClick();
    // The click guard of a guarded button: true (and the guard raised by one) only while it is
    // not greater than 0.
    static bool takeClick();
    // Opens the ride scene at the current position of the ride order with a 0.4 s fade,
    // restarts the held menu music (RoundScene::restartHeldMusic), advances the position
    // (reshuffling after the last) and purges unused textures. Positions whose scene is not
    // registered are passed over (logged, advancing as above); with no ride scene registered at
    // all it only logs.
    void goNextScene();
    // A hand on `layer` that shows a drag from `from` to `to` (positions in its space).
    void guideMove(engine::Node* layer, const engine::Vec2& from, const engine::Vec2& to);
    // A hand on `layer` that shows a tap at `position`.
    void guideClick(engine::Node* layer, const engine::Vec2& position);
    // A light turning forever over `sprite`, at its centre, named "spLight".
    void createSpRotaion(engine::Sprite* sprite);

    // Shuffles _totalMode with a fresh mt19937 seeded from the device's random source.
    static void shuffleRideOrder();

    // --- shared state ---------------------------------------------------------------------------
    // Volume 0..1 of every sound effect and spoken name.
    static float volume;
    // Volume 0..1 of every background music started.
    static float volumeBgMusic;
    // Music switch.
    static bool bMusic;
    // Mirror of the stored "bSpeaker".
    static bool bSpeaker;
    // Click guard: a guarded button acts only while it is not above 0, then adds 1.
    static int clickONE;
    // Id of the looping menu music the game holds; the audio engine's invalid id (-1) for none,
    // RoundScene::kKeepMusicId (30) while a returning home screen must leave the playing music alone.
    static int _audioID;
    // Voice folder of the current language, without a trailing "/".
    static std::string floderSound;
    // Language code in effect.
    static std::string languageCurrent;
    // The menu music.
    static std::string backgroundMusic2;
    // The music of normal mode and the home screen's music switch.
    static std::string backgroundMusic3;
    // Sound cache: every path preloaded for the current rounds.
    static std::vector<std::string> _ListSound;
    // Engine sounds and effects the loading scene preloads.
    static std::vector<std::string> _soundVehicle1;
    static std::vector<std::string> _soundEffect;
    // Ride order: one ride-scene code per position.
    static std::vector<int> _totalMode;
    // Position in _totalMode of the next ride scene, 0..size-1.
    static int current_scene;
    // The sheets "HardMode/HARD1" to "HardMode/HARD3" are loaded.
    static bool loadResHard;
    // Set by normal mode; nothing reads it.
    static bool loadResNormal;
    // Hard mode shows the hardest shadows.
    static bool choosedHardest;
    // Hard mode runs its rotation variant.
    static bool activeRotateMode;
    // Hard mode's shuffled order of vehicle indexes, and the position in it.
    static std::vector<int> _ranTrafic1;
    static int current_hard_index;
    // Vehicle index of the next hard round while checkChooseCar is false.
    static int choosedCarHard;
    static bool checkChooseCar;
    // Hard mode's part placement runs only while it is true.
    static bool disableSetPosByAction;

private:
    AudioManager() = default;
    // One step along the ride order; past the last position the order is reshuffled and starts
    // over.
    static void advanceRidePosition();

    static AudioManager* m_instance;
};
