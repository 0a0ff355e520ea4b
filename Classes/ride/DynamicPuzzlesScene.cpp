/*
 * Runs one round of a ride: it draws distinct vehicles, builds a carrier, a piece and a label for
 * each, lets the pieces be dragged onto their carriers, and ends with a screen offering next and
 * play again. Subclasses supply the table and hook into the steps of createVehicle. A piece and
 * its carrier share the round index as tag, while labels are found by the vehicle key as node
 * name. matchedCount_ drives the progress: four matches bring the remaining pieces into the panel,
 * and as many as there are carriers end the round. heldPiece_ allows one drag at a time, and both
 * a release and a match lead back to setPosByAction.
 */
#include "ride/DynamicPuzzlesScene.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/GameUtils.h"
#include "app/InterstitialRhythm.h"
#include "app/LanguageManager.h"
#include "app/RoundRandom.h"
#include "app/SceneSwitcher.h"
#include "app/Settings.h"

#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/AnimatedLabel.h"
#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "spine/SkeletonAnimation.h"

#include <algorithm>
#include <random>
#include <utility>

using engine::Actions;
using engine::Vec2;

namespace {

// Z orders shared by every ride scene.
constexpr int kCarrierZ = 1;
constexpr int kPictureZ = 1;
constexpr int kDarkCopyZ = -1;
constexpr int kLabelZ = 0;
constexpr int kLabelBackZ = -1;
constexpr int kDraggedZ = 100;
constexpr int kMatchedPieceZ = 3;
constexpr int kSparkleZ = 500;
// A global z above 0 draws the sparkle after all nodes that keep the default, whatever the z of
// the carrier it hangs on.
constexpr float kSparkleGlobalZ = 100;
constexpr int kMenuZ = 100;
constexpr int kMascotZ = 101;
// The veil dims what lies below z 20; the end controls at 23 and 24, the menu and the end figure
// stay bright above it. The effects share its z but are added after it, so they show in front.
constexpr int kVeilZ = 20;
constexpr int kEffectZ = 20;
constexpr int kFigureZ = 101;
constexpr int kNextZ = 24;
constexpr int kPlayAgainZ = 23;
// The end controls' touch listeners have this fixed priority: below zero, so a touch is offered
// to them before any node's listener. Wherever an end control is drawn it takes the touch, also
// where a speed button's transparent touch area lies above it in the menu; elsewhere they let
// it go on to the speed buttons and the rest. Next, registered first, is asked before play-again.
constexpr int kEndControlPriority = -1;

constexpr const char* kCarrierPicture = "Home/white2.png";
constexpr const char* kPanelPicture = "SpecialMode/BG/Item/choose_bg.png";
constexpr const char* kPanelName = "choose_bg";
constexpr const char* kLabelBack = "Home/white.png";
// Node name of a piece's dark copy.
constexpr const char* kDarkCopyName = "dark";
constexpr const char* kSparkleFile = "Praticle/rightPar.plist";
constexpr const char* kHomeNormal = "Home/home.png";
constexpr const char* kHomePressed = "Home/home2.png";
constexpr const char* kFastPicture = "SpecialMode/BG/Item/fast_bt.png";
constexpr const char* kSlowPicture = "SpecialMode/BG/Item/slow_bt.png";
constexpr const char* kMascotJson = "Home/manchoi/rabbit.json";
constexpr const char* kMascotAtlas = "Home/manchoi/rabbit.atlas";
constexpr const char* kFigureJson = "Home/manchoi/end_game_anim.json";
constexpr const char* kFigureAtlas = "Home/manchoi/end_game_anim.atlas";
constexpr const char* kFlowerFile = "Praticle/pHoa.plist";
constexpr const char* kGlitterFile = "Praticle/lunglinhsau.plist";
constexpr const char* kNextFrame = "next.png";
constexpr const char* kPlayAgainFrame = "playAgain2.png";
constexpr const char* kVeilPicture = "Home/white.png";

constexpr const char* kMatchSound1 = "Music/magic1.mp3";
constexpr const char* kMatchSound2 = "Music/magic6.mp3";
constexpr const char* kWinSound = "Music/Yay.mp3";

constexpr const char* kSlow = "SLOW";
constexpr const char* kFast = "FAST";

// The four slots of the waiting panel.
constexpr size_t kSlotCount = 4;
// Piece scales: waiting, held.
constexpr float kPieceScale = 0.6f;
constexpr float kHeldScale = 1.0f;
// Seconds of the label fades.
constexpr float kLabelFadeIn = 0.1f;
constexpr float kLabelFadeOut = 0.2f;
// Seconds of the fade to the home screen and to a replayed scene.
constexpr float kHomeFade = 0.8f;
constexpr float kPlayAgainFade = 0.4f;
// Three steps of 0.2 seconds. The node keeps the scale `last`, so callers pass its resting scale:
// 1.0 for a carrier, 0.6 for a waiting piece.
engine::Action* pulse(float first, float second, float last)
{
    return Actions::sequence(Actions::scaleTo(0.2f, first), Actions::scaleTo(0.2f, second),
                             Actions::scaleTo(0.2f, last));
}

void playLooping(skeleton::SkeletonAnimation* mascot, const char* animation)
{
    if (mascot) mascot->setAnimation(0, animation, true);
}

void bounce(engine::Node* node)
{
    if (node) node->runAction(Actions::sequence(Actions::scaleTo(0.1f, 1.3f), Actions::scaleTo(0.1f, 1.0f)));
}

} // namespace

