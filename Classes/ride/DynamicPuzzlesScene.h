#pragma once

#include "app/RoundScene.h"
#include "ride/RideSceneData.h"

#include "engine/Create.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/ParticleSystem.h"
#include "engine/PhysicsWorld.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Vec2.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class AnimatedLabel;
class Event;
class MenuItemImage;
class Node;
class Ref;
class Sprite;
class Touch;
} // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

// The shared ride round of the six ride scenes. N vehicles are drawn from the scene's table;
// each becomes a carrier (a black silhouette crossing the landscape), a piece (the vehicle in
// colour, waiting on the top-left panel) and a hidden name label. The child drags pieces onto
// their moving carriers; four pieces wait at a time. 3 s after the last match the end screen
// shows next (through the ad rhythm to the next ride scene) and play-again. A scene subclass is
// its table plus the hooks below (backdrop, carrier motion, per-frame motion). The voice and
// engine sound, the way home and the one way out are the round floor's (RoundScene).
// Invariants: carriers_[i] and pieces_[i] belong to one vehicle (tag i, node name its key) until
// the piece is matched (tag 20); at most one piece is held at a time; matchedCount_ <= N. A new
// name or engine sound stops only what was started (an id that is none is never stopped).
class DynamicPuzzlesScene : public RoundScene {
public:
    // Tag of a matched piece (the end controls' tags are the floor's).
    static constexpr int kMatchedTag = 20;
    // Tag of the placement sequence of a piece (its opening jump or round-two pulse).
    static constexpr int kPlacementTag = 0x5107;
    // Global time scale of the stored speeds.
    static constexpr float kSlowScale = 0.6f;
    static constexpr float kFastScale = 1.3f;
    // Seconds from the last match to the end screen (scaled time).
    static constexpr float kEndDelay = 3;

    // A zero-gravity physics scene holding a new layer of class X; nullptr (logged) when the
    // layer cannot be made.
    template <class X> static engine::Scene* createRideScene();

    bool init() override;
    void update(float dt) override;
    void onExit() override;
    // The last step of the build: starts the ad services and asks for the banner.
    void initDynamicPuzzle();

    // --- the round --------------------------------------------------------------------------------
    // Builds the round: backdrop, panel, carriers with pieces and labels, slots, placement,
    // listeners and sound preloads.
    void createVehicle();
    void touchEvent();
    // Puts the waiting pieces on their slots (jumping in at the start, pulsing in round two) and
    // enables the home button.
    void setPosByAction();
    // After each match: starts the win once every carrier is matched.
    void winGame();
    // Speaks the name of the vehicle `sprite` stands for, after stopping the name and engine
    // sound that are playing.
    void playSoundVehicle(engine::Node* sprite);
    // Starts the engine sound of `sprite`'s vehicle, after stopping the one that is playing.
    void playEffectVehicle(engine::Node* sprite);
    void showNameVehicle(engine::Node* sprite);

    // --- buttons and end screen -------------------------------------------------------------------
    void createMenuButton();
    void controlEndGame();
    void particleWin();
    // The floor's way home (RoundScene::leaveForHome), fading in 0.8 s.
    void imageHomeButton(engine::Ref* sender);
    void imageFastBtn(engine::Ref* sender);
    void imageSlowBtn(engine::Ref* sender);
    // The ad rhythm of next: odd raised counter moves on at once, even waits for the ad.
    void imageNextButton();
    // Replaces the running scene with a fresh scene named `sceneName`.
    static void imagePlayAgain(const std::string& sceneName);

    // --- read by tests ----------------------------------------------------------------------------
    const RideSceneData& table() const { return data_; }
    const std::vector<engine::Sprite*>& getCarriers() const { return carriers_; }
    const std::vector<engine::Sprite*>& getPieces() const { return pieces_; }
    const std::vector<engine::AnimatedLabel*>& getLabels() const { return labels_; }
    const std::vector<int>& getUsedRows() const { return usedRows_; }
    const std::vector<engine::Vec2>& getSlots() const { return slots_; }
    int getMatchedCount() const { return matchedCount_; }
    bool isFirstPlacementDone() const { return firstPlacementDone_; }
    engine::MenuItemImage* getHomeButton() const { return homeButton_; }
    engine::ParticleSystem* getSparkle() const { return sparkle_.get(); }
    skeleton::SkeletonAnimation* getTortoise() const { return tortoise_; }
    skeleton::SkeletonAnimation* getRabbit() const { return rabbit_; }
    engine::PhysicsWorld* getPhysicsWorld() const { return physicsWorld_.get(); }

    ~DynamicPuzzlesScene() override;

protected:
    explicit DynamicPuzzlesScene(RideSceneData data);

    // --- hooks of the scene subclasses ------------------------------------------------------------
    // Scenery made before the buttons, right after the random seed (the aircraft ride's rainbow).
    virtual void buildOpening() {}
    // The backdrop and moving scenery, added before the waiting panel.
    virtual void buildScenery() {}
    // What the scene adds right after the waiting panel, before the carriers.
    virtual void buildOverPanel() {}
    // Carrier number `index` of table row `row`, with its picture: the scene places it, gives it
    // its motion, body and overlays. Called before it is tinted black.
    virtual void decorateCarrier(engine::Sprite* carrier, int index, size_t row) = 0;
    // The coloured sprite of row `row`'s piece: its sprite frame "<piece key>.png" unless the
    // scene takes a picture file.
    virtual engine::Sprite* createPieceSprite(size_t row) const;
    // Piece number `index` after it is built (mirroring, turns).
    virtual void decoratePiece(engine::Sprite* /*piece*/, int /*index*/, size_t /*row*/) {}
    // The scene's own motion step, once a frame after the ad step.
    virtual void stepMotion(float /*dt*/) {}
    // True while the dragged `piece` counts as over the waiting `panel` (no matching then).
    virtual bool pieceOverPanel(const engine::Node* piece, const engine::Node* panel) const;

