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
} // namespace engine

class NameLabel;

// Normal puzzle mode: three background panels each carry the shadow of one vehicle of the
// panel's category; the child drags the three vehicles from the tray onto their own shadows.
// The third correct drop wins: the names show, balloons rise, and about w / 145 s later the
// next and play-again controls fly in. Next goes through the shared interstitial rhythm to a
// fresh scene; play-again rebuilds the same round in place.
// Invariants: for every i, sprites[i], shadows[i] and groundShadows[i] belong to one vehicle
// and shrink together when it is placed; a vehicle, its shadow and its ground shadow share a tag
// (the vehicle's number in its category list, unique within the round), and the vehicle, its
// shadow and its label share a name (the vehicle's key). The won-round flow around the board is
// the shell's (PuzzleRoundScene); this class is the normal board and its hooks.
class MainScene : public PuzzleRoundScene {
public:
    // Upward gravity of the scene's physics world, points per second squared.
    static constexpr float kGravityY = 15;
    // Points per second the hidden end timer moves left while the round is won.
    static constexpr float kEndTimerSpeed = 145;

    // A new physics scene holding a new normal-mode layer; nullptr when the layer cannot be made.
    static engine::Scene* createScene();

    bool init() override;

    // --- round set-up -----------------------------------------------------------------------------
    // Builds the round: layout values for the screen's shape, three different backgrounds, one
    // vehicle of each background's category with its shadow, hidden label and ground shadow, the
    // shuffled tray and the copies kept for play-again.
    void randomSprite();
    // Attaches one copy of the drag listener to every vehicle in play.
    void touchEvent();

    // --- end of round ---------------------------------------------------------------------------
    // After each correct drop: wins the round when the count of correct drops is a non-zero
    // multiple of 3.
    void winGame();
    // Gives back all three shadows and makes the labels and shadows answer touches.
    void lastSound();
    // Adds the balloon reward.
    void particleWin();
    // Slides the vehicles in play to their tray places with an elastic ease.
    void setPosByAction();
    // Shows the dim overlay and the next and play-again controls.
    void controlEndGame();
    void imageNextButton();
    void imagePlayAgain();
    // The home button's callback (the shell's way home); the sender is ignored.
    void imageHomeButton(engine::Ref* sender);

    // --- read by tests ------------------------------------------------------------------------
    const std::vector<engine::Sprite*>& getSprites() const { return sprites; }
    const std::vector<engine::Sprite*>& getShadows() const { return shadows; }
    const std::vector<engine::Sprite*>& getGroundShadows() const { return groundShadows; }
    const std::vector<NameLabel*>& getLabels() const { return lblAnimal; }
    const std::vector<std::string>& getRoundNames() const { return roundNames; }
    const std::vector<float>& getLabelScales() const { return labelScales; }
    const std::vector<int>& getUsedBackgrounds() const { return usedBackgrounds; }
    const std::vector<int>& getUsedIndices() const { return usedIndices; }
    int getWinCount() const { return win; }
    float getTrayDivisor() const { return trayDivisor; }
    float getTrayOffset() const { return trayOffset; }
    float getShadowLift() const { return shadowLift; }
    // The y of the tray row: content height of "bg_choice" / trayDivisor + trayOffset.
    float trayRowY() const;

    std::string getDescription() const override { return "MainScene"; }

    // The vehicle keys of each category (city, air, sea, construction, train), the index in its
    // list being a vehicle's number, and the nine background files; every round copies them.
    static const std::vector<std::vector<std::string>>& vehicleCategories();
    static const std::vector<std::string>& backgroundPictures();

