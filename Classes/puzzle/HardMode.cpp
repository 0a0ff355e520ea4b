/*
 * Runs one round of the hard puzzle: a vehicle's pieces slide from their places on the shadow to
 * slots, and the player drags them back. init takes the vehicle first, since the layout, label,
 * sounds and background all depend on its index. Loose pieces live in three parallel lists,
 * parts_, slots_ and targets_; a fit removes the same index from each, and the round is won when
 * they run empty. A release that does not fit sends the pieces back to their slots, with touches
 * paused through touchEnabled_. The rotate variant adds a random start angle per piece, and a
 * piece then fits only when turned upright. Next, play again and a pick from the list leave
 * through the shell's exit steps.
 */
#include "puzzle/HardMode.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/GameUtils.h"
#include "app/InterstitialRhythm.h"
#include "app/LanguageManager.h"
#include "app/RoundRandom.h"
#include "app/SceneSwitcher.h"
#include "app/Settings.h"
#include "puzzle/HardCatalogue.h"
#include "puzzle/HardVehicleList.h"
#include "puzzle/NameLabel.h"

#include "engine/Actions.h"
#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cstddef>

using engine::Actions;
using engine::Vec2;
using engine::ui::Widget;

namespace {

// Z orders of the scene's nodes.
constexpr int kMenuZ = 1;
// Pieces are children of the vehicle layout, so this and kReleasedZ rank them against their
// siblings there, not against the buttons added to the layer.
constexpr int kDraggedZ = 100;
constexpr int kReleasedZ = 20;
constexpr int kControlZ = 23;
constexpr int kRotateButtonZ = 100;
// Tags in a vehicle layout: the shadow 0, each of the n pieces 1 to n, and the slot of piece k at 10 + k.
constexpr int kShadowTag = 0;
constexpr int kSlotTagOffset = 10;

constexpr const char* kSheets[][2] = {{"HardMode/HARD2.plist", "HardMode/HARD2.pvr.ccz"},
                                      {"HardMode/HARD1.plist", "HardMode/HARD1.pvr.ccz"},
                                      {"HardMode/HARD3.plist", "HardMode/HARD3.pvr.ccz"}};
constexpr const char* kTargetPicture = "know.png";
constexpr const char* kNextFrame = "next.png";
constexpr const char* kPlayAgainFrame = "playAgain2.png";

constexpr const char* kFitSound = "Music/magic6.mp3";
constexpr const char* kFailSound = "Music/fail.mp3";
constexpr const char* kWinChime = "Music/magic1.mp3";
constexpr const char* kClickSound = "Music/click.mp3";
constexpr const char* kWingSound = "Music/sfx_wing.mp3";

// Names of the scene's nodes.
constexpr const char* kBackgroundName = "bg";
constexpr const char* kVehicleName = "nodeMain";
constexpr const char* kShadowName = "spriteBase";
constexpr const char* kLabelName = "lblNameAnimal";
constexpr const char* kVoiceTimer = "endImg";
constexpr const char* kEngineTimer = "soundCar";
constexpr const char* kControlsTimer = "endSound";

// Seconds.
constexpr float kGuideDelay = 4.0f;
// Shorter than the 0.5 s slide, so a piece can be caught again during the last 0.1 s of its way
// home.
constexpr float kTouchPause = 0.4f;
constexpr float kSlideSeconds = 0.5f;
// Degrees a part swings either side of upright as it slides home.
constexpr float kWiggleAngle = 30;
constexpr float kPickDelay = 0.2f;
constexpr float kRotateSelectDelay = 2.5f;
// Label layout.
constexpr int kLabelLineWidth = 820;
constexpr float kWideLabelWidth = 1002;
constexpr float kWideLabelScale = 0.7f;
// Screens taller than this ratio of height to width put the rotate buttons near the centre.
constexpr float kTallScreenRatio = 0.52f;

// The burst of a fit.
constexpr PuzzleRoundScene::DropBurst kBurst = {0.2f, 0.3f, 20, 400, true, 10};

// Needs index below the list's size. It keeps the order of the remaining items, which the parallel
// lists rely on to stay aligned.
template <class T> void eraseItem(std::vector<T>& list, size_t index)
{
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// The shell's defaults (a 0.3 s fade to the next round, 1 s home) with every even next asking for
// an ad and no click guard; next and home each empty the sound cache before they send their
// event.
PuzzleRoundScene::ModeExits hardExits()
{
    PuzzleRoundScene::ModeExits exits;
    exits.createScene = &HardMode::createScene;
    exits.rule = InterstitialRhythm::Rule::EVERY_EVEN;
    exits.guarded = false;
    exits.nextReport = {"CLICK_NEXT_HARD", "NextHard", "3", PuzzleRoundScene::CacheStep::CLEAR_BEFORE};
    exits.homeReport = {"CLICK_HOME_HARD", "homeHard", "3", PuzzleRoundScene::CacheStep::CLEAR_BEFORE};
    return exits;
}

} // namespace

HardMode::HardMode() : PuzzleRoundScene(hardExits()) {}

HardMode::~HardMode() = default;

// --- creation ---------------------------------------------------------------------------------

engine::Scene* HardMode::createScene() { return createRoundScene<HardMode>(kGravityY, "HardMode"); }

// The order of the steps matters. The listeners come before the nodes that attach clones of them,
// chooseVehicle before everything that reads ranCsb, and splitParts before the opening action that
// walks parts_.
bool HardMode::init()
{
    if (!AdsScene::initWithColor(engine::Color4B::WHITE)) return false;
    loadSheets();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    w = visible.width;
    h = visible.height;
    // Emptied before preloadSounds fills it for this round; the other way round, the preloaded
    // sounds would be dropped.
    AudioManager::getInstance()->clearCache();
    RoundRandom::reseedFromClock();
    // Despite the name, true is what lets setPosByAction and breakSleep run; both return at once
    // when it is false.
    AudioManager::disableSetPosByAction = true;

    // A template that is never registered itself: attach gives each node a clone, so the callbacks
    // must be set before the first attach.
    partListener_ = makeListener(true);
    if (partListener_) {
        partListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onPartTouchBegan(touch, event);
        };
        partListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
            onPartTouchMoved(touch, event);
        };
        partListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
            onPartTouchEnded(touch, event);
        };
        partListener_->onTouchCancelled = [this](engine::Touch*, engine::Event* event) { onPartTouchCancelled(event); };
    }
    // Has only a began callback, so the controls, the list and the background react to the press,
    // not the release.
    buttonListener_ = makeListener(true);
    if (buttonListener_) {
        buttonListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onButtonTouchBegan(touch, event);
        };
    }

    addHomeButton(
        1, [this](engine::Ref* sender) { imageHomeButton(sender); }, kMenuZ);
    chooseVehicle();
    buildBackground();
    buildVehicle();
    buildLabel();
    splitParts();
    if (AudioManager::activeRotateMode)
        actionBeginRotate();
    else
        actionBegin();
    buildTimers();
    scheduleUpdate();

    // Must be set before preloadSounds, which loads this path; the timer callbacks read it only
    // when they fire.
    voicePath_ = spokenNamePath(traficNames[static_cast<size_t>(ranCsb)]);

    chooseCar();
    initAdsScene();
    preloadSounds();
    emitter_ = addDropBurst(kBurst);
    return true;
}

