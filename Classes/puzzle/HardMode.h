#pragma once

#include "puzzle/PuzzleRoundScene.h"

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/ParticleSystem.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class Node;
class Ref;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
class RadioButton;
} // namespace ui
} // namespace engine

class HardVehicleList;
class NameLabel;

// Hard mode: one vehicle from the shuffled catalogue is split into four to six parts that fly
// from its shadow to waiting places; the child drags each part back onto the shadow. Placing the
// last part wins: balloons, the name shown and spoken, the engine sound, then next and
// play-again. A robot opens a list of all 72 vehicles to pick the next one. Three variants, read
// from AudioManager when the scene is built: hard, hardest (other shadow pictures) and rotation
// (parts start turned by multiples of 45 degrees and fit only upright; two buttons turn the
// selected part). The home button, the sounds, the win, the end timers and controls and next
// come from the won-round shell.
// Invariants: parts, slots and targets are parallel (entry i belongs to one part, the slot's tag
// being the part's tag plus 10) and shrink together when a part is placed; next, play-again and a
// list pick take the shell's one way out, so once one has started no other starts in this scene.
class HardMode : public PuzzleRoundScene {
public:
    // Tags of the name label and the background.
    static constexpr int kLabelTag = 200;
    static constexpr int kBackgroundTag = 90;
    // Upward gravity of the scene's physics world, points per second squared.
    static constexpr float kGravityY = 15;
    // Speeds of the three end timers, points per second.
    static constexpr float kVoiceTimerSpeed = 120;
    static constexpr float kEngineTimerSpeed = 95;
    static constexpr float kControlsTimerSpeed = 75;

    // A new physics scene holding a new hard-mode layer; nullptr when the layer cannot be made.
    static engine::Scene* createScene();

    bool init() override;

    // --- round ------------------------------------------------------------------------------------
    // Parts wait 2.5 s on the shadow, then fly to their slots.
    void actionBegin();
    // As actionBegin, then each part spins and takes its drawn start angle; a random part is lit
    // at 2.5 s.
    void actionBeginRotate();
    // Every unplaced part slides to its slot (only while the vehicle list is closed).
    void setPosByAction();
    // Touches are ignored for the next 0.4 s.
    void stopTouch05s();

    // --- vehicle list -----------------------------------------------------------------------------
    // Builds the vehicle list with its backdrop and robots (closed).
    void chooseCar();
    // Open and close the list.
    void clickOnListCar();
    void clickOFFListCar();
    // A thumbnail's event, as the list hears it: a selection picks that vehicle.
    void onChangedRadioButtonSelect(engine::ui::RadioButton* button, int type);

    // --- rotation variant -------------------------------------------------------------------------
    // Builds and flies in the two rotate buttons; acts on its first call only.
    void activeRotation();
    // The background tap of the rotation variant: the parts jitter, then slide home.
    void breakSleep();

    // --- end of round -----------------------------------------------------------------------------
    // After every fit: wins when no part is left and at least one was placed.
    void isWin();
    // Adds the balloon reward.
    void ballEndGame();
    // Shows the next and play-again controls.
    void controlEndGame();
    // Makes the name label and the shadow replay the name and the engine sound on touch.
    void lastSound();
    void imageNextButton();
    void imagePlayAgain();
    // Detaches the scene's listeners and per-frame step before it is replaced.
    void preQuit();
    // The home button's callback (the shell's way home; touches stop); the sender is ignored.
    void imageHomeButton(engine::Ref* sender);

    // --- read by tests ----------------------------------------------------------------------------
    const std::vector<engine::Sprite*>& getParts() const { return parts_; }
    const std::vector<engine::Node*>& getSlots() const { return slots_; }
    const std::vector<engine::Sprite*>& getTargets() const { return targets_; }
    const std::vector<int>& getStartAngles() const { return startAngles_; }
    engine::Sprite* getSelectedPart() const { return selectedPart_; }
    engine::ui::Button* getRotateForwardButton() const { return rotateForward_; }
    engine::ui::Button* getRotateBackButton() const { return rotateBack_; }
    // The list's thumbnails in vehicle order; empty when the list could not be made.
    const std::vector<engine::ui::RadioButton*>& getListButtons() const;
    int getVehicleIndex() const { return ranCsb; }
    int getPlacedCount() const { return placedCount_; }
    float getLabelScale() const { return lblScale; }
    bool isTouchEnabled() const { return touchEnabled_; }
    const std::string& getVoicePath() const { return voicePath_; }

    std::string getDescription() const override { return "HardMode"; }