// The scene owns a copy of the table, so nothing it does can alter the static one its class hands
// in.
DynamicPuzzlesScene::DynamicPuzzlesScene(RideSceneData data) : data_(std::move(data)) {}

DynamicPuzzlesScene::~DynamicPuzzlesScene() = default;

// --- creation -------------------------------------------------------------------------------------

bool DynamicPuzzlesScene::init()
{
    if (!AdsScene::initWithColor(engine::Color4B::WHITE)) return false;
    // Checked before anything is built, because the later steps index the vehicle list and draw
    // from it without further tests.
    const std::string fault = data_.check();
    if (!fault.empty()) {
        engine::log("%s: bad scene table: %s", data_.sceneName.c_str(), fault.c_str());
        return false;
    }
    // Everything below lays itself out from w and h, so they are set first; in a constructor of a
    // subclass they are not yet known.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    w = visible.width;
    h = visible.height;
    RoundRandom::reseedFromClock();
    buildOpening();
    createMenuButton();
    createVehicle();
    applyStoredSpeed();
    scheduleUpdate();
    initDynamicPuzzle();
    return true;
}

void DynamicPuzzlesScene::initDynamicPuzzle()
{
    initAdsScene();
    if (gameManager_) gameManager_->showBanner(1);
}

// The order carries dependencies. A subclass may look up the panel in buildOverPanel, and may
// reach for the carrier of the same index in decoratePiece, so carriers come before pieces. The
// slots are measured from the finished pieces, placement needs the slots, and the listeners and
// sounds go through the finished lists.
void DynamicPuzzlesScene::createVehicle()
{
    buildScenery();
    buildPanel();
    buildOverPanel();
    drawRows();
    for (size_t i = 0; i < usedRows_.size(); ++i) {
        const size_t row = static_cast<size_t>(usedRows_[i]);
        buildCarrier(static_cast<int>(i), row);
        buildPiece(static_cast<int>(i), row);
        buildLabel(row);
    }
    computeSlots();
    setPosByAction();
    touchEvent();
    preloadSounds();
}

void DynamicPuzzlesScene::buildPanel()
{
    engine::Sprite* panel = engine::Sprite::create(kPanelPicture);
    if (!panel) return;
    const engine::Size& size = panel->getContentSize();
    // The position uses the unscaled size, but scaling works from the centre. A picture 100 high
    // sits at h - 50 and, three times as tall, reaches from h - 200 to h + 100, so part of it lies
    // above the screen.
    panel->setPosition(size.width / 2, h - size.height / 2);
    panel->setScale(data_.panelScaleX, 3);
    addChild(panel, data_.panelZ, kPanelName);
}

// Draws again while the row is already taken: with 3 and 9 in the list, another 9 is thrown away.
// This ends only if the table has at least vehiclesPerRound rows.
void DynamicPuzzlesScene::drawRows()
{
    const int listSize = static_cast<int>(data_.vehicles.size());
    for (int i = 0; i < data_.vehiclesPerRound; ++i) {
        int row = RoundRandom::below(listSize);
        while (GameUtils::contains(usedRows_, row)) row = RoundRandom::below(listSize);
        usedRows_.push_back(row);
    }
}

void DynamicPuzzlesScene::buildCarrier(int index, size_t row)
{
    const std::string& key = data_.vehicles[row].key;
    engine::Sprite* carrier = engine::Sprite::create(kCarrierPicture);
    if (!carrier) return;
    // The round index, which buildPiece also gives to the piece; tryMatch compares the two.
    carrier->setTag(index);
    addChild(carrier, kCarrierZ, key);
    if (engine::Sprite* picture = createPicture(row)) {
        picture->setPosition(pictureOffset_);
        carrier->addChild(picture, kPictureZ, 0);
    }
    decorateCarrier(carrier, index, row);
    // Set after decorateCarrier, and passed on to the children, so the picture and its overlay
    // together form a black silhouette. match() turns the carrier white, which lets their own
    // colours through.
    carrier->setColor(engine::Color3B::BLACK);
    carrier->setCascadeColorEnabled(true);
    carrier->setCascadeOpacityEnabled(true);
    carriers_.push_back(carrier);
}

void DynamicPuzzlesScene::buildPiece(int index, size_t row)
{
    const std::string& key = data_.vehicles[row].key;
    engine::Sprite* piece = createPieceSprite(row);
    if (!piece) return;
    piece->setTag(index);
    piece->setScale(kPieceScale);
    addChild(piece, data_.pieceZ, key);
    // Out of sight to the left. The first pieces jump in from there by placement, and the others
    // stay until round two.
    piece->setPosition(-w, 0);

    const engine::Size& size = piece->getContentSize();
    // A translucent black copy, drawn behind the piece and 10 points lower, serves as its shadow.
    // The offset is in the piece's own space, so it looks like 6 points at the waiting scale of
    // 0.6.
    if (engine::Sprite* dark = engine::Sprite::createWithSpriteFrame(piece->getSpriteFrame())) {
        dark->setRotation(piece->getRotation());
        dark->setContentSize(size);
        dark->setAnchorPoint(Vec2(0.5f, 0.5f));
        dark->setColor(engine::Color3B::BLACK);
        dark->setOpacity(150);
        dark->setPosition(size.width / 2, size.height / 2 - 10);
        piece->addChild(dark, kDarkCopyZ, kDarkCopyName);
    }
    // Called once the shadow hangs on the piece, so that mirrorPiece can find and flip it, and a
    // rotation set here turns both by the same angle.
    decoratePiece(piece, index, row);
    // The order of this list decides the rounds: the first four pieces fill the panel at the
    // start, the later ones replace them.
    pieces_.push_back(piece);
    engine::log("_spVehicle_Off %lu", static_cast<unsigned long>(pieces_.size()));
}