void HardMode::loadSheets()
{
    // The flag is static and outlives the scene, so later rounds skip the loading. Code that drops
    // these frames from the cache must also clear the flag.
    if (AudioManager::loadResHard) return;
    for (const auto& sheet : kSheets)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet[0], sheet[1]);
    AudioManager::loadResHard = true;
}

// The result can be null, which init checks before setting callbacks and attach checks before
// cloning.
engine::RefPtr<engine::EventListenerTouchOneByOne> HardMode::makeListener(bool swallow) const
{
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener = engine::EventListenerTouchOneByOne::create();
    if (listener) listener->setSwallowTouches(swallow);
    return listener;
}

void HardMode::attach(engine::EventListenerTouchOneByOne* listener, engine::Node* node)
{
    if (!listener || !node) return;
    // Each node gets its own clone, so one configured listener can serve many nodes. Scene graph
    // priority offers a touch to the node drawn on top first.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener->clone(), node);
}

void HardMode::chooseVehicle()
{
    // The three lists share ranCsb as index, so they must all come from the catalogue in its own
    // order.
    traficShadows = HardCatalogue::pictureNames();
    trafics = HardCatalogue::layoutNames();
    traficNames = HardCatalogue::nameKeys();
    // Advances the shared order, so it must run once per scene; a second call would pass over a
    // vehicle.
    ranCsb = HardCatalogue::takeNextVehicle();
    const HardCatalogue::Category category = HardCatalogue::categoryOf(ranCsb);
    category_ = category;
    const std::string line = HardCatalogue::categoryLogLine(category);
    if (!line.empty()) engine::log("%s", line.c_str());
    engine::log("________________________________________ranCsb:   %d", ranCsb);
    engine::log(" _________________________________________trafics.size: %d", static_cast<int>(trafics.size()));
    engine::log("________________________________________trafics.at : %s",
                trafics[static_cast<size_t>(ranCsb)].c_str());
    engine::log(" ________________________________________AudioManager::_ranTrafic1.size: %d",
                static_cast<int>(AudioManager::_ranTrafic1.size()));
}