    MainScene();
    ~MainScene() override;

protected:
    // --- shell hooks ----------------------------------------------------------------------------
    // Keeps each ground shadow under its vehicle.
    void stepRound(float dt) override;
    // Stops the frame step and removes the labels' touch listeners.
    void leaveRound() override;
    void showEndControls() override;
    void onNextControl() override;
    void onPlayAgainControl() override;

private:
    // --- creation -------------------------------------------------------------------------------
    void buildTray();
    void preloadRoundSounds();
    void showDragGuide();
    // Layout values and the tray's height for the screen's shape.
    void chooseLayout();
    void fillTables();
    // Builds panel m (0 left, 1 centre, 2 right) and its vehicle.
    void buildPanel(int m);
    const std::vector<std::string>& categoryOf(int background) const;
    static float shadowDivisorOf(int background);
    void buildLabel(int m, const std::string& key);
    void arrangeTray();

    // --- input ----------------------------------------------------------------------------------
    bool onVehicleTouchBegan(engine::Touch* touch, engine::Event* event);
    void onVehicleTouchMoved(engine::Touch* touch, engine::Event* event);
    void onVehicleTouchEnded(engine::Touch* touch, engine::Event* event);
    // A cancelled drag is not judged: the vehicle only goes back, as after a miss.
    void onVehicleTouchCancelled(engine::Event* event);
    void placeVehicle(size_t index);
    void showGroundShadowsTagged(int tag, bool visible);
    bool onWonRoundTouchBegan(engine::Touch* touch, engine::Event* event);

    // --- sounds ---------------------------------------------------------------------------------
    // Stops the last name and engine sound (when a name was spoken), then speaks `key`.
    void speakName(const std::string& key);

    // --- end of round ---------------------------------------------------------------------------
    void animateLabelsAgain();
    void animateLabel(NameLabel* label, int animation);
    void removeLabelListeners();

    // Visible size in points, read at initialisation.
    float w = 0;
    float h = 0;

    // The three panel sprites, left, centre, right.
    std::vector<engine::Sprite*> bgPanels;
    // Vehicle numbers drawn in this round, one list for all categories (they are the tags).
    std::vector<int> usedIndices;
    // Category lists of vehicle keys; the index in its list is a vehicle's number.
    std::vector<std::string> cityList;
    std::vector<std::string> airList;
    std::vector<std::string> seaList;
    std::vector<std::string> constructionList;
    std::vector<std::string> trainList;
    // The soft ground shadow under each vehicle in play; parallel to sprites.
    std::vector<engine::Sprite*> groundShadows;
    // The nine background files, indexed by background number.
    std::vector<std::string> backgroundFiles;
    // Background numbers drawn in this round.
    std::vector<int> usedBackgrounds;
    // Copy of the category list of the panel being built.
    std::vector<std::string> candidates;
    // The three vehicle keys of the round, in panel order.
    std::vector<std::string> roundNames;
    // The round as built, for play-again; shadows is restored from its copy at the win.
    std::vector<engine::Sprite*> sprites_clone;
    std::vector<engine::Sprite*> shadows_clone;
    std::vector<engine::Sprite*> groundShadows_clone;
    // The vehicles still in play, in panel order.
    std::vector<engine::Sprite*> sprites;
    // The silhouette of each vehicle on its panel; parallel to sprites.
    std::vector<engine::Sprite*> shadows;
    // The three name labels, in panel order.
    std::vector<NameLabel*> lblAnimal;
    // The scale given to each label.
    std::vector<float> labelScales;
    // The vehicle number drawn for the panel being built.
    int chosenIndex = 0;
    // Correct drops in this scene; play-again keeps it, so the next win comes at the next
    // multiple of 3.
    int win = 0;

    // Made at the win; copies of it answer touches on the labels and the shadows (not swallowing).
    engine::RefPtr<engine::EventListenerTouchOneByOne> wonRoundListener_;
    // Template of the drag listener each vehicle carries one copy of (swallowing).
    engine::RefPtr<engine::EventListenerTouchOneByOne> dragListener_;
    // The burst of a correct drop, kept alive by the scene.
    engine::RefPtr<engine::ParticleSystem> emitter_;
    // The key of the vehicle or label last touched.
    std::string currentName_;
    // Layout values chosen by the screen's shape; shadowLift is 0 unless the screen is very wide.
    float trayDivisor = 0;
    float trayOffset = 0;
    float shadowLift = 0;
};
