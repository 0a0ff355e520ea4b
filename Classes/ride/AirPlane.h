#pragma once

#include "ride/DynamicPuzzlesScene.h"
#include "ride/EndlessDrift.h"

#include <string>

// The aircraft ride: seven of fourteen aircraft fly endlessly from left to right across the sky
// as black silhouettes, some with turning rotors or propellers and an overlay above them, while a
// rainbow drifts slowly from right to left. The round, buttons and end screen are
// DynamicPuzzlesScene's; this class is its table, its sky and the aircraft's drift.
class AirPlane : public DynamicPuzzlesScene {
public:
    // Radius of each aircraft's circle body, points.
    static constexpr float kBodyRadius = 200;
    // Seconds of the rainbow's crossing, and of its pause before it starts again.
    static constexpr float kRainbowSeconds = 50;
    static constexpr float kRainbowPause = 0.1f;
    // Seconds per rotor frame.
    static constexpr float kRotorFrameSeconds = 0.05f;

    // A zero-gravity physics scene holding a new AirPlane; nullptr when it cannot be made.
    static engine::Scene* createScene();
    // The aircraft with their rotor frames (0 none, 2 or 3) and the overlays drawn above the
    // rotor, the picture format and the round's values (seven of fourteen a round).
    static const RideSceneData& sceneTable();

    AirPlane();

    const EndlessDrift& getDrift() const { return drift_; }
    std::string getDescription() const override { return "AirPlane"; }

protected:
    void buildOpening() override;
    void buildScenery() override;
    void decorateCarrier(engine::Sprite* carrier, int index, size_t row) override;
    void stepMotion(float dt) override;

private:
    void addRotor(engine::Sprite* carrier, const RideVehicle& vehicle) const;
    void addOverlay(engine::Sprite* carrier, const RideVehicle& vehicle) const;

    // Made with the sky, when the visible size is known.
    EndlessDrift drift_{0, 0, kBodyRadius};
};