void HardMode::buildBackground()
{
    const std::string& picture = HardCatalogue::backgroundPictures()[static_cast<size_t>(category_)];
    engine::Sprite* background = engine::Sprite::create(picture);
    if (!background) return;
    background->setPosition(w / 2, h / 2);
    background->setAnchorPoint(Vec2(0.5f, 0.5f));
    const engine::Size& size = background->getContentSize();
    // Width and height scale separately, so the picture fills the screen without keeping its
    // proportions: 1000 by 500 on a 1200 by 750 screen gives 1.2 and 1.5. The test avoids dividing
    // by zero.
    if (size.width > 0 && size.height > 0) background->setScale(w / size.width, h / size.height);
    background->setTag(kBackgroundTag);
    background->setName(kBackgroundName);
    addChild(background);
    attach(buttonListener_.get(), background);
    // By 4 s the opening is over: it takes 3.3 s in the plain variant and 3.61 s with rotation.
    // guideStep then switches touches on.
    background->runAction(Actions::sequence(Actions::delay(kGuideDelay), Actions::call([this] { guideStep(); })));
}

void HardMode::buildVehicle()
{
    vehicleRoot_ =
        engine::LayoutReader::load(GameUtils::fill("res/Vehicle/%s.csb", trafics[static_cast<size_t>(ranCsb)]));
    // Without a layout the lists stay empty. The methods that use the root check for null, and
    // isWin does not count such a round as won.
    if (!vehicleRoot_) return;
    vehicleRoot_->setPosition(w / 2, h / 2);
    vehicleRoot_->setAnchorPoint(Vec2(0.5f, 0.5f));
    vehicleRoot_->setName(kVehicleName);
    addChild(vehicleRoot_);
}

void HardMode::buildLabel()
{
    const std::string font = GameUtils::fill("fonts/NewFontColor/%s.fnt", LanguageManager::fontColor);
    const std::string text = LanguageManager::getInstance()->getStringForKey(traficNames[static_cast<size_t>(ranCsb)]);
    label_ = NameLabel::create(font, text, engine::TextHAlignment::CENTER, kLabelLineWidth);
    if (!label_) return;
    // Text 1100 wide is shown at 0.7, so 770 wide. The scale is kept in a field because
    // animateLabel has to pulse around it and end on it.
    lblScale = label_->getContentSize().width > kWideLabelWidth ? kWideLabelScale : 1;
    float homeY = h;
    if (engine::Node* menu = getChildByName("menu"); menu && !menu->getChildren().empty())
        homeY = menu->getChildren().front()->getPositionY();
    label_->setPosition(w / 2, homeY - 20);
    label_->setScale(lblScale);
    label_->setTag(kLabelTag);
    // Hidden until stepRound finds the round won, so the name does not show while the puzzle is
    // open.
    label_->setVisible(false);
    label_->animateColor();
    label_->setName(kLabelName);
    addChild(label_);
}

// Pairs each piece with its slot and with a hidden marker of its home position, then stores the
// three under one index.
void HardMode::splitParts()
{
    const std::string& layout = trafics[static_cast<size_t>(ranCsb)];
    if (!vehicleRoot_) return;
    const size_t children = vehicleRoot_->getChildrenCount();
    // The count is the shadow plus a piece and a slot each: 11 is 1 + 2 * 5, 13 is 1 + 2 * 6. Any
    // other count is treated as four pieces.
    const int n = children == 11 ? 5 : children == 13 ? 6 : 4;
    shadow_ = dynamic_cast<engine::Sprite*>(vehicleRoot_->getChildByTag(kShadowTag));
    if (shadow_) {
        shadow_->setVisible(true);
        shadow_->setName(kShadowName);
        const char* folder =
            AudioManager::choosedHardest ? "Loading/HardestShadow/%s.png" : "Loading/HardShadow/%s.png";
        shadow_->setTexture(GameUtils::fill(folder, traficShadows[static_cast<size_t>(ranCsb)]));
    } else {
        engine::log("HardMode: %s has no shadow", layout.c_str());
    }
    for (int k = 1; k <= n; ++k) {
        auto* part = dynamic_cast<engine::Sprite*>(vehicleRoot_->getChildByTag(k));
        engine::Node* slot = vehicleRoot_->getChildByTag(k + kSlotTagOffset);
        engine::Sprite* target = engine::Sprite::create(kTargetPicture);
        // An incomplete piece is left out of all three lists, never just one, so the remaining
        // indexes still match.
        if (!part || !slot || !target) {
            engine::log("HardMode: %s has no piece tagged %d with its slot", layout.c_str(), k);
            continue;
        }
        part->setAnchorPoint(Vec2(0.5f, 0.5f));
        attach(partListener_.get(), part);
        // Taken before the opening action moves the piece, so the marker keeps the home position.
        // The numbers are those of the vehicle root although the marker is a child of the layer,
        // so drawing at this spot needs a conversion first.
        target->setPosition(part->getPosition());
        target->setVisible(false);
        addChild(target);
        slot->setVisible(false);
        parts_.push_back(part);
        slots_.push_back(slot);
        targets_.push_back(target);
    }
    // parts_ shrinks as pieces are placed; this copy keeps the first order, which startAngleOf
    // needs.
    allParts_ = parts_;
}

