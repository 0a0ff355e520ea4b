#pragma once

#include "engine/Scene.h"

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

// The first scene of every run: a loading picture with a radial progress indicator. It starts
// the asset update, loads the shared sheets and sounds in four timer ticks, shows 100 % on the
// fifth, then reads the language file and fades to the home screen. The step counter only
// grows: it counts the loading ticks run so far.
class LoadScene : public engine::Scene {
public:
    // Seconds between two loading ticks.
    static constexpr float kStepInterval = 0.033f;

    // An engine scene holding a new loading scene.
    static engine::Scene* createScene();
    static LoadScene* create();
    bool init() override;

    // The size factor of the loading picture for a frame `frameWidth` pixels wide at `dpi` dots
    // per inch: dpi / 320, at least 0.6; times 1.2 when the frame is wider than 640 and the
    // factor below 1; at least 1.2 when it is wider than 1500.
    static float densityFactor(float frameWidth, int dpi);

    std::string getDescription() const override { return "LoadScene"; }

private:
    void buildScreen();
    // One loading tick: the work of the current step, then the counter moves on.
    void loadingStep();
    void loadSheetsAndSoundsStep0();
    void loadSheetsStep1();
    void loadSheetsStep2();
    void loadSheetsStep3();
    // 100 %: stops the ticks, fades the indicator out, and opens the home screen 1.0 s later.
    void finishLoading();
    void openHome();

    // Children of this scene, owned by the node tree.
    engine::Sprite* background_ = nullptr;
    engine::ProgressTimer* progress_ = nullptr;
    engine::Sprite* loading_ = nullptr;
    // Loading ticks run so far.
    int step_ = 0;
};