engine::Sprite* DynamicPuzzlesScene::createPicture(size_t row) const
{
    return engine::Sprite::create(GameUtils::fill(data_.pictureFormat.c_str(), data_.vehicles[row].pictureStem()));
}

void DynamicPuzzlesScene::mirrorPiece(engine::Sprite* piece)
{
    if (!piece) return;
    piece->setFlippedX(true);
    // The shadow is a sprite of its own and has to be flipped as well, or it would face the other
    // way.
    if (auto* dark = piece->getChildByName<engine::Sprite*>(kDarkCopyName)) dark->setFlippedX(true);
}

engine::Sprite* DynamicPuzzlesScene::createPieceSprite(size_t row) const
{
    // Looks up a frame by its name, so the sheet that holds it must have been loaded before the
    // pieces are built.
    return engine::Sprite::createWithSpriteFrameName(GameUtils::fill("%s.png", data_.vehicles[row].pieceKey()));
}

void DynamicPuzzlesScene::buildLabel(size_t row)
{
    const std::string& key = data_.vehicles[row].key;
    // With a labelKey every label of the scene shows the same text. The node name stays the
    // vehicle's key, since showNameVehicle searches by it.
    const std::string& textKey = data_.labelKey.empty() ? key : data_.labelKey;
    engine::AnimatedLabel* label = engine::AnimatedLabel::createWithBMFont(
        GameUtils::fill("fonts/NewFontEasy/%s.fnt", LanguageManager::fontEasy),
        LanguageManager::getInstance()->getStringForKey(textKey), engine::TextHAlignment::CENTER, 1000);
    if (!label) return;
    labels_.push_back(label);
    label->setScale(0.5f);
    label->setName(key);
    label->setOpacity(0);
    const engine::Size& size = label->getContentSize();
    // The same x as the middle between the two speed buttons, (w + 205) / 2: 602.5 for a width of
    // 1000.
    label->setPosition(w / 2 + 102.5f, h - size.height / 3);
    addChild(label, kLabelZ, key);
    // Lets the dark backing fade in and out together with the text.
    label->setCascadeOpacityEnabled(true);
    label->setCascadeColorEnabled(true);
    if (engine::Sprite* back = engine::Sprite::create(kLabelBack)) {
        back->setColor(engine::Color3B::BLACK);
        back->setOpacity(100);
        const engine::Size& backSize = back->getContentSize();
        // Guards the division. Behind a label of 400 x 100 a backing picture of 8 x 8 is stretched
        // by 65 and 15, to 520 x 120.
        if (backSize.width > 0 && backSize.height > 0)
            back->setScale(1.3f * size.width / backSize.width, 1.2f * size.height / backSize.height);
        back->setPosition(size.width / 2, size.height / 2 - 15);
        label->addChild(back, kLabelBackZ);
    }
}

// Makes one column of up to four places, each measured from the piece of the same index. On a
// screen of 1024 x 768 (shape 0.75) pieces of 300 x 200 give x 90 and y 678, 518, 358 and 198.
void DynamicPuzzlesScene::computeSlots()
{
    const float shape = h / w;
    for (size_t k = 0; k < kSlotCount && k < pieces_.size(); ++k) {
        const engine::Size& size = pieces_[k]->getContentSize();
        const float slot = static_cast<float>(k);
        if (shape > 0.7)
            slots_.emplace_back(0.3f * size.width, (h - 90) - 0.8f * size.height * slot);
        else
            slots_.emplace_back(0.3f * size.width, (h - 60) - 0.6f * size.height * slot);
    }
    std::mt19937 generator(engine::Random::deviceSeed());
    // Piece k takes slots_[k], so shuffling the places varies the order in the panel. A piece may
    // therefore get a place measured from another one, and pieces of round two reuse the same
    // places.
    std::shuffle(slots_.begin(), slots_.end(), generator);
}

void DynamicPuzzlesScene::preloadSounds()
{
    // Only the vehicles drawn for this round are handled; a carrier's node name is its key, from
    // which both paths are made.
    for (const engine::Sprite* carrier : carriers_) {
        preloadAndList(spokenNamePath(carrier->getName()));
        preloadAndList(engineSoundPath(carrier->getName()));
    }
    for (const std::string& path : AudioManager::_ListSound) engine::log("LOADING: %s", path.c_str());
}

void DynamicPuzzlesScene::applyStoredSpeed()
{
    // Any other stored value, such as none before the first choice, leaves the time scale as it
    // is.
    const std::string speed = Settings::store()->getStringForKey(SettingKeys::kSpeed);
    if (speed == kSlow) setTimeScale(kSlowScale);
    if (speed == kFast) setTimeScale(kFastScale);
}