void HardMode::actionBegin()
{
    // The move by zero only holds the piece in place for 2 s, so the player sees the whole
    // vehicle. The pieces then travel to their slots at the same moment.
    for (size_t i = 0; i < parts_.size(); ++i) {
        parts_[i]->runAction(Actions::sequence(Actions::easeElasticIn(Actions::moveBy(2, Vec2::ZERO), 0.3f),
                                               Actions::delay(0.5f), Actions::moveTo(0.3f, slots_[i]->getPosition()),
                                               Actions::delay(0.5f)));
    }
}

void HardMode::buildTimers()
{
    const engine::Rect box = getBoundingBox();
    const Vec2 centre(box.getMidX(), box.getMidY());
    addEndTimer(kVoiceTimer, centre, kVoiceTimerSpeed, [this] { onVoiceTimer(); });
    addEndTimer(kEngineTimer, centre, kEngineTimerSpeed, [this] {
        playEngineSound(vehicleEngineSound());
        engine::log("soundCar: %s", traficNames[static_cast<size_t>(ranCsb)].c_str());
        engine::log("soundCar id: %d", engineSoundId());
    });
    addEndTimer(kControlsTimer, centre, kControlsTimerSpeed, [this] {
        endWonRound();
        lastSound();
    });
}

// Runs late in init because both paths must be known and the sound cache already emptied.
void HardMode::preloadSounds()
{
    AudioManager::getInstance()->loadSound(vehicleEngineSound());
    preloadAndList(voicePath_);
}

void HardMode::guideStep()
{
    // Comes before the early returns, because each round needs touches back on, not just the one
    // that shows the guide.
    touchEnabled_ = true;
    engine::UserDefault* settings = Settings::store();
    if (settings->getBoolForKey(SettingKeys::kHardGuide, false)) return;
    // Stored before the hand is drawn, so later rounds return above and the hint is not repeated.
    settings->setBoolForKey(SettingKeys::kHardGuide, true);
    // The hand needs the third part; a layout with fewer parts shows none.
    if (parts_.size() < 3 || !vehicleRoot_) return;
    // Piece and marker both hold vehicle root numbers; going through world space gives the layer's
    // numbers, which guideMove gets along with the layer.
    const Vec2 from = convertToNodeSpace(vehicleRoot_->convertToWorldSpace(parts_[2]->getPosition()));
    const Vec2 to = convertToNodeSpace(vehicleRoot_->convertToWorldSpace(targets_[2]->getPosition()));
    AudioManager::getInstance()->guideMove(this, from, to);
}

// --- input --------------------------------------------------------------------------------------

bool HardMode::onPartTouchBegan(engine::Touch* touch, engine::Event* event)
{
    engine::Node* node = event->getCurrentTarget();
    // Refusing the touch leaves it to the listeners further down, such as the background's.
    if (!touchEnabled_ || !touchInside(node, touch)) return false;
    node->setLocalZOrder(kDraggedZ);
    engine::log("Tag: %d ", node->getTag());
    // The rotate buttons exist only in the rotate variant, so the pointer also serves as the test
    // for it. Touching a piece makes it the one the buttons turn.
    if (rotateForward_) selectPart(dynamic_cast<engine::Sprite*>(node));
    return true;
}

void HardMode::onPartTouchMoved(engine::Touch* touch, engine::Event* event)
{
    engine::Node* node = event->getCurrentTarget();
    node->setLocalZOrder(kDraggedZ);
    // The finger's step is added as it is, which tracks the finger as long as the vehicle root is
    // neither scaled nor turned.
    if (node->getName() != HardVehicleList::kTouchableRobotName)
        node->setPosition(node->getPosition() + touch->getDelta());
}

// Judges the drop by the point of lift. The slide home is started first for all loose pieces, and
// a fit then cancels it for the placed one.
void HardMode::onPartTouchEnded(engine::Touch* touch, engine::Event* event)
{
    engine::Node* dragged = event->getCurrentTarget();
    dragged->setLocalZOrder(kReleasedZ);
    engine::log("TouchesEnded.. ");
    // Starting the slide does not move a piece until the next frame, so the boxes tested below are
    // still those of the drop.
    setPosByAction();
    if (!vehicleRoot_) return;
    // Piece boxes are in the vehicle root's space, so the lift point is brought there before the
    // test.
    const Vec2 lift = vehicleRoot_->convertToNodeSpace(touch->getLocation());
    // Judge a snapshot: a fit removes its part from the lists while the others are judged.
    std::vector<engine::Sprite*> underLift;
    // Any loose piece whose box holds the point is judged, not just the dragged one, so
    // overlapping pieces can each fit or fail on one release.
    for (engine::Sprite* part : parts_)
        if (part->getBoundingBox().containsPoint(lift)) underLift.push_back(part);
    for (engine::Sprite* part : underLift) {
        const auto found = std::find(parts_.begin(), parts_.end(), part);
        if (found == parts_.end()) continue;
        // Looked up afresh because a fit shifts the lists: once index 0 is placed, the piece that
        // was at 2 is at 1.
        const size_t index = static_cast<size_t>(found - parts_.begin());
        if (AudioManager::activeRotateMode) {
            engine::log("SP: %f", static_cast<double>(part->getRotation()));
            engine::log("LIST: %i", startAngleOf(part));
        }
        if (fits(index)) {
            placePart(index, dragged);
        } else {
            playEffect(kFailSound);
            engine::log("Not collision !!!");
            setPosByAction();
        }
    }
}

