#pragma once

#include "ride/DynamicPuzzlesScene.h"
#include "ride/EndlessDrift.h"

// The boat ride: eight of thirteen boats sail endlessly from left to right across a sea layout
// as black silhouettes with a rolling wake, under drifting clouds, with fish swimming and waves
// rolling. The round, buttons and end screen are DynamicPuzzlesScene's; this class is its table,
// its sea and the boats' drift.
class Ship : public DynamicPuzzlesScene {
public:
    // Radius of each boat's circle body, points.
    static constexpr float kBodyRadius = 150;

    // A zero-gravity physics scene holding a new Ship; nullptr when it cannot be made.
    static engine::Scene* createScene();
    // The boats, the picture format and the round's values.
    static const RideSceneData& sceneTable();

    Ship();

    // Builds the clouds, fish and waves of the sea layout.
    void createItemLoop();
    const EndlessDrift& getDrift() const { return drift_; }

    std::string getDescription() const override { return "Ship"; }

protected:
    void buildScenery() override;
    void decorateCarrier(engine::Sprite* carrier, int index, size_t row) override;
    void stepMotion(float dt) override;

private:
    void addWake(engine::Sprite* carrier) const;
    void wrapScenery() const;

    // Made on the first carrier, when the visible size is known.
    EndlessDrift drift_{0, 0, kBodyRadius};
};