void DynamicPuzzlesScene::setTimeScale(float scale)
{
    // The director's scheduler is shared by the whole game, so the scale also applies to every
    // action and outlasts this scene unless it is set again. controlEndGame puts it back to 1.
    engine::Director::getInstance()->getScheduler()->setTimeScale(scale);
}

// --- input ----------------------------------------------------------------------------------------

void DynamicPuzzlesScene::touchEvent()
{
    // These two serve as patterns: a listener can be registered only once, so each piece and each
    // carrier gets a clone of its own.
    pieceListener_ = engine::EventListenerTouchOneByOne::create();
    carrierListener_ = engine::EventListenerTouchOneByOne::create();
    if (!pieceListener_ || !carrierListener_) return;
    pieceListener_->setSwallowTouches(true);
    pieceListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onPieceTouchBegan(touch, event);
    };
    pieceListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onPieceTouchMoved(touch, event);
    };
    // A cancelled touch lets go of the piece like a release.
    pieceListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onPieceTouchEnded(touch, event);
    };
    // Copies the function, so this has to follow the assignment of onTouchEnded.
    pieceListener_->onTouchCancelled = pieceListener_->onTouchEnded;
    carrierListener_->setSwallowTouches(true);
    carrierListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onCarrierTouchBegan(touch, event);
    };
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // Priority by scene graph offers a touch to the node drawn on top first, and swallowing keeps
    // it from those beneath. Where two pieces overlap, only the upper one is picked up.
    for (engine::Sprite* piece : pieces_)
        dispatcher->addEventListenerWithSceneGraphPriority(pieceListener_->clone(), piece);
    for (engine::Sprite* carrier : carriers_)
        dispatcher->addEventListenerWithSceneGraphPriority(carrierListener_->clone(), carrier);
}

bool DynamicPuzzlesScene::onPieceTouchBegan(engine::Touch* touch, engine::Event* event)
{
    auto* piece = dynamic_cast<engine::Sprite*>(event->getCurrentTarget());
    // A second finger cannot pick up another piece while one is held.
    if (heldPiece_ || !piece || !touchInside(piece, touch)) return false;
    heldPiece_ = piece;
    // A jump or pulse still running would pull the piece away from the finger. If this cuts off
    // the first jump, the piece does not count as landed, and the next placement repeats the jump
    // for all.
    piece->stopAllActionsByTag(kPlacementTag);
    piece->setScale(kHeldScale);
    playSoundVehicle(piece);
    showNameVehicle(piece);
    // Enabled again by setPosByAction, which runs after a release as well as after a match.
    if (homeButton_) homeButton_->setEnabled(false);
    return true;
}

void DynamicPuzzlesScene::onPieceTouchMoved(engine::Touch* touch, engine::Event* event)
{
    engine::Node* target = event->getCurrentTarget();
    // After a match heldPiece_ is null while the finger is still down; the rest of that touch ends
    // here.
    if (!heldPiece_ || target != heldPiece_) return;
    engine::Sprite* piece = heldPiece_;
    // Moving by the touch's delta keeps the point where the piece was gripped under the finger.
    piece->setPosition(piece->getPosition() + touch->getDelta());
    piece->setLocalZOrder(kDraggedZ);
    // No match is tried while the piece is over the panel, even if a carrier is passing beneath
    // the finger.
    if (pieceOverPanel(piece, getChildByName(kPanelName))) {
        engine::log("DE`BG");
        return;
    }
    tryMatch(piece, convertToNodeSpace(touch->getLocation()));
}

// Tests a box that starts at the piece's lower left corner and is stretched by half to the right
// and upwards only: 80 x 60 becomes 120 x 90. The corner goes through world space because the two
// nodes may have different parents. Without a panel the answer is false, which leaves matching
// possible everywhere.
bool DynamicPuzzlesScene::pieceOverPanel(const engine::Node* piece, const engine::Node* panel) const
{
    if (!panel || !piece->getParent() || !panel->getParent()) return false;
    const engine::Rect box = piece->getBoundingBox();
    const Vec2 world = piece->getParent()->convertToWorldSpace(box.origin);
    const Vec2 origin = panel->getParent()->convertToNodeSpace(world);
    const engine::Rect reach(origin, engine::Size(1.5f * box.size.width, 1.5f * box.size.height));
    return reach.intersectsRect(panel->getBoundingBox());
}

// A match needs three things: the finger inside the carrier's box, the two boxes overlapping, and
// equal tags. A carrier that fails does not end the search, so the right one is still found where
// two carriers overlap.
bool DynamicPuzzlesScene::tryMatch(engine::Sprite* piece, const Vec2& touchAt)
{
    for (engine::Sprite* carrier : carriers_) {
        const engine::Rect box = carrier->getBoundingBox();
        if (!box.containsPoint(touchAt)) {
            engine::log("Not Touch in Shape_Off");
            continue;
        }
        if (box.intersectsRect(piece->getBoundingBox()) && piece->getTag() == carrier->getTag()) {
            match(piece, carrier);
            return true;
        }
        engine::log("Not collision");
    }
    return false;
}