void HardMode::onPartTouchCancelled(engine::Event* event)
{
    // A cancelled touch is not judged; the piece just returns to its slot.
    event->getCurrentTarget()->setLocalZOrder(kReleasedZ);
    setPosByAction();
}

// Touching boxes are enough, so the drop need not be exact; placePart snaps the piece to its home.
bool HardMode::fits(size_t index) const
{
    const engine::Sprite* part = parts_[index];
    // The marker's box is read at the part's home numbers, like the part's own box in the root.
    if (!part->getBoundingBox().intersectsRect(targets_[index]->getBoundingBox())) return false;
    // Piece 3 must be stored beside slot 13, which holds while the lists stay aligned.
    if (slots_[index]->getTag() != part->getTag() + kSlotTagOffset) return false;
    // Exact comparison works because angles are whole multiples of 45, which a float holds
    // exactly, and turnSelectedPart folds a full turn to 0.
    return !AudioManager::activeRotateMode || part->getRotation() == 0;
}

// Everything that needs index must happen before the three erases, as afterwards it names another
// piece or none.
void HardMode::placePart(size_t index, engine::Node* dragged)
{
    engine::Sprite* part = parts_[index];
    ++placedCount_;
    // Keeps the rotate buttons from turning a piece that is already in place; selectPart below
    // chooses the next one.
    selectedPart_ = nullptr;
    playEffect(kFitSound);
    dragged->setLocalZOrder(0);
    part->setRotation(0);
    part->setPosition(targets_[index]->getPosition());
    // The release has already started a slide to the slot; left running, it would pull the piece
    // off its home again.
    part->stopAllActions();
    if (AudioManager::activeRotateMode) part->removeAllChildren();
    // A placed piece stops taking touches, so it cannot be dragged out and a loose piece beneath
    // it can be reached.
    getEventDispatcher()->pauseEventListenersForTarget(part);
    if (emitter_ && vehicleRoot_) {
        emitter_->setPosition(convertToNodeSpace(vehicleRoot_->convertToWorldSpace(part->getPosition())));
        // There is one emitter for the whole round, so each fit moves it and starts it again.
        emitter_->resetSystem();
    }
    engine::log("COLLISION");
    eraseItem(parts_, index);
    eraseItem(slots_, index);
    eraseItem(targets_, index);
    engine::log("______check:  %d", placedCount_);
    engine::log("______size:  %d", static_cast<int>(parts_.size()));
    if (AudioManager::activeRotateMode && !parts_.empty()) selectPart(parts_.front());
    // Follows the erases, since an empty parts_ is the sign of a win.
    isWin();
    setPosByAction();
}

// Sends each loose piece from wherever it is to its slot. After a release, a cancel or a tap on
// the background this is how the board gets tidy again.
void HardMode::setPosByAction()
{
    if (!AudioManager::disableSetPosByAction) return;
    stopTouch05s();
    for (size_t i = 0; i < parts_.size(); ++i) {
        engine::Sprite* part = parts_[i];
        // Slides are relative moves, so an old one left running would add to the new one and carry
        // the piece past its slot.
        part->stopAllActions();
        // A piece at (120, 80) with its slot at (300, 200) moves by (180, 120).
        const Vec2 delta = slots_[i]->getPosition() - part->getPosition();
        part->runAction(Actions::easeElasticOut(Actions::moveBy(kSlideSeconds, delta), 0.5f));
        // With rotation on, the angle belongs to the player; the wiggle ends upright and would
        // solve that part of the puzzle.
        if (AudioManager::activeRotateMode) continue;
        // The wiggle swings about upright to absolute angles, so a wiggle cut short by the next
        // slide (a second finger's release) still leaves the part upright.
        part->runAction(Actions::sequence(Actions::rotateTo(0.1f, kWiggleAngle), Actions::rotateTo(0.1f, -kWiggleAngle),
                                          Actions::rotateTo(0.1f, 0)));
    }
}

void HardMode::stopTouch05s()
{
    touchEnabled_ = false;
    engine::Node* background = getChildByName(kBackgroundName);
    // The timer runs on the background or the layer, not on a piece, because setPosByAction stops
    // the pieces' actions and would leave touches off. Pauses do not add up: after calls at 0 s
    // and 0.3 s, touches return at 0.4 s.
    engine::Node* timer = background ? background : this;
    timer->runAction(Actions::sequence(Actions::delay(kTouchPause), Actions::call([this] { touchEnabled_ = true; })));
}

