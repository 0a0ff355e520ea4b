#pragma once

#include "app/BaseScene.h"
#include "menus/BackKeyExit.h"

#include "engine/EventKeyboard.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace engine {
class AnimatedLabel;
class Event;
class Sprite;
namespace ui {
class Button;
class ListView;
} // namespace ui
} // namespace engine

// The mode list: a landscape from "res/Home.csb" with drifting clouds and a scrolling list of
// the seven modes "LEVEL1" to "LEVEL7", each with a mode button, a character and a localised
// label. The first tap that reaches the mode handler opens its mode and remembers it; after it
// the labels are gone and the list takes no more touches. Index i of every per-mode vector is
// mode i; entries whose item the layout lacks are null.
class SelectionScene : public BaseScene {
public:
    // Mode indexes, in list order.
    enum Mode { EASY = 0, NORMAL, HARD, HARDEST, RIDE, ROTATE, PAINT, MODE_COUNT };
    // Seconds of the list's scroll to the remembered mode.
    static constexpr float kScrollSeconds = 3.0f;

    // An engine scene holding a new mode list (empty when the list could not be built).
    static engine::Scene* createScene();
    bool init() override;
    // Wraps the clouds that drifted off the right edge.
    void update(float dt) override;

    // The touch handler of every list item and mode button.
    void btnTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    std::string getDescription() const override { return "SelectionScene"; }

private:
    // --- creation -------------------------------------------------------------------------------
    void buildHomeButton();
    // The landscape; returns its root node.
    engine::Node* buildLandscape();
    void buildClouds(engine::Node* root);
    void listBtnChoose(engine::Node* root);
    // The item to scroll to: the remembered mode on later visits, "LEVEL4" on the first.
    int firstScrollItem() const;
    void buildModeItem(int mode);
    void buildLabels();

    // --- mode launch ----------------------------------------------------------------------------
    void launch(int mode);
    void easyMode();
    void imageNormalMode();
    void imgHardMode();
    void hardestMode();
    void specialMode();
    void drawMode();
    // Click, the mode's scene through a 0.4 s fade, the held music restarted as `music`
    // (RoundScene::restartHeldMusic), texture purge.
    void openPuzzleMode(int mode, const std::string& music);

    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // The list "lview" of the layout; nullptr when the layout lacks it.
    engine::ui::ListView* listView_ = nullptr;
    // "LEVEL1" .. "LEVEL7": the node names of mode i's item and button.
    std::vector<std::string> modeNames_;
    // Visible size in points, taken at creation.
    float w_ = 0;
    float h_ = 0;
    BackKeyExit backKey_;
    // Set by the first tap that reaches the mode handler.
    bool modeChosen_ = false;
    // Mode labels and buttons by mode (owned by the tree).
    std::vector<engine::AnimatedLabel*> labels_;
    std::vector<engine::ui::Button*> buttons_;
    // The drifting clouds; nullptr when the layout lacks "tree_5".
    engine::Sprite* cloud1_ = nullptr;
    engine::Sprite* cloud2_ = nullptr;
};