void DynamicPuzzlesScene::match(engine::Sprite* piece, engine::Sprite* carrier)
{
    ++matchedCount_;
    // Cleared before anything else reacts, so the moves and the release that follow from this
    // touch are ignored.
    heldPiece_ = nullptr;
    piece->setLocalZOrder(kMatchedPieceZ);
    fadeOutLabels();
    playEffectVehicle(piece);
    playEffect(kMatchSound1);
    playEffect(kMatchSound2);
    // The piece is hidden, not removed: pieces_ keeps its entry, and the positions in that list
    // decide which slot belongs to whom. Pausing its listeners keeps the invisible piece from
    // being picked up again.
    piece->setVisible(false);
    getEventDispatcher()->pauseEventListenersForTarget(piece);
    piece->stopAllActions();
    replaceSparkle(carrier);
    piece->setTag(kMatchedTag);
    carrier->setColor(engine::Color3B::WHITE);
    engine::log("win : %d", matchedCount_);
    // Called after the count has gone up, as it compares that count with the number of carriers.
    // setPosByAction comes last because it reads the count too and may switch to round two.
    winGame();
    setPosByAction();
}

void DynamicPuzzlesScene::replaceSparkle(engine::Sprite* carrier)
{
    // There is one sparkle at a time; a new match takes it off the previous carrier. As a child of
    // the carrier it rides along, centred in the carrier's own coordinates. If the file cannot be
    // loaded, the sparkle is simply left out.
    if (sparkle_) sparkle_->removeFromParent();
    sparkle_ = engine::ParticleSystem::create(kSparkleFile);
    if (!sparkle_) return;
    sparkle_->setStartColor(engine::Color4F(1, 1, 0, 1));
    const engine::Size& size = carrier->getContentSize();
    sparkle_->setPosition(size.width / 2, size.height / 2);
    sparkle_->setGlobalZOrder(kSparkleGlobalZ);
    carrier->addChild(sparkle_.get(), kSparkleZ);
}

void DynamicPuzzlesScene::onPieceTouchEnded(engine::Touch*, engine::Event* event)
{
    if (!heldPiece_ || event->getCurrentTarget() != heldPiece_) return;
    // Released without a match: the piece shrinks to its waiting scale, drops back to its usual z,
    // and setPosByAction returns it to its slot.
    engine::Sprite* piece = std::exchange(heldPiece_, nullptr);
    piece->setScale(kPieceScale);
    piece->setLocalZOrder(data_.pieceZ);
    fadeOutLabels();
    setPosByAction();
}

bool DynamicPuzzlesScene::onCarrierTouchBegan(engine::Touch* touch, engine::Event* event)
{
    engine::Node* carrier = event->getCurrentTarget();
    if (!touchInside(carrier, touch)) return false;
    // Carriers answer a tap whether matched or not, with a pulse that ends at their normal scale
    // and with their engine sound.
    carrier->runAction(pulse(0.95f, 1.05f, 1.0f));
    playEffectVehicle(carrier);
    return true;
}

// --- placement ------------------------------------------------------------------------------------

void DynamicPuzzlesScene::setPosByAction()
{
    if (homeButton_) homeButton_->setEnabled(true);
    // With three matches only round one is placed. The fourth match still passes through here
    // once, then clears roundOne_ and brings in the later pieces; from then on only round two is
    // placed.
    if (roundOne_) placeRoundOne();
    if (matchedCount_ < static_cast<int>(kSlotCount)) return;
    roundOne_ = false;
    placeRoundTwo();
}

void DynamicPuzzlesScene::placeRoundOne()
{
    // Until all have landed, every call starts all jumps afresh, those of hidden matched pieces
    // included. The count therefore begins at 0 again and can still reach the number of slots
    // after a jump was cut short.
    if (!firstPlacementDone_) landedCount_ = 0;
    const Vec2 start(-w / 2, h / 2);
    for (size_t k = 0; k < slots_.size() && k < pieces_.size(); ++k) {
        engine::Sprite* piece = pieces_[k];
        piece->stopAllActionsByTag(kPlacementTag);
        // After the first landing, a piece that was let go goes straight back to its slot without
        // a jump.
        if (firstPlacementDone_) {
            piece->setPosition(slots_[k]);
            continue;
        }
        // jumpBy moves relative to where the piece stands, so it must be at `start` first. Each
        // piece waits 0.1 seconds longer than the one before: the fourth lands after 0.3 + 0.7 +
        // 0.1 = 1.1 seconds.
        piece->setPosition(start);
        engine::Action* jump =
            Actions::sequence(Actions::delay(0.1f * static_cast<float>(k)),
                              Actions::easeElasticInOut(Actions::jumpBy(0.7f, slots_[k] - start, 100, 1), 0.9f),
                              Actions::delay(0.1f), Actions::call([this, k] { pieceLanded(k); }));
        // The tag lets a touch or a new placement stop just this action.
        jump->setTag(kPlacementTag);
        piece->runAction(jump);
    }
}

void DynamicPuzzlesScene::pieceLanded(size_t slot)
{
    // Sets the exact place, so no rounding from the eased jump remains.
    pieces_[slot]->setPosition(slots_[slot]);
    if (++landedCount_ >= static_cast<int>(slots_.size())) firstPlacementDone_ = true;
}