bool HardMode::onButtonTouchBegan(engine::Touch* touch, engine::Event* event)
{
    engine::Node* node = event->getCurrentTarget();
    if (!touchEnabled_ || !touchInside(node, touch)) return false;
    // One callback serves several nodes, so the name given to a node decides what its touch does.
    // Renaming a node breaks its branch here.
    const std::string& name = node->getName();
    if (name == HardVehicleList::kTouchableRobotName) {
        if (list_) list_->onRobotTouched();
    } else if (name == kBackgroundName) {
        if (AudioManager::activeRotateMode)
            breakSleep();
        else
            setPosByAction();
    } else if (name == "nextBtn") {
        onNextControl();
    } else if (name == "playAgain") {
        onPlayAgainControl();
    } else if (name == HardVehicleList::kBackdropName) {
        clickOFFListCar();
    }
    // Claims the touch even when no branch matched, so with swallowing on it does not reach the
    // nodes below.
    return true;
}

// --- vehicle list -------------------------------------------------------------------------------

void HardMode::chooseCar()
{
    // The list receives the button listener so its nodes report through onButtonTouchBegan, and a
    // callback whose result says whether the pick was accepted.
    list_ = HardVehicleList::create(this, engine::Size(w, h), ranCsb, buttonListener_.get(),
                                    [this](int vehicle) { return startPick(vehicle); });
    if (!list_) engine::log("HardMode: no vehicle list");
}

void HardMode::clickOnListCar()
{
    if (list_) list_->open();
}

void HardMode::clickOFFListCar()
{
    if (list_) list_->close();
}

void HardMode::onChangedRadioButtonSelect(engine::ui::RadioButton* button, int type)
{
    if (list_) list_->onRadioButtonEvent(button, type);
}

const std::vector<engine::ui::RadioButton*>& HardMode::getListButtons() const
{
    // Static, so the returned reference stays valid when there is no list.
    static const std::vector<engine::ui::RadioButton*> kNone;
    return list_ ? list_->getButtons() : kNone;
}

bool HardMode::startPick(int vehicle)
{
    // Another exit already under way refuses the pick, and the caller is told by the false result.
    if (!beginExitStep()) return false;
    // The pick is handed to the next scene only when its step runs, so a home press in the
    // delay leaves the order as it was.
    exitStepLater(kPickDelay, [this, vehicle] {
        // False marks the choice as waiting; takeNextVehicle uses it up and sets the flag back to
        // true.
        AudioManager::checkChooseCar = false;
        AudioManager::choosedCarHard = vehicle;
        nextStep();
    });
    return true;
}

// --- rotation variant ---------------------------------------------------------------------------

void HardMode::actionBeginRotate()
{
    for (size_t i = 0; i < parts_.size(); ++i) {
        engine::Sprite* part = parts_[i];
        // Eight angles from 0 to 315; a draw of 3 gives 135. A draw of 0 leaves the piece upright
        // from the start.
        const int angle = 45 * engine::Random::randomInt(0, 7);
        startAngles_.push_back(angle);
        // The 450 degree spin is only for show: setRotation then puts the piece on its exact
        // multiple of 45, which the test in fits depends on.
        part->runAction(
            Actions::sequence({Actions::easeElasticIn(Actions::moveBy(2, Vec2::ZERO), 0.3f), Actions::delay(0.5f),
                               Actions::moveTo(0.3f, slots_[i]->getPosition()), Actions::delay(0.5f),
                               Actions::rotateBy(0.3f, 450), Actions::delay(0.01f), Actions::call([this, part, angle] {
                                   part->setRotation(static_cast<float>(angle));
                                   activeRotation();
                               })}));
    }
    if (parts_.empty()) return;
    // Marks a first piece at random, so the buttons have something to turn before the player
    // touches any piece.
    parts_.front()->runAction(Actions::sequence(Actions::delay(kRotateSelectDelay), Actions::call([this] {
                                                    if (parts_.empty()) return;
                                                    const int pick = engine::Random::randomInt(
                                                        0, static_cast<int>(parts_.size()) - 1);
                                                    selectedPart_ = parts_[static_cast<size_t>(pick)];
                                                    AudioManager::getInstance()->createSpRotaion(selectedPart_);
                                                })));
}