    HardMode();
    ~HardMode() override;

protected:
    // --- shell hooks --------------------------------------------------------------------------------
    // The robot follows its visible look; the name shows while the round is won.
    void stepRound(float dt) override;
    void leaveRound() override { preQuit(); }
    void showEndControls() override { controlEndGame(); }
    // The end controls, from the button dispatcher: touches stop, then next or play-again.
    void onNextControl() override;
    void onPlayAgainControl() override;

private:
    // --- creation ---------------------------------------------------------------------------------
    void loadSheets();
    void chooseVehicle();
    void buildBackground();
    void buildVehicle();
    void buildLabel();
    void splitParts();
    void buildTimers();
    void preloadSounds();
    // Sets the touch flag; the first hard scene of a run shows the drag hand.
    void guideStep();
    engine::RefPtr<engine::EventListenerTouchOneByOne> makeListener(bool swallow) const;
    void attach(engine::EventListenerTouchOneByOne* listener, engine::Node* node);

    // --- input ------------------------------------------------------------------------------------
    bool onPartTouchBegan(engine::Touch* touch, engine::Event* event);
    void onPartTouchMoved(engine::Touch* touch, engine::Event* event);
    void onPartTouchEnded(engine::Touch* touch, engine::Event* event);
    // A cancelled drag is not judged: the parts only slide home, as after a miss.
    void onPartTouchCancelled(engine::Event* event);
    // Whether `part` (unplaced, under the lift point) fits on its target now.
    bool fits(size_t index) const;
    void placePart(size_t index, engine::Node* dragged);
    bool onButtonTouchBegan(engine::Touch* touch, engine::Event* event);
    // The list's pick of `vehicle`: takes the way out and plays it next 0.2 s later; false when
    // the way out was taken already.
    bool startPick(int vehicle);

    // --- rotation variant -------------------------------------------------------------------------
    engine::ui::Button* makeRotateButton(const engine::Vec2& position, float turn);
    void turnSelectedPart(float turn);
    // Makes `part` the selected part and lights it (the other parts lose their light).
    void selectPart(engine::Sprite* part);
    void setRotateButtonsTouchEnabled(bool enabled);
    int startAngleOf(const engine::Sprite* part) const;

    // --- end of round -----------------------------------------------------------------------------
    // The vehicle's engine sound "Music/CarSound/<key>.mp3".
    std::string vehicleEngineSound() const;
    // Speaks the name and lets the label enter.
    void onVoiceTimer();
    void animateLabel();
    bool onWonRoundTouchBegan(engine::Touch* touch, engine::Event* event);

    // Calls of activeRotation so far; the buttons are built on the first.
    int rotationBuildCount_ = 0;
    // Start angle drawn for each part, degrees, in the order of allParts_ (logged only).
    std::vector<int> startAngles_;
    // The rotate buttons; null outside the rotation variant and until built.
    engine::ui::Button* rotateForward_ = nullptr;
    engine::ui::Button* rotateBack_ = nullptr;
    // False until 4 s after the round starts and for 0.4 s after every slide home; part and
    // button touches are ignored while false.
    bool touchEnabled_ = false;
    // The part the rotate buttons turn; null at start, after every fit and when none is left.
    engine::Sprite* selectedPart_ = nullptr;
    // Templates of the listeners the scene clones: the part drag (one copy per part) and the
    // button dispatcher (background, list backdrop, robot, end controls). Both swallow.
    engine::RefPtr<engine::EventListenerTouchOneByOne> partListener_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> buttonListener_;
    // The parts not yet placed (children of "nodeMain"), their waiting slots and their hidden
    // target markers (children of the layer, at the parts' home coordinates).
    std::vector<engine::Sprite*> parts_;
    std::vector<engine::Node*> slots_;
    std::vector<engine::Sprite*> targets_;
    // Every part of the round, placed or not, in tag order.
    std::vector<engine::Sprite*> allParts_;
    // The catalogue's three lists, row i describing vehicle i.
    std::vector<std::string> traficShadows;
    std::vector<std::string> trafics;
    std::vector<std::string> traficNames;
    // Scale of the name label: 0.7 for a label wider than 1002 points, else 1.
    float lblScale = 1;
    // Visible size in points, read at initialisation.
    float w = 0;
    float h = 0;
    // HardCatalogue::Category of the vehicle; also picks the label's entry animation.
    int category_ = 0;
    // Parts placed in this round.
    int placedCount_ = 0;
    // Row of the catalogue played in this round, 0..71.
    int ranCsb = 0;
    // The spoken-name file of the vehicle in the current voice folder.
    std::string voicePath_;
    // The vehicle's layout root "nodeMain" and shadow (its child tag 0); null when missing.
    engine::Node* vehicleRoot_ = nullptr;
    engine::Sprite* shadow_ = nullptr;
    // The name label "lblNameAnimal"; null when it could not be made.
    NameLabel* label_ = nullptr;
    // The burst of a fit, kept alive by the scene.
    engine::RefPtr<engine::ParticleSystem> emitter_;
    // The vehicle list "scrollView", a child of the layer; null when it could not be made.
    HardVehicleList* list_ = nullptr;
};