// Piece 4 + j takes slot j. With seven pieces, j runs from 0 to 2 and one slot stays empty.
void DynamicPuzzlesScene::placeRoundTwo()
{
    for (size_t j = 0; j < slots_.size() && kSlotCount + j < pieces_.size(); ++j) {
        engine::Sprite* piece = pieces_[kSlotCount + j];
        piece->stopAllActionsByTag(kPlacementTag);
        piece->setPosition(slots_[j]);
        // The pulse of 0.7 seconds is the entrance of these pieces. It is repeated on each call
        // until one of them has played to its end; afterwards pieces are only set in place.
        if (roundTwoPlacementDone_) continue;
        engine::Action* pulseIn = Actions::sequence(pulse(0.55f, 0.65f, 0.6f), Actions::delay(0.1f),
                                                    Actions::call([this] { roundTwoPlacementDone_ = true; }));
        pulseIn->setTag(kPlacementTag);
        piece->runAction(pulseIn);
    }
}

// --- sounds and labels ----------------------------------------------------------------------------

void DynamicPuzzlesScene::playSoundVehicle(engine::Node* sprite)
{
    for (const RideVehicle& vehicle : data_.vehicles) {
        if (vehicle.key != sprite->getName()) continue;
        // Both running sounds are stopped first, so the spoken name is heard alone. A node whose
        // name is not in the table plays nothing.
        stopVoiceIfHeld();
        stopEngineSoundIfHeld();
        startVoice(spokenNamePath(vehicle.key));
    }
}

void DynamicPuzzlesScene::playEffectVehicle(engine::Node* sprite)
{
    stopEngineSoundIfHeld();
    playEngineSound(engineSoundPath(sprite->getName()));
}

void DynamicPuzzlesScene::showNameVehicle(engine::Node* sprite)
{
    for (engine::AnimatedLabel* label : labels_)
        if (label->getName() == sprite->getName()) label->runAction(Actions::fadeIn(kLabelFadeIn));
}

void DynamicPuzzlesScene::fadeOutLabels()
{
    // Fades every label, which saves remembering the one on show; for the others nothing visible
    // changes.
    for (engine::AnimatedLabel* label : labels_) label->runAction(Actions::fadeOut(kLabelFadeOut));
}

// --- per frame ------------------------------------------------------------------------------------

void DynamicPuzzlesScene::update(float dt)
{
    AdsScene::update(dt);
    stepMotion(dt);
}

// --- end of round ---------------------------------------------------------------------------------

void DynamicPuzzlesScene::winGame()
{
    // Measured against the carriers that were really made, not against vehiclesPerRound, so one
    // whose sprite failed does not count.
    if (static_cast<int>(carriers_.size()) != matchedCount_) return;
    engine::log("WIN!");
    playEffect(kWinSound);
    // Run by the scene itself, so the wait ends with it if the player goes home. It still follows
    // the chosen speed, since the time scale is reset only in controlEndGame.
    runAction(Actions::sequence(Actions::delay(kEndDelay), Actions::call([this] { controlEndGame(); })));
}

// --- buttons --------------------------------------------------------------------------------------

void DynamicPuzzlesScene::createMenuButton()
{
    homeButton_ = engine::MenuItemImage::create(kHomeNormal, kHomePressed,
                                                [this](engine::Ref* sender) { imageHomeButton(sender); });
    engine::MenuItemImage* fast = engine::MenuItemImage::create(kFastPicture, kFastPicture,
                                                                [this](engine::Ref* sender) { imageFastBtn(sender); });
    engine::MenuItemImage* slow = engine::MenuItemImage::create(kSlowPicture, kSlowPicture,
                                                                [this](engine::Ref* sender) { imageSlowBtn(sender); });
    if (!homeButton_ || !fast || !slow) {
        engine::log("%s: the buttons could not be made", data_.sceneName.c_str());
        // The items belong to no menu yet and will be freed, so the pointer is dropped; the code
        // that uses homeButton_ tests it for null.
        homeButton_ = nullptr;
        return;
    }
    // The two moves cancel out, so the button swings back to its place every 2.6 seconds.
    homeButton_->runAction(Actions::repeatForever(
        Actions::sequence(Actions::moveBy(1.3f, Vec2(5, 7)), Actions::moveBy(1.3f, Vec2(-5, -7)))));
    const engine::Size& size = homeButton_->getContentSize();
    // For a picture 180 wide the centre lies 50 from the edge, while half its scaled width is 54:
    // the button reaches 4 points past the screen's corner.
    homeButton_->setPosition(w - size.width / 3.6f, h - size.height / 3.6f);
    homeButton_->setScale(0.6f);
    homeButton_->setName("home");

    const float shape = h / w;
    // A screen of 960 x 640 has shape 0.667 and gets 180. With w 1000 the buttons stand at x 522.5
    // and 682.5.
    const float y = shape > 0.65 && shape < 0.69 ? 180 : 160;
    const Vec2 slowAt((w + 205) / 2 - 80, y);
    const Vec2 fastAt((w + 205) / 2 + 80, y);
    slow->setPosition(slowAt);
    fast->setPosition(fastAt);
    slow->setName("slow");
    fast->setName("fast");
    // Transparent but still touchable: the mascots at the same places are what the player sees,
    // and these items take the taps.
    slow->setOpacity(0);
    fast->setOpacity(0);
    if (engine::Menu* menu = engine::Menu::create(homeButton_, fast, slow)) {
        // A menu is placed at the middle of the screen by default, which would shift all the
        // positions set above.
        menu->setPosition(Vec2::ZERO);
        addChild(menu, kMenuZ);
    }
    buildMascots(slowAt, fastAt);
}

