#pragma once

#include "GameFixture.h"

#include "engine/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

class MainScene;

// Drives normal mode through the harness: boots the services with the pack's sheets in the frame
// cache (the loading scene's work) and the language read, opens MainScene directly and plays it
// with real touches.
class NormalModeFixture : public GameFixture {
protected:
    // Background and vehicle draws of a round: panel m shows background backgrounds[m] and the
    // vehicle numbered vehicles[m] of its category; `tray` picks the tray order (0 to 2).
    struct RoundDraws {
        std::vector<int> backgrounds;
        std::vector<int> vehicles;
        int tray = 0;
    };
    // City 0 (Ambulance_c_C1), air 1 (Airplane_c2_A2), construction 2 (Bulldozer_c_CT2).
    static RoundDraws defaultDraws() { return {{0, 3, 7}, {0, 1, 2}, 0}; }

    void bootNormal(harness::BootOptions options = harness::BootOptions(), bool readLanguage = true);
    // Queues the draws of the next round built.
    static void queueRound(const RoundDraws& draws);
    // Queues `draws`, opens a new MainScene as the running scene and lets it enter.
    MainScene* openMainScene(const RoundDraws& draws = defaultDraws());
    // The normal-mode layer of the running scene, or nullptr.
    MainScene* mainScene() const;

    // Drags the vehicle of `key` from its centre onto the centre of `target`, then lets the
    // tray settle.
    void dragVehicleTo(const std::string& key, const engine::Node* target);
    void dragVehicleOntoItsShadow(const std::string& key);
    // Places all vehicles still in play, in panel order of the round names.
    void winRound();
    // Steps until the end controls have landed; returns the seconds it took for them to appear.
    float waitForEndControls();
    void tapNode(const std::string& name);

    // The vehicle or the shadow named `key` in the running scene (they share the name).
    engine::Sprite* vehicle(const std::string& key) const { return sprite(key, false); }
    engine::Sprite* shadow(const std::string& key) const { return sprite(key, true); }

    // The number of sounds played so far, and the paths played since such a mark, in order.
    static size_t playMark();
    static std::vector<std::string> playedSince(size_t mark);

private:
    engine::Sprite* sprite(const std::string& key, bool wantShadow) const;
};