    // Where the vehicle picture (and its overlays) sits inside a carrier, points.
    const engine::Vec2& pictureOffset() const { return pictureOffset_; }
    // The carrier's picture, a sprite made from the picture format filled with row `row`'s stem.
    engine::Sprite* createPicture(size_t row) const;
    // Mirrors `piece` and its dark copy horizontally.
    static void mirrorPiece(engine::Sprite* piece);

    // Visible size, points; read when the scene is built.
    float w = 0;
    float h = 0;

private:
    // --- creation ---------------------------------------------------------------------------------
    void buildPanel();
    void drawRows();
    void buildCarrier(int index, size_t row);
    void buildPiece(int index, size_t row);
    void buildLabel(size_t row);
    void computeSlots();
    void preloadSounds();
    void applyStoredSpeed();
    void buildMascots(const engine::Vec2& slowAt, const engine::Vec2& fastAt);

    // --- input ------------------------------------------------------------------------------------
    bool onPieceTouchBegan(engine::Touch* touch, engine::Event* event);
    void onPieceTouchMoved(engine::Touch* touch, engine::Event* event);
    void onPieceTouchEnded(engine::Touch* touch, engine::Event* event);
    bool onCarrierTouchBegan(engine::Touch* touch, engine::Event* event);
    bool onEndControlTouchBegan(engine::Node* control, engine::Touch* touch);
    // The match test of a dragged piece against every carrier; true on a match.
    bool tryMatch(engine::Sprite* piece, const engine::Vec2& touchAt);
    void match(engine::Sprite* piece, engine::Sprite* carrier);
    void replaceSparkle(engine::Sprite* carrier);

    // --- placement --------------------------------------------------------------------------------
    void placeRoundOne();
    void placeRoundTwo();
    void pieceLanded(size_t slot);

    // --- labels ----------------------------------------------------------------------------------
    void fadeOutLabels();

    // --- end screen -------------------------------------------------------------------------------
    void addEndControl(engine::Sprite* control, const char* name, int z);
    void removeEndControlListeners();
    // The move to the next ride scene, made once.
    void moveOn() override;
    // Home stops the voice and then the engine sound, each only when one was started.
    void stopSoundsForHome() override;
    // Home purges unused textures before the home screen is built.
    void leaveRound() override;
    void replaceEffect(size_t slot, engine::ParticleSystem* effect, const engine::Vec2& at);
    static void setTimeScale(float scale);

    // The scene's table, checked at init.
    RideSceneData data_;
    // The table rows drawn, in carrier order.
    std::vector<int> usedRows_;
    std::vector<engine::Sprite*> carriers_;
    std::vector<engine::Sprite*> pieces_;
    // The four slots of the waiting panel, shuffled.
    std::vector<engine::Vec2> slots_;
    // Where the vehicle picture sits inside its carrier, points.
    engine::Vec2 pictureOffset_{50, 70};
    engine::MenuItemImage* homeButton_ = nullptr;
    // The effect of the last match; held by the scene.
    engine::RefPtr<engine::ParticleSystem> sparkle_;
    // Three flower bursts and the glitter of the end screen; held by the scene.
    std::array<engine::RefPtr<engine::ParticleSystem>, 4> endEffects_;
    int matchedCount_ = 0;
    // Pieces 0 to 3 are the ones in play.
    bool roundOne_ = true;
    // All four opening jumps have landed.
    bool firstPlacementDone_ = false;
    // Opening jumps landed since the last restart of the jumps, 0..4.
    int landedCount_ = 0;
    bool roundTwoPlacementDone_ = false;
    std::vector<engine::AnimatedLabel*> labels_;
    skeleton::SkeletonAnimation* tortoise_ = nullptr;
    skeleton::SkeletonAnimation* rabbit_ = nullptr;
    // The piece under the finger; null while none is held.
    engine::Sprite* heldPiece_ = nullptr;
    // Templates of the listeners each piece and each carrier carry a copy of.
    engine::RefPtr<engine::EventListenerTouchOneByOne> pieceListener_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> carrierListener_;
    // The end controls' listeners (fixed priority, bound to no node) while they answer; removed
    // by the first touch on a control and when the scene exits.
    std::vector<engine::RefPtr<engine::EventListenerTouchOneByOne>> endListeners_;
    // The end controls while they answer; null before the end screen.
    engine::Sprite* nextControl_ = nullptr;
    engine::Sprite* playAgainControl_ = nullptr;
    // The physics world of the scene; stored by createRideScene after the layer is built.
    engine::RefPtr<engine::PhysicsWorld> physicsWorld_;
};

template <class X> engine::Scene* DynamicPuzzlesScene::createRideScene()
{
    engine::Scene* scene = engine::Scene::createWithPhysics();
    if (!scene) return nullptr;
    if (engine::PhysicsWorld* world = scene->getPhysicsWorld()) world->setGravity(engine::Vec2::ZERO);
    X* layer = engine::createWithInit<X>();
    if (!layer) return nullptr;
    layer->physicsWorld_ = scene->getPhysicsWorld();
    scene->addChild(layer);
    return scene;
}