void DynamicPuzzlesScene::buildMascots(const Vec2& slowAt, const Vec2& fastAt)
{
    tortoise_ = skeleton::SkeletonAnimation::createWithJsonFile(kMascotJson, kMascotAtlas, 1);
    rabbit_ = skeleton::SkeletonAnimation::createWithJsonFile(kMascotJson, kMascotAtlas, 1);
    // The mascots come as a pair or not at all, so the speed buttons may find null pointers and
    // rely on bounce and playLooping to skip them.
    if (!tortoise_ || !rabbit_) {
        tortoise_ = rabbit_ = nullptr;
        return;
    }
    tortoise_->setSkin("T");
    tortoise_->setPosition(slowAt);
    addChild(tortoise_, kMascotZ, "tortoise");
    rabbit_->setSkin("R");
    rabbit_->setPosition(fastAt);
    addChild(rabbit_, kMascotZ, "rabbit");
    // The mascot of the stored speed runs and the other idles. With no stored choice no animation
    // is started here; the first tap on a speed button does that.
    const std::string speed = Settings::store()->getStringForKey(SettingKeys::kSpeed);
    if (speed == kSlow) {
        playLooping(tortoise_, "T");
        playLooping(rabbit_, "idle");
    }
    if (speed == kFast) {
        playLooping(tortoise_, "idle");
        playLooping(rabbit_, "R");
    }
}

void DynamicPuzzlesScene::imageFastBtn(engine::Ref*)
{
    engine::log("Fast");
    setTimeScale(kFastScale);
    bounce(rabbit_);
    playLooping(rabbit_, "R");
    playLooping(tortoise_, "idle");
    // Stored and flushed at once, so the next ride's applyStoredSpeed starts with this choice.
    // imageSlowBtn mirrors these steps.
    Settings::store()->setStringForKey(SettingKeys::kSpeed, kFast);
    Settings::store()->flush();
}

void DynamicPuzzlesScene::imageSlowBtn(engine::Ref*)
{
    engine::log("slow");
    setTimeScale(kSlowScale);
    bounce(tortoise_);
    playLooping(rabbit_, "idle");
    playLooping(tortoise_, "T");
    Settings::store()->setStringForKey(SettingKeys::kSpeed, kSlow);
    Settings::store()->flush();
}

// Also over a next that waits for its interstitial or the continuation after it.
void DynamicPuzzlesScene::imageHomeButton(engine::Ref*) { leaveForHome(kHomeFade); }

void DynamicPuzzlesScene::stopSoundsForHome()
{
    stopVoiceIfHeld();
    stopEngineSoundIfHeld();
}

// Frees only textures that nothing holds any more, so those of nodes still alive stay loaded.
void DynamicPuzzlesScene::leaveRound() { engine::TextureCache::getInstance()->removeUnusedTextures(); }

// --- end screen -----------------------------------------------------------------------------------

void DynamicPuzzlesScene::controlEndGame()
{
    // The end animations run at normal speed whatever the player had chosen.
    setTimeScale(1.0f);
    nextControl_ = engine::Sprite::createWithSpriteFrameName(kNextFrame);
    playAgainControl_ = engine::Sprite::createWithSpriteFrameName(kPlayAgainFrame);
    // Both controls or none: if one is missing, nothing else of the end screen is shown either.
    if (!nextControl_ || !playAgainControl_) {
        engine::log("%s: the end controls could not be made", data_.sceneName.c_str());
        nextControl_ = playAgainControl_ = nullptr;
        return;
    }

    nextControl_->setPosition(1.5f * w, h / 3);
    nextControl_->setScale(0.5f);
    nextControl_->setTag(kNextTag);
    nextControl_->runAction(
        Actions::repeatForever(Actions::sequence(Actions::scaleTo(1, 0.55f), Actions::scaleTo(1, 0.45f))));
    // Slides in from the right while the scale action keeps pulsing. With w 1000 it travels from
    // 1500 by -850 to 650, and play-again from -500 by 850 to 350, so both end 150 points from the
    // middle.
    nextControl_->runAction(Actions::easeElasticInOut(Actions::moveBy(3, Vec2(150 - w, 0)), 0.6f));
    addEndControl(nextControl_, "nextBtn", kNextZ);

    playAgainControl_->setPosition(-w / 2, h / 3);
    playAgainControl_->setScale(0.5f);
    playAgainControl_->runAction(Actions::repeatForever(Actions::rotateBy(3, 180)));
    playAgainControl_->runAction(Actions::easeElasticInOut(Actions::moveBy(3, Vec2(w - 150, 0)), 0.6f));
    playAgainControl_->setTag(kPlayAgainTag);
    addEndControl(playAgainControl_, "playAgain", kPlayAgainZ);

    for (engine::Node* mascot : {static_cast<engine::Node*>(tortoise_), static_cast<engine::Node*>(rabbit_)})
        if (mascot) mascot->runAction(Actions::fadeOut(0.5f));
    if (engine::Node* panel = getChildByName(kPanelName)) panel->runAction(Actions::fadeOut(0.3f));
    particleWin();
}