void HardMode::activeRotation()
{
    // The opening action of each piece ends in this call; the counter lets the first one build the
    // buttons and turns the others away.
    if (rotationBuildCount_++ > 0) return;
    engine::log("+++++++++++++++++++++++++%i", rotationBuildCount_);
    // Both buttons start 500 below the screen's lower edge and travel up into view.
    rotateForward_ = makeRotateButton(Vec2(w, -500), 45);
    rotateBack_ = makeRotateButton(Vec2(0, -500), -45);
    if (!rotateForward_ || !rotateBack_) return;
    rotateBack_->setFlippedX(true);
    rotateBack_->runAction(Actions::sequence(Actions::delay(0.6f), Actions::call([] { playEffect(kWingSound); })));

    // A 1920 by 1080 screen gives 0.5625 and puts the buttons 150 either side of the centre; 2400
    // by 1080 gives 0.45 and puts them 150 from the edges, where the two also swap sides.
    const bool tall = h / w > kTallScreenRatio;
    const Vec2 backEnd = tall ? Vec2(w / 2 - 150, 100) : Vec2(w - 150, 100);
    const Vec2 forwardEnd = tall ? Vec2(w / 2 + 150, 100) : Vec2(150, 100);
    // The hand blinks over the right-hand button.
    const Vec2 hint = tall ? forwardEnd : backEnd;
    rotateBack_->runAction(Actions::easeElasticInOut(Actions::moveBy(1, backEnd - rotateBack_->getPosition()), 0.5f));
    rotateForward_->runAction(
        Actions::easeElasticInOut(Actions::moveBy(0.8f, forwardEnd - rotateForward_->getPosition()), 0.5f));
    rotateForward_->runAction(Actions::sequence(Actions::delay(0.5f), Actions::call([this, hint] {
                                                    playEffect(kWingSound);
                                                    AudioManager::getInstance()->guideClick(this, hint);
                                                })));
    if (tall) return;
    rotateForward_->setScale(0.4f);
    rotateBack_->setScale(0.4f);
}

engine::ui::Button* HardMode::makeRotateButton(const Vec2& position, float turn)
{
    // PLIST makes the name a sprite frame, so the sheet that holds it must already be in the frame
    // cache.
    engine::ui::Button* button = engine::ui::Button::create(kPlayAgainFrame, "", "", Widget::TextureResType::PLIST);
    if (!button) return nullptr;
    button->setPosition(position);
    button->setScale(0.5f);
    button->setPressedActionEnabled(true);
    button->setName(turn > 0 ? "rotateForward" : "rotateBack");
    button->addTouchEventListener([this, turn](engine::Ref*, Widget::TouchEventType type) {
        // Turns on release, one step per press, however long the button is held.
        if (type == Widget::TouchEventType::ENDED) turnSelectedPart(turn);
    });
    addChild(button, kRotateButtonZ);
    return button;
}

void HardMode::turnSelectedPart(float turn)
{
    if (!selectedPart_) return;
    playEffect(kClickSound);
    float rotation = selectedPart_->getRotation() + turn;
    // From 315, a step of 45 gives 360, which becomes 0 so that fits sees the piece as upright.
    // The same holds for -360 when turning back.
    if (rotation == 360 || rotation == -360) rotation = 0;
    selectedPart_->setRotation(rotation);
}

void HardMode::selectPart(engine::Sprite* part)
{
    if (!part) return;
    selectedPart_ = part;
    // Clears the loose pieces before marking the new one, so no earlier mark stays behind.
    for (engine::Sprite* unplaced : parts_) unplaced->removeAllChildren();
    AudioManager::getInstance()->createSpRotaion(part);
}

void HardMode::setRotateButtonsTouchEnabled(bool enabled)
{
    // The buttons are missing in the plain variant and until activeRotation has run, so each is
    // checked.
    if (rotateForward_) rotateForward_->setTouchEnabled(enabled);
    if (rotateBack_) rotateBack_->setTouchEnabled(enabled);
}

int HardMode::startAngleOf(const engine::Sprite* part) const
{
    // Searches the full list, as the index in parts_ changes with each fit. A piece not found
    // gives an index past the end, and that or an empty angle list returns 0.
    const auto found = std::find(allParts_.begin(), allParts_.end(), part);
    const size_t index = static_cast<size_t>(found - allParts_.begin());
    return index < startAngles_.size() ? startAngles_[index] : 0;
}

// The rotate variant's answer to a tap on the background: loose pieces hop by a small random step
// and then slide to their slots.
void HardMode::breakSleep()
{
    if (!AudioManager::disableSetPosByAction) return;
    setRotateButtonsTouchEnabled(false);
    stopTouch05s();
    for (engine::Sprite* part : parts_) {
        part->stopAllActions();
        const Vec2 jitter(static_cast<float>(engine::Random::randomInt(-10, 40)),
                          static_cast<float>(engine::Random::randomInt(-10, 40)));
        // The buttons come back before the slide starts because setPosByAction stops the actions
        // of the loose pieces, this sequence among them; a step queued after it might not run.
        part->runAction(Actions::sequence(Actions::moveBy(0.1f, jitter), Actions::delay(0.01f),
                                          Actions::call([this] { setRotateButtonsTouchEnabled(true); }),
                                          Actions::delay(0.01f), Actions::call([this] { setPosByAction(); })));
    }
}

// --- end of round -------------------------------------------------------------------------------

void HardMode::isWin()
{
    // The count tells a finished puzzle from a layout that never had pieces. Setting it to 0 below
    // also keeps a second call from celebrating the same win twice.
    if (!parts_.empty() || placedCount_ == 0) return;
    placedCount_ = 0;
    playEffect(kWinChime);
    beginWin();
    engine::log("CHIEN THANG");
    if (shadow_) shadow_->runAction(Actions::fadeOut(0.5f));
    ballEndGame();
    // Both pointers are null in the plain variant.
    for (engine::ui::Button* button : {rotateForward_, rotateBack_})
        if (button) button->runAction(Actions::fadeOut(1));
}

