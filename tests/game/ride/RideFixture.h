#pragma once

#include "GameFixture.h"

#include "engine/Rect.h"
#include "engine/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class DynamicPuzzlesScene;

// Plays a ride scene through the harness: boots the services with the sheets the loading scene
// would have loaded and the language read, opens the scene with scripted vehicle draws and
// drags pieces with real touches. Carriers can be held still on screen, away from the walls and
// from each other, so that their bodies touch nothing.
class RideFixture : public GameFixture {
protected:
    // Where presentCarrier holds a carrier: right of the waiting panel, clear of both walls.
    static constexpr float kStageX = 800;
    static constexpr float kStageY = 410;
    // Where presentCarrier parks the other carriers, 400 apart from here leftwards: beyond every
    // point where a drifting carrier re-enters, so a re-entering carrier meets none of them.
    static constexpr float kParkedX = -5000;
    // Seconds after which the four opening jumps have landed at speed 1.
    static constexpr float kJumpsLanded = 1.2f;

    void bootRide(harness::BootOptions options = harness::BootOptions());
    // Queues the vehicle draws, opens the scene made by `sceneName`'s factory as the running
    // scene and lets it enter; the ride layer, or nullptr.
    DynamicPuzzlesScene* openRide(const std::string& sceneName, const std::vector<int>& rows);
    DynamicPuzzlesScene* ride() const;

    // Stops carrier `index`, puts it at `at` (stage by default) and parks every other carrier
    // still, far off screen to the left (kParkedX), each at rest.
    void presentCarrier(size_t index, const engine::Vec2& at = engine::Vec2(kStageX, kStageY));
    // Drags piece `index` from its centre to the stage and lets go.
    void dragPieceToStage(size_t index);
    // Steps until `name` exists in the running scene; the seconds it took (-1 when not within
    // `maxSeconds`).
    float secondsUntil(const std::string& name, float maxSeconds);

    // The box around every pixel that the carrier's pictures draw (alpha above 0), in the
    // carrier's own space; zero when it wears none.
    static engine::Rect drawnBoxInCarrier(const engine::Sprite* carrier);
    // The world box of the four corners of drawnBoxInCarrier.
    static engine::Rect drawnBox(const engine::Sprite* carrier);

    static size_t playMark();
    static std::vector<std::string> playedSince(size_t mark);
};