void DynamicPuzzlesScene::addEndControl(engine::Sprite* control, const char* name, int z)
{
    addChild(control, z, name);
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, control](engine::Touch* touch, engine::Event*) {
        return onEndControlTouchBegan(control, touch);
    };
    getEventDispatcher()->addEventListenerWithFixedPriority(listener, kEndControlPriority);
    // A listener with fixed priority is not tied to a node and does not go away with the control,
    // so it is remembered here for removal by hand.
    endListeners_.emplace_back(listener);
}

bool DynamicPuzzlesScene::onEndControlTouchBegan(engine::Node* control, engine::Touch* touch)
{
    if (!touchInside(control, touch)) return false;
    // The first of next and play again takes the way out; after home neither acts.
    if (!roundExit().beginStep(true)) return true;
    stopEngineSoundIfHeld();
    stopVoiceIfHeld();
    const int tag = control->getTag();
    // Removed before the scene is left, so no further touch reaches either control.
    removeEndControlListeners();
    // Play-again claims the exit right here. Next does so only in moveOn, because an interstitial
    // may come in between.
    if (tag == kPlayAgainTag && roundExit().leave()) imagePlayAgain(data_.sceneName);
    if (tag == kNextTag) imageNextButton();
    return true;
}

void DynamicPuzzlesScene::removeEndControlListeners()
{
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    for (const engine::RefPtr<engine::EventListenerTouchOneByOne>& listener : endListeners_)
        dispatcher->removeEventListener(listener.get());
    endListeners_.clear();
}

void DynamicPuzzlesScene::onExit()
{
    // The end controls' listeners belong to no node: they go with the scene.
    removeEndControlListeners();
    AdsScene::onExit();
}

void DynamicPuzzlesScene::particleWin()
{
    const engine::Size content = getContentSize();
    if (engine::Sprite* veil = engine::Sprite::create(kVeilPicture)) {
        veil->setColor(engine::Color3B::BLACK);
        veil->setOpacity(20);
        // The screen darkens from opacity 20 to 150 out of 255, so the landscape stays visible
        // behind the end screen.
        veil->runAction(Actions::fadeTo(0.3f, 150));
        veil->setPosition(w / 2, h / 2);
        const engine::Size& size = veil->getContentSize();
        if (size.width > 0 && size.height > 0) veil->setScale(w / size.width, h / size.height);
        addChild(veil, kVeilZ, "veil");
    }
    if (skeleton::SkeletonAnimation* figure =
            skeleton::SkeletonAnimation::createWithJsonFile(kFigureJson, kFigureAtlas, 1)) {
        figure->setSkin("default");
        // Queued on one track: the first animation plays once and the idle one then loops for as
        // long as the screen stands.
        figure->addAnimation(0, "end", false, 1);
        figure->addAnimation(0, "end_idle", true, 2);
        figure->setPosition(w / 2, h / 2);
        addChild(figure, kFigureZ, "endFigure");
    }
    // Slots 0 to 2 are the flowers at a quarter, half and three quarters of the width, slot 3 is
    // the glitter. endEffects_ has to hold all four.
    const float xs[] = {0.25f, 0.5f, 0.75f};
    for (size_t i = 0; i < 3; ++i) {
        engine::ParticleSystem* flowers = engine::ParticleSystem::create(kFlowerFile);
        if (!flowers) continue;
        flowers->setStartSize(15);
        flowers->setEndSize(10);
        flowers->setDuration(2);
        flowers->setLife(2);
        flowers->setGravity(Vec2(0, -100));
        replaceEffect(i, flowers, Vec2(xs[i] * content.width, 0.5f * content.height));
    }
    if (engine::ParticleSystem* glitter = engine::ParticleSystem::create(kGlitterFile)) {
        glitter->setPosVar(Vec2(w - 100, h - 100));
        replaceEffect(3, glitter, Vec2(0.5f * content.width, 0.5f * content.height));
    }
}

void DynamicPuzzlesScene::replaceEffect(size_t slot, engine::ParticleSystem* effect, const Vec2& at)
{
    // An effect left from an earlier call is taken out first, so a slot never shows two. `effect`
    // must not be null; the callers check it.
    if (endEffects_[slot]) endEffects_[slot]->removeFromParent();
    endEffects_[slot] = effect;
    effect->setPosition(at);
    addChild(effect, kEffectZ);
}

// --- next and play again --------------------------------------------------------------------------

void DynamicPuzzlesScene::imageNextButton()
{
    // When this returns true the scene is not left from here, and the home button still works in
    // the meantime.
    if (InterstitialRhythm::advance(InterstitialRhythm::Rule::EVERY_EVEN)) return;
    moveOn();
}

void DynamicPuzzlesScene::moveOn()
{
    // The exit is granted through leave(), so if home was chosen first this does nothing.
    if (roundExit().leave()) AudioManager::getInstance()->goNextScene();
}

void DynamicPuzzlesScene::imagePlayAgain(const std::string& sceneName)
{
    engine::log("Click_PlayAgain");
    // A new scene is made by name, with its own draw of vehicles, instead of resetting this one.
    SceneSwitcher::replaceWith(SceneSwitcher::createScene(sceneName), SceneSwitcher::Transition::FADE, kPlayAgainFade);
    // Done after the new scene exists: pictures it shares with this one are in use again by then
    // and need not be loaded twice.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    restartHeldMusic(AudioManager::backgroundMusic2);
}
