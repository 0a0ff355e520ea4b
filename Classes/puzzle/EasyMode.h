#pragma once

#include "puzzle/PuzzleRoundScene.h"

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/ParticleSystem.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

namespace engine {
class AnimatedLabel;
class Event;
class Ref;
class Scene;
class Sprite;
class Touch;
} // namespace engine

// Easy puzzle mode: one category (air, land or sea) fills the screen with the shadow of one
// vehicle, and three candidates of that category wait in a column on the left. Dropping the
// matching candidate (the one drawn last) onto the shadow wins the round: balloons rise, then the
// name is spoken and shown, the engine sound plays and the next and play-again controls fly in.
// Next goes through the shared interstitial rhythm to a fresh scene; play-again restores the round.
// Invariants: sprites[i], targetMarkers[i] and homeMarkers[i] belong to candidate i; the answer's
// target marker alone lies on the shadow, the others far off screen.
class EasyMode : public PuzzleRoundScene {
public:
    // Upward gravity of the scene's physics world, points per second squared.
    static constexpr float kGravityY = 5;
    // Tags of the shadow and the name label, which answer touches after the round.
    static constexpr int kShadowTag = 199;
    static constexpr int kLabelTag = 200;
    // Points per second of the three end timers: name, engine sound, end controls.
    static constexpr float kNameTimerSpeed = 110;
    static constexpr float kSoundTimerSpeed = 95;
    static constexpr float kEndTimerSpeed = 85;

    // A new physics scene holding a new easy-mode layer; nullptr when the layer cannot be made.
    static engine::Scene* createScene();

    bool init() override;

    // The touch handlers of the drag listener (candidates, and after the round the label
    // and the shadow).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // A cancelled drag is not judged: the candidate only goes back, as after a miss.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // Builds the round: the background, three candidates, the shadow, the label and the column.
    void randomSprite();
    // Makes a drag listener for the candidate just appended.
    void touchEvent();
    // Wins the round when the count of correct drops is exactly 1.
    void winGame();
    void particleWin();
    // Slides the candidates in play back to their home markers with an elastic ease.
    void setPosByAction();
    void controlEndGame();
    // Makes the label and the shadow answer touches.
    void lastSound();
    void imageNextButton();
    void imagePlayAgain();
    // The home button's callback (the shell's way home); the sender is ignored.
    void imageHomeButton(engine::Ref* sender);

    // The vehicle keys of each category: air, land, sea.
    static const std::vector<std::vector<std::string>>& vehicleLists();
    // The thirteen background files: sea 0-4, air 5-8, land 9-12.
    static const std::vector<std::string>& backgroundPictures();

    // --- read by tests ------------------------------------------------------------------------
    const std::vector<engine::Sprite*>& getSprites() const { return sprites; }
    const std::vector<engine::Sprite*>& getTargetMarkers() const { return targetMarkers; }
    const std::vector<engine::Sprite*>& getHomeMarkers() const { return homeMarkers; }
    const std::vector<std::string>& getVehicleList() const { return vehicleList; }
    // The answer's key (the last candidate drawn); empty before the round is built.
    const std::string& answerKey() const;
    int getCategory() const { return category; }
    int getWinCount() const { return win; }
    int getBackgroundIndex() const { return backgroundIndex; }

    std::string getDescription() const override { return "EasyMode"; }

    EasyMode();
    ~EasyMode() override;

protected:
    void showEndControls() override;
    void onNextControl() override;
    void onPlayAgainControl() override;
    // Logs the guard and takes the touch only while it is free.
    bool acceptsEndControlTouch() override;
    // Logs the guard; only the direct path sends its report (the event and the cache clear).
    void afterNext(bool askedForAd) override;

private:
    void buildCandidates();
    void buildShadow();
    void buildLabel();
    void arrangeColumn();
    void preloadAnswerSounds();
    void showDragGuide();
    void placeCandidate(size_t index);
    // The voice file of the answer in the current voice folder.
    std::string voicePath() const;
    void onNameTimer();
    void onSoundTimer();
    engine::Vec2 layerCentre() const;

    // Visible size in points.
    float w = 0;
    float h = 0;
    // One "cham.png" marker per candidate; only the answer's lies on the shadow.
    std::vector<engine::Sprite*> targetMarkers;
    // The candidates still in play.
    std::vector<engine::Sprite*> sprites;
    // The round as built, for play-again.
    std::vector<engine::Sprite*> spritesCopy;
    std::vector<engine::Sprite*> targetMarkersCopy;
    // One hidden "knowPos" marker at each candidate's starting place.
    std::vector<engine::Sprite*> homeMarkers;
    // The key list of the round's category.
    std::vector<std::string> vehicleList;
    // Indices drawn from vehicleList; the last is the answer.
    std::vector<int> usedIndices;
    std::vector<std::string> backgroundFiles;
    // Index in vehicleList of the answer (the last candidate drawn).
    int answerIndex = 0;
    // rand() mod 4 at initialisation: 0 air, 1 and 2 land, 3 sea.
    int category = 0;
    // Correct drops; the round is won when it becomes 1.
    int win = 0;
    int backgroundIndex = 0;
    // The drag listener made for the last candidate.
    engine::RefPtr<engine::EventListenerTouchOneByOne> dragListener_;
    // The answer's spoken stem and the position of its first "_" (-1 if none).
    std::string spokenStem_;
    int underscore_ = -1;
    // AudioManager::floderSound + "/%s.mp3".
    std::string voiceFormat_;
    // The burst of the correct drop, kept alive by the scene.
    engine::RefPtr<engine::ParticleSystem> emitter_;
    // The answer's name label; owned by the node tree.
    engine::AnimatedLabel* label_ = nullptr;
};