void HardMode::ballEndGame() { addBalloonReward(); }

void HardMode::stepRound(float)
{
    if (list_) list_->followRobot();
    // Checked each frame, so the label appears on the first update after the win.
    if (isWon() && label_) label_->setVisible(true);
}

std::string HardMode::vehicleEngineSound() const { return engineSoundPath(traficNames[static_cast<size_t>(ranCsb)]); }

void HardMode::onVoiceTimer()
{
    speak(voicePath_);
    animateLabel();
}

void HardMode::animateLabel()
{
    if (!label_) return;
    if (LanguageManager::usesCjkColorFont()) {
        // At a scale of 0.7 the label goes to 0.8, then 0.6, and settles back on 0.7 after 0.6 s.
        label_->runAction(Actions::sequence(Actions::scaleTo(0.2f, lblScale + 0.1f),
                                            Actions::scaleTo(0.2f, lblScale - 0.1f), Actions::scaleTo(0.2f, lblScale)));
        return;
    }
    // The entrance follows the vehicle's category; construction takes the default branch.
    switch (category_) {
    case HardCatalogue::AIR: label_->flyInFromTop(1); break;
    case HardCatalogue::WATER: label_->jump(1, 10); break;
    case HardCatalogue::ROAD: label_->swell(1); break;
    default: label_->flyInFromLeft(0.7f); break;
    }
}

void HardMode::controlEndGame()
{
    engine::Sprite* next = addEndControl(kNextFrame, kNextTag, "nextBtn", kControlZ);
    engine::Sprite* again = addEndControl(kPlayAgainFrame, kPlayAgainTag, "playAgain", kControlZ);
    // Without both controls neither is placed or made touchable.
    if (!next || !again) return;
    // Starts a quarter of the width off the left edge and jumps across to the right side. The
    // pulsing below runs at the same time, since one action changes the position and the other the
    // scale.
    next->setPosition(-w / 4, h);
    next->setScale(0.7f);
    next->runAction(Actions::easeElasticInOut(Actions::jumpTo(3, Vec2(7 * w / 8, h / 2), 250, 1), 0.9f));
    next->runAction(Actions::repeatForever(Actions::sequence(Actions::scaleTo(1, 0.73f), Actions::scaleTo(1, 0.67f))));
    again->setPosition(w / 8, h / 2);
    again->setScale(0.7f);
    again->runAction(Actions::repeatForever(Actions::rotateBy(3, 180)));
    // The button dispatcher, not the shell's listener: it must claim the touch before the
    // background's swallowing listener under the controls does.
    attach(buttonListener_.get(), next);
    attach(buttonListener_.get(), again);
}

void HardMode::lastSound()
{
    // Does not swallow, so a tap on the label or shadow can still reach the listeners beneath.
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener = makeListener(false);
    if (!listener) return;
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onWonRoundTouchBegan(touch, event);
    };
    // The label takes the listener itself and the shadow a clone, because one listener object
    // cannot be registered twice.
    if (label_) getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), label_);
    attach(listener.get(), shadow_);
}

bool HardMode::onWonRoundTouchBegan(engine::Touch* touch, engine::Event* event)
{
    engine::Node* node = event->getCurrentTarget();
    if (!touchInside(node, touch)) return false;
    // Label and shadow share this callback and are told apart by tag: the label repeats the spoken
    // name, the shadow the engine sound.
    if (node->getTag() != kShadowTag && node->getTag() == kLabelTag) {
        if (label_) label_->swell(0.7f);
        speak(voicePath_);
    } else if (node->getTag() == kShadowTag) {
        replayEngineSound(vehicleEngineSound());
    }
    return true;
}

void HardMode::onNextControl()
{
    // Switched off first, so pieces and buttons ignore further touches while the exit runs.
    touchEnabled_ = false;
    imageNextButton();
}

void HardMode::onPlayAgainControl()
{
    touchEnabled_ = false;
    imagePlayAgain();
}

void HardMode::imageNextButton() { goNext(); }

void HardMode::imagePlayAgain()
{
    if (!beginExitStep()) return;
    playEffect(kClickSound);
    // Hands the current vehicle over as the waiting choice, so the next scene's take returns it
    // again while the shared order still moves on by one.
    AudioManager::choosedCarHard = ranCsb;
    AudioManager::checkChooseCar = false;
    nextStep();
}

void HardMode::preQuit()
{
    // The update and the listener callbacks hold a pointer to this layer, so both are cut off
    // before it goes away.
    unscheduleUpdate();
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    if (label_) dispatcher->removeEventListenersForTarget(label_);
    // Every copy of the part and button listeners lives on a node of this layer.
    dispatcher->removeEventListenersForTarget(this, true);
}

void HardMode::imageHomeButton(engine::Ref*)
{
    // Touches go off only when the exit is accepted; after a refused press the round stays
    // playable.
    if (goHome()) touchEnabled_ = false;
}
