#pragma once

#include "GameFixture.h"

#include "engine/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

class HardMode;

// Drives hard mode through the harness: boots the services with the pack's sheets in the frame
// cache (the loading scene's work) and the language read, opens HardMode directly on a chosen
// vehicle and variant and plays it with real touches.
class HardModeFixture : public GameFixture {
public:
    enum class Variant { HARD, HARDEST, ROTATION };

protected:
    // Seconds from the start until parts take touches.
    static constexpr float kOpening = 4.0f;
    // Seconds a slide home needs to settle, with the touch pause after it.
    static constexpr float kSettle = 0.6f;

    void bootHard(harness::BootOptions options = harness::BootOptions(), bool ownAssets = false);
    // Sets the variant switches as the mode list does.
    static void setVariant(Variant variant);
    // Opens a new HardMode as the running scene on vehicle `index` (or, with -1, the next of the
    // order) and lets it enter.
    HardMode* openHard(int index = -1, Variant variant = Variant::HARD);
    // Opens the scene and waits until its parts take touches.
    HardMode* openAndWait(int index = -1, Variant variant = Variant::HARD);
    // The hard-mode layer of the running scene, or nullptr.
    HardMode* hardScene() const;

    // World centre of the home of part `part` (its target marker's numbers in the layout root).
    engine::Vec2 homeOf(const engine::Sprite* part) const;
    // Drags `part` from its centre to `to` (world), then lets the parts settle.
    void dragPartTo(engine::Sprite* part, const engine::Vec2& to);
    void dragPartHome(engine::Sprite* part) { dragPartTo(part, homeOf(part)); }
    // Places every part still in play (turning each upright first in the rotation variant).
    void placeAllParts();
    // Steps until the end controls appear; false when they did not within 12 s.
    bool waitForEndControls();
    void tapNode(const std::string& name);

    // The number of sounds played so far, and the paths played since such a mark, in order.
    static size_t playMark();
    static std::vector<std::string> playedSince(size_t mark);
    static size_t countOf(const std::vector<std::string>& paths, const std::string& path);
};
