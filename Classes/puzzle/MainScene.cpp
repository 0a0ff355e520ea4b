/*
 * Runs a round in which three vehicles are dragged from a tray onto their shadows on three
 * background panels. Set-up draws the panels and vehicles at random and fills parallel lists of
 * vehicles, shadows and ground shadows, where one index means one vehicle. A correct drop removes
 * that index from all three, and a miss slides the remaining vehicles back to the tray. Every
 * third correct drop wins: the labels appear, touches replay names and engine sounds, and the end
 * controls follow. Copies of the full lists, taken during set-up, let play-again restore the same
 * round without building a new scene.
 */
#include "puzzle/MainScene.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/GameUtils.h"
#include "app/LanguageManager.h"
#include "app/RoundRandom.h"
#include "app/SceneSwitcher.h"
#include "app/Settings.h"
#include "puzzle/NameLabel.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Color.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

using engine::Actions;
using engine::AudioEngine;
using engine::Vec2;

namespace {

// Z orders of the scene's nodes.
constexpr int kPanelZ = 1;
// Drawing order from back to front: tray 18, ground shadow 19, vehicle at rest 20, dragged vehicle
// 22. The end overlay shares 22, and its controls lie above it at 23.
constexpr int kGroundShadowZ = 19;
constexpr int kVehicleZ = 20;
constexpr int kDraggedZ = 22;
constexpr int kTrayZ = 18;
constexpr int kOverlayZ = 22;
constexpr int kControlZ = 23;

constexpr const char* kTrayPicture = "NormalMode/new/Vehicle_choose.png";
constexpr const char* kOverlayPicture = "NormalMode/new/shadow_bg.png";
constexpr const char* kNextFrame = "next.png";
constexpr const char* kPlayAgainFrame = "playAgain2.png";
constexpr const char* kGroundShadowFrame = "vehicle_shadow.png";

constexpr const char* kCorrectSound = "Music/magic1.mp3";
constexpr const char* kFailSound = "Music/fail.mp3";
constexpr const char* kClickSound = "Music/click.mp3";

// Names of the scene's nodes.
constexpr const char* kTrayName = "bg_choice";
constexpr const char* kTimerName = "endImg";

// Layout of the name labels, points and scales.
constexpr int kLabelLineWidth = 500;
constexpr int kLongLabelLineWidth = 730;
constexpr int kCjkLabelLineWidth = 420;
constexpr int kLongWordLabelLineWidth = 800;
constexpr float kLongLabelWidth = 450;
constexpr float kLabelScale = 0.7f;
constexpr float kLongLabelScale = 0.63f;
constexpr float kLongWordLabelScale = 0.5f;
// Vehicles and shadows.
constexpr float kVehicleScale = 1.1f;
constexpr float kPanelScaleY = 1.2f;
// Seconds.
constexpr float kSlideSeconds = 0.6f;
constexpr float kElasticPeriod = 0.6f;
constexpr float kReplaySlideSeconds = 0.4f;
constexpr float kHomeBobSeconds = 1.4f;
constexpr float kLabelAnimationSeconds = 1.0f;
constexpr float kLabelJumpHeight = 15;

// The burst of a correct drop; it turns yellow at each drop.
constexpr PuzzleRoundScene::DropBurst kBurst = {0.3f, 0.4f, 30, 400, false, 21};

// The swell the CJK fonts use instead of letter animations.
engine::Action* cjkSwell()
{
    // A new action is made per call, since several labels run the swell at the same time and each
    // needs its own.
    return Actions::sequence(Actions::scaleTo(0.2f, 0.8f), Actions::scaleTo(0.2f, 0.6f), Actions::scaleTo(0.2f, 0.7f));
}

// The shell's defaults (every third next asks for an ad, guarded, 0.3 s to the next round, 1 s
// home) with the next round moving in from the left; next and home each send their event.
PuzzleRoundScene::ModeExits normalExits()
{
    PuzzleRoundScene::ModeExits exits;
    exits.createScene = &MainScene::createScene;
    exits.transition = SceneSwitcher::Transition::MOVE_IN_LEFT;
    exits.nextReport = {"CLICK_NEXT_MEDIUM", "NextMedium", "2", PuzzleRoundScene::CacheStep::CLEAR_AFTER};
    exits.homeReport = {"CLICK_HOME_MEDIUM", "HomeMedium", "2", PuzzleRoundScene::CacheStep::PURGE_TEXTURES_BEFORE};
    return exits;
}

} // namespace

MainScene::MainScene() : PuzzleRoundScene(normalExits()) {}

MainScene::~MainScene() = default;

// --- creation ---------------------------------------------------------------------------------

engine::Scene* MainScene::createScene() { return createRoundScene<MainScene>(kGravityY, "MainScene"); }

bool MainScene::init()
{
    // The order below matters. The size is read before anything is laid out, the tray exists
    // before randomSprite looks it up by name, and the sounds and the drag hand come after
    // randomSprite because they need the names and positions it sets.
    if (!AdsScene::initWithColor(engine::Color4B::WHITE)) return false;
    AudioManager::loadResNormal = true;
    RoundRandom::reseedFromClock();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    w = visible.width;
    h = visible.height;
    AudioManager::getInstance()->clearCache();
    engine::log("width:%f, height:%f", w, h);

    buildTray();
    addHomeButton(kHomeBobSeconds, [this](engine::Ref* sender) { imageHomeButton(sender); });
    randomSprite();
    addEndTimer(kTimerName, Vec2(w, 0), kEndTimerSpeed, [this] {
        endWonRound();
        animateLabelsAgain();
    });

    initAdsScene();
    emitter_ = addDropBurst(kBurst);
    preloadRoundSounds();
    showDragGuide();
    scheduleUpdate();
    return true;
}

void MainScene::buildTray()
{
    engine::Sprite* tray = engine::Sprite::create(kTrayPicture);
    if (!tray) return;
    const engine::Size& size = tray->getContentSize();
    // Half the height puts the lower edge of the unscaled tray on the bottom of the screen.
    tray->setPosition(w / 2, size.height / 2);
    // Stretches the picture to the full width: 1.25 for a picture of 768 on a screen of 960. A
    // picture without width keeps scale 1 instead of dividing by zero.
    tray->setScaleX(size.width > 0 ? w / size.width : 1);
    tray->setScaleY(1);
    tray->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(tray, kTrayZ, kTrayName);
}

void MainScene::preloadRoundSounds()
{
    // roundNames is filled together with the labels, so a vehicle whose label could not be made is
    // not preloaded.
    for (const std::string& key : roundNames) {
        preloadAndList(spokenNamePath(key));
        preloadAndList(engineSoundPath(key));
    }
}

void MainScene::showDragGuide()
{
    engine::UserDefault* settings = Settings::store();
    // The setting is written only when there is a vehicle and a shadow to point at, so a round
    // without them does not use up the one showing of the hand.
    if (settings->getBoolForKey(SettingKeys::kNormalGuide) || sprites.empty() || shadows.empty()) return;
    settings->setBoolForKey(SettingKeys::kNormalGuide, true);
    AudioManager::getInstance()->guideMove(this, sprites[0]->getPosition(), shadows[0]->getPosition());
}

// --- round set-up -------------------------------------------------------------------------------

void MainScene::randomSprite()
{
    // The layout comes first because buildPanel uses the offsets it chooses, and the tables next
    // because buildPanel draws from them. Listeners and tray places need the finished list of
    // vehicles.
    RoundRandom::reseedFromClock();
    chooseLayout();
    fillTables();
    for (int m = 0; m < 3; ++m) buildPanel(m);
    touchEvent();
    arrangeTray();
    // Taken while the lists are still complete; drops shorten the originals, and imagePlayAgain
    // copies these back. The nodes themselves stay children of the layer when they leave the
    // lists, so the pointers remain usable.
    sprites_clone = sprites;
    shadows_clone = shadows;
    groundShadows_clone = groundShadows;
}

// Height at which vehicles and labels stand. It uses the tray's unscaled height, so the vertical
// scale set by chooseLayout does not enter: a tray of 200 gives 200 / 1.5 + 5, about 138, with the
// default layout. Without a tray only the offset is left.
float MainScene::trayRowY() const
{
    const engine::Node* tray = getChildByName(kTrayName);
    const float height = tray ? tray->getContentSize().height : 0;
    return height / trayDivisor + trayOffset;
}

void MainScene::chooseLayout()
{
    // Height over width, so wider screens give smaller values: 640 / 960 is 0.667 and takes the
    // first branch, 640 / 1136 is 0.563 and takes the second, and 768 / 1024 is 0.75 and takes the
    // last. A zero width gives 0 and also ends in the last branch.
    const float r = w > 0 ? h / w : 0;
    engine::Node* tray = getChildByName(kTrayName);
    if (r > 0.65f && r < 0.7f) {
        engine::log("___________ti le Iphone4");
        trayDivisor = 1.35f;
        if (tray) tray->setScaleY(1.25f);
        trayOffset = 10;
    } else if (r > 0.55f && r < 0.6f) {
        engine::log("___________ti le Iphone5");
        trayDivisor = 1.4f;
        if (tray) tray->setScaleY(1.05f);
        trayOffset = 10;
    } else {
        engine::log("___________ti le Iphone6");
        trayDivisor = 1.5f;
        trayOffset = 5;
    }
    // Tested apart from the branches above: a ratio such as 0.46 takes the last layout and in
    // addition raises the shadows by 100 points.
    if (r < 0.5f) shadowLift = 100;
}

// The order of the five lists is fixed by fillTables, which copies them by index. Each entry is a
// key used unchanged for the sprite frame, the shadow picture, the name text and the sounds, so a
// changed spelling must be matched in all of them.
const std::vector<std::vector<std::string>>& MainScene::vehicleCategories()
{
    static const std::vector<std::vector<std::string>> categories = {
        // City
        {"Ambulance_c_C1",     "Bus_c_C2",        "Bus_c2_C3",        "Car_c_C4",
         "Car_c2_C5",          "Car_c3_C6",       "Convertible_c_C7", "DriftingCar_c_C8",
         "DriftingCar_c2_C9",  "FireTruck_c_C10", "FireTruck_c2_C11", "GarbageTruck_c_C12",
         "MonsterTruck_c_C14", "Motocross_c_C15", "Motorcycle_c_C16", "PetroleumTankTruck_c_C17",
         "PoliceCar_c_C18",    "Tank_c_C19",      "Tank_c2_C20",      "Taxi_c_C21",
         "TimberTrucks_c_C22", "pickuptruck",     "Truck_c2_C24",     "Van_c_C25",
         "VintageCars_c_C26",  "RoadSweepers",    "PoliceMotorbike"},
        // Air
        {"Airplane_c_A1", "Airplane_c2_A2", "Airplane_c3_A3", "Airplane_c4_A4", "Biplane_c_A5", "FierceJetFighter_c_A6",
         "FighterJet_A7", "GliderPlane_c_A8", "Helicopter_c_A9", "Helicopter_c2_A10", "Helicopter_c3_A11",
         "LightAircraft_c_A12", "PlaneBoeing_c_A13", "SeaPlane_c_A14", "TwinEngineAircraft_c_A15", "Rocket"},
        // Sea
        {"Boat_c_B1", "CargoShip_c_B2", "CargoShip_c2_B3", "DragonBoat_c_B4", "FishingBoat_c_B5", "Hovercraft_c_B6",
         "LargeCruiseShip_c_B7", "MotorBoat_c_B8", "RowBoat_c_B9", "Sailboat_c_B10", "SailBoat_c2_B11", "Ship_c_B12",
         "Submarine_c_B13", "Submarine_c2_B14", "Yacht_c_B15"},
        // Construction
        {"LandfillCompactor_c_C13", "AugerExcavators_c_CT1", "Bulldozer_c_CT2", "Bulldozer_c2_CT3", "Cranes_c_CT4",
         "DumbTruck_c_CT5", "Excavator_c_CT6", "Excavator_c2_CT7", "Excavator_c3_CT8", "Forklift_c_CT9",
         "Forklift_c2_CT10", "LoaderWheel_c_CT11", "MixerTrucks_c_CT12", "MotorGrader_C_CT13", "RentCranes_c_CT14",
         "Scooptram_c_CT15", "SteamRoller_c_CT16", "TowTruck_c_CT17"},
        // Train
        {"Train_c1_T1", "Train_c2_T2", "Train_c3_T3", "Train_c4_T4", "Train_c5_T5"}};
    return categories;
}

// The position in this list decides the vehicle category and the shadow height: 0 to 2 city, 3 and
// 4 air, 5 and 6 sea, 7 construction, 8 train. Inserting or moving a picture means changing
// categoryOf and shadowDivisorOf too.
const std::vector<std::string>& MainScene::backgroundPictures()
{
    static const std::vector<std::string> pictures = {
        "NormalMode/new/bg_city1.png", "NormalMode/new/bg_city2.png",       "NormalMode/new/bg_city3.png",
        "NormalMode/new/bg_air1.png",  "NormalMode/new/bg_air2.png",        "NormalMode/new/bg_sea1.png",
        "NormalMode/new/bg_sea2.png",  "NormalMode/new/bg_contruction.png", "NormalMode/new/bg_Train.png"};
    return pictures;
}

void MainScene::fillTables()
{
    const std::vector<std::vector<std::string>>& categories = vehicleCategories();
    cityList = categories[0];
    airList = categories[1];
    seaList = categories[2];
    constructionList = categories[3];
    trainList = categories[4];
    backgroundFiles = backgroundPictures();
}

const std::vector<std::string>& MainScene::categoryOf(int background) const
{
    if (background <= 2) return cityList;
    if (background <= 4) return airList;
    if (background <= 6) return seaList;
    if (background == 7) return constructionList;
    return trainList;
}

// A larger divisor lifts the shadow less above the panel's middle: a shadow 210 points high rises
// 30 on a city panel, 42 on an air panel and 21 on the train panel.
float MainScene::shadowDivisorOf(int background)
{
    if (background <= 2) return 7;
    if (background <= 4) return 5;
    if (background <= 6) return 9;
    if (background == 7) return 9;
    return 10;
}

// Builds panel m (0 left, 1 centre, 2 right) with its vehicle, shadow, ground shadow and label. A
// missing panel picture or sprite ends the call early, leaving the round with fewer vehicles.
void MainScene::buildPanel(int m)
{
    const int backgroundCount = static_cast<int>(backgroundFiles.size());
    // Drawn again until the background is new. With nine pictures and three panels a free one
    // remains each time, so the loop ends; it would not if all were used.
    int b = RoundRandom::below(backgroundCount);
    while (GameUtils::contains(usedBackgrounds, b)) b = RoundRandom::below(backgroundCount);
    usedBackgrounds.push_back(b);
    engine::log("Background: %d", b);

    engine::Sprite* panel = engine::Sprite::create(backgroundFiles[static_cast<size_t>(b)]);
    if (!panel) return;
    panel->setScaleY(kPanelScaleY);
    bgPanels.push_back(panel);
    addChild(panel, kPanelZ, b);
    const engine::Size& panelSize = panel->getContentSize();
    const float panelX[] = {panelSize.width / 2, w / 2, w - panelSize.width / 2};
    // The outer panels touch the screen's sides. The vertical scale of 1.2 is not in this sum, so
    // a panel 400 high reaches 40 points beyond the top edge.
    panel->setPosition(panelX[m], h - panelSize.height / 2);

    candidates = categoryOf(b);
    const int listSize = static_cast<int>(candidates.size());
    // An index is refused even when it was used in another category, because it becomes the tag by
    // which showGroundShadowsTagged finds a vehicle's ground shadow; equal tags would hide two at
    // once. The shortest category has five entries and at most two indices are taken before, so a
    // free one remains.
    chosenIndex = RoundRandom::below(listSize);
    while (GameUtils::contains(usedIndices, chosenIndex)) chosenIndex = RoundRandom::below(listSize);
    usedIndices.push_back(chosenIndex);
    const std::string key = candidates[static_cast<size_t>(chosenIndex)];

    engine::Sprite* vehicle = engine::Sprite::createWithSpriteFrameName(GameUtils::fill("%s.png", key));
    engine::Sprite* shadow = engine::Sprite::create(GameUtils::fill("NormalMode/NormalShadow/%s_sd.png", key));
    engine::Sprite* ground = engine::Sprite::createWithSpriteFrameName(kGroundShadowFrame);
    // All three are checked before any is stored, which keeps the three lists equally long.
    if (!vehicle || !shadow || !ground) {
        engine::log("MainScene: the sprites of %s could not be made", key.c_str());
        return;
    }
    // Measured from the first panel for all three, so panels of different heights still share one
    // base line.
    const float shadowY = bgPanels[0]->getBoundingBox().getMidY() +
                          shadow->getContentSize().height / shadowDivisorOf(b) + trayOffset + shadowLift;
    shadow->setPosition(panel->getBoundingBox().getMidX(), shadowY);
    engine::log("XE :  %s, Vi tri: %ld", key.c_str(), static_cast<long>(chosenIndex));

    sprites.push_back(vehicle);
    addChild(vehicle, kVehicleZ, chosenIndex);
    // The name carries the key; touches and drops read it to find the name and engine sounds.
    vehicle->setName(key);
    shadows.push_back(shadow);
    addChild(shadow, kVehicleZ, chosenIndex);
    shadow->setName(key);
    for (engine::Sprite* sprite : {vehicle, shadow}) {
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setScale(kVehicleScale);
    }

    buildLabel(m, key);

    ground->setScale(0.7f, 0.6f);
    // No position is set here: stepRound places the ground shadow under its vehicle.
    groundShadows.push_back(ground);
    addChild(ground, kGroundShadowZ, chosenIndex);
}

// Appends to lblAnimal, roundNames and labelScales together, so one index serves all three. When
// the label cannot be made nothing is appended, and the vehicle can still be dragged but is not
// spoken when touched.
void MainScene::buildLabel(int m, const std::string& key)
{
    NameLabel* label = NameLabel::create(GameUtils::fill("fonts/NewFontColor/%s.fnt", LanguageManager::fontColor),
                                         LanguageManager::getInstance()->getStringForKey(key),
                                         engine::TextHAlignment::CENTER, kLabelLineWidth, Vec2::ZERO);
    if (!label) {
        engine::log("MainScene: no label for %s", key.c_str());
        return;
    }
    label->setPosition(bgPanels[static_cast<size_t>(m)]->getPositionX(), trayRowY());
    label->setScale(kLabelScale);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->animateColor();
    lblAnimal.push_back(label);
    label->setName(key);
    // Stays hidden during play; winGame shows it.
    label->setVisible(false);
    roundNames.push_back(key);
    addChild(label, kVehicleZ);
    engine::log("lblAnimal: %f", label->getContentSize().width);

    // The checks below run from general to special, and a later one overrides the line width of an
    // earlier one. A wide Japanese label first gets 730 and then 420, but keeps the scale 0.63
    // from the width check.
    float scale = kLabelScale;
    if (label->getContentSize().width > kLongLabelWidth) {
        label->setMaxLineWidth(kLongLabelLineWidth);
        scale = kLongLabelScale;
    }
    const std::string& language = AudioManager::languageCurrent;
    if (language == "jp" || language == "ja" || language == "ko") label->setMaxLineWidth(kCjkLabelLineWidth);
    const bool longGermanWord = language == "de" && (key == "RoadSweepers" || key == "Hovercraft_c_B6");
    const bool longDutchWord = language == "nl" && key == "RoadSweepers";
    // These words get a line of 800 at half size, which is at most 400 points on the screen.
    if (longGermanWord || longDutchWord) {
        label->setMaxLineWidth(kLongWordLabelLineWidth);
        scale = kLongWordLabelScale;
    }
    label->setScale(scale);
    // Kept so that the swell after a touch can return to the label's own scale.
    labelScales.push_back(scale);
}

void MainScene::arrangeTray()
{
    // With fewer than three vehicles the orders below would index past the end, so the vehicles
    // are left where they are.
    if (sprites.size() < 3) return;
    RoundRandom::reseedFromClock();
    // Draw 0 puts vehicle 1 left, 2 in the centre and 0 right. In none of the orders does vehicle
    // 0, whose shadow is on the left panel, start at the left.
    const int a = RoundRandom::below(3);
    // Sprite index at the left, centre and right place, per draw.
    static const int kOrders[3][3] = {{1, 2, 0}, {1, 0, 2}, {2, 0, 1}};
    const float y = trayRowY();
    engine::Sprite* left = sprites[static_cast<size_t>(kOrders[a][0])];
    engine::Sprite* centre = sprites[static_cast<size_t>(kOrders[a][1])];
    engine::Sprite* right = sprites[static_cast<size_t>(kOrders[a][2])];
    // The box is read while the vehicle still sits at the origin, where its right edge is half its
    // scaled width. A vehicle 240 wide on a screen of 960 therefore moves 30 points outward, to
    // 210; the right one goes to 750. Positioning a vehicle earlier would change these sums.
    left->setPosition(w / 4 - left->getBoundingBox().getMaxX() / 4, y);
    centre->setPosition(w / 2, y);
    right->setPosition(3 * w / 4 + right->getBoundingBox().getMaxX() / 4, y);
}

// --- input --------------------------------------------------------------------------------------

void MainScene::touchEvent()
{
    // The listener is a template: each vehicle gets a copy, so its touches can be paused and
    // resumed separately. Swallowing keeps a touch taken by one vehicle from also reaching what
    // lies beneath.
    dragListener_ = engine::EventListenerTouchOneByOne::create();
    dragListener_->setSwallowTouches(true);
    dragListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onVehicleTouchBegan(touch, event);
    };
    dragListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onVehicleTouchMoved(touch, event);
    };
    dragListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onVehicleTouchEnded(touch, event);
    };
    dragListener_->onTouchCancelled = [this](engine::Touch*, engine::Event* event) { onVehicleTouchCancelled(event); };
    for (engine::Sprite* vehicle : sprites)
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(dragListener_->clone(), vehicle);
}

bool MainScene::onVehicleTouchBegan(engine::Touch* touch, engine::Event* event)
{
    engine::Node* vehicle = event->getCurrentTarget();
    // Returning false lets the touch go on to other listeners; only a vehicle that returns true
    // receives the moves and the end.
    if (!touchInside(vehicle, touch)) return false;
    vehicle->setLocalZOrder(kDraggedZ);
    auto found = std::find(roundNames.begin(), roundNames.end(), vehicle->getName());
    if (found != roundNames.end()) {
        currentName_ = *found;
        speakName(currentName_);
    }
    return true;
}

void MainScene::onVehicleTouchMoved(engine::Touch* touch, engine::Event* event)
{
    engine::Node* vehicle = event->getCurrentTarget();
    // Moving by the delta keeps the grip point under the finger instead of making the vehicle's
    // centre jump to it.
    vehicle->setPosition(vehicle->getPosition() + touch->getDelta());
    showGroundShadowsTagged(vehicle->getTag(), false);
}

void MainScene::showGroundShadowsTagged(int tag, bool visible)
{
    for (engine::Sprite* ground : groundShadows)
        if (ground->getTag() == tag) ground->setVisible(visible);
}

// Judges the drop. A vehicle fits when the finger is inside its box and the box meets the target
// area of the shadow at the same index. If no vehicle fits, the fail sound plays and the vehicles
// slide home.
void MainScene::onVehicleTouchEnded(engine::Touch* touch, engine::Event* event)
{
    const engine::Node* dragged = event->getCurrentTarget();
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    for (size_t i = 0; i < sprites.size(); ++i) {
        const engine::Rect vehicleBox = sprites[i]->getBoundingBox();
        const engine::Rect shadowBox = shadows[i]->getBoundingBox();
        // Reaches right and up from the shadow's position, sized from its right and top edges.
        const engine::Rect target(shadows[i]->getPosition(),
                                  engine::Size(shadowBox.getMaxX() * 0.125f, shadowBox.getMaxY() * 0.125f));
        // The target's size depends on where the shadow stands: with its right edge at 400 and its
        // top at 480, the area is 50 by 60 points.
        if (vehicleBox.containsPoint(p) && vehicleBox.intersectsRect(target)) {
            placeVehicle(i);
            // Must leave the loop at once, since placeVehicle has just erased from the lists being
            // walked.
            return;
        }
        if (vehicleBox.containsPoint(p)) {
            engine::log("Not collision");
            showGroundShadowsTagged(dragged->getTag(), true);
        } else {
            engine::log("Not Touch in Shape_Off");
        }
    }
    playEffect(kFailSound);
    setPosByAction();
}

// A cancelled drag is not judged and plays no fail sound. It undoes what the drag changed, the z
// order and the hidden ground shadow, and sends the vehicles home.
void MainScene::onVehicleTouchCancelled(engine::Event* event)
{
    engine::Node* vehicle = event->getCurrentTarget();
    vehicle->setLocalZOrder(kVehicleZ);
    showGroundShadowsTagged(vehicle->getTag(), true);
    setPosByAction();
}

// Takes the index into the three parallel lists. Both pointers are read first, because the entries
// are erased further down while the nodes stay on the screen.
void MainScene::placeVehicle(size_t index)
{
    engine::Sprite* vehicle = sprites[index];
    engine::Sprite* shadow = shadows[index];
    playEffect(kCorrectSound);
    ++win;
    currentName_ = vehicle->getName();
    playEngineSound(engineSoundPath(currentName_));
    vehicle->setAnchorPoint(Vec2(0.5f, 0.5f));
    vehicle->setLocalZOrder(kVehicleZ);
    vehicle->setPosition(shadow->getPosition());
    // Paused rather than removed, so that imagePlayAgain can make the vehicle draggable again by
    // resuming.
    getEventDispatcher()->pauseEventListenersForTarget(vehicle);
    // A slide home may still be running from an earlier miss and would carry the vehicle off its
    // shadow.
    vehicle->stopAllActions();
    if (emitter_) {
        emitter_->setPosition(vehicle->getPosition());
        emitter_->setStartColor(kBurstYellow);
        emitter_->resetSystem();
    }
    engine::log("COLLISION!");

    // The same index leaves all three lists; skipping one would pair the remaining vehicles with
    // the wrong shadows.
    sprites.erase(sprites.begin() + static_cast<std::ptrdiff_t>(index));
    shadows.erase(shadows.begin() + static_cast<std::ptrdiff_t>(index));
    groundShadows[index]->setVisible(false);
    groundShadows.erase(groundShadows.begin() + static_cast<std::ptrdiff_t>(index));
    engine::log("win : %d", win);
    winGame();
    // Spreads the remaining vehicles anew over the tray; after the last drop the list is empty and
    // nothing moves.
    setPosByAction();
}

void MainScene::setPosByAction()
{
    // Places depend on how many vehicles are left, counted from the right. On a screen of 960,
    // three go to 720, 480 and 240, two to 640 and 320, and one to 480. The places dealt by
    // arrangeTray are not kept.
    const size_t n = sprites.size();
    const float y = trayRowY();
    for (size_t i = 0; i < n; ++i) {
        engine::Sprite* vehicle = sprites[i];
        // Must come before the position is read: the slide is relative, so an older one still
        // running would add to it and miss the place.
        vehicle->stopAllActions();
        const float slot = static_cast<float>(i);
        float x = w / 2;
        if (n == 3) x = w * 0.25f * (3 - slot);
        if (n == 2) x = w / 3 * (2 - slot);
        const Vec2 delta = Vec2(x, y) - vehicle->getPosition();
        vehicle->runAction(Actions::easeElasticOut(Actions::moveBy(kSlideSeconds, delta), kElasticPeriod));
    }
}

// --- sounds -------------------------------------------------------------------------------------

void MainScene::speakName(const std::string& key) { speak(spokenNamePath(key)); }

// --- end of round -------------------------------------------------------------------------------

void MainScene::winGame()
{
    // Counts of 3, 6, 9 and so on win, so the count may run on through replays: the third drop of
    // a second pass brings it to 6.
    if (win == 0 || win % 3 != 0) return;
    beginWin();
    for (NameLabel* label : lblAnimal) {
        if (LanguageManager::usesCjkColorFont())
            label->runAction(cjkSwell());
        else
            label->flyInFromBottom(kLabelAnimationSeconds);
        label->setVisible(true);
    }
    lastSound();
    particleWin();
}

void MainScene::lastSound()
{
    // The drops have emptied the list, and all the shadows must answer touches again. From here on
    // shadows is longer than sprites, so a loop over both has to be bounded by sprites.
    shadows = shadows_clone;
    wonRoundListener_ = engine::EventListenerTouchOneByOne::create();
    wonRoundListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onWonRoundTouchBegan(touch, event);
    };
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    for (NameLabel* label : lblAnimal)
        dispatcher->addEventListenerWithSceneGraphPriority(wonRoundListener_->clone(), label);
    for (engine::Sprite* shadow : shadows)
        dispatcher->addEventListenerWithSceneGraphPriority(wonRoundListener_->clone(), shadow);
}

// One handler serves labels and shadows and tells them apart by the cast: a shadow replays the
// engine sound, a label swells and speaks its name.
bool MainScene::onWonRoundTouchBegan(engine::Touch* touch, engine::Event* event)
{
    engine::Node* node = event->getCurrentTarget();
    currentName_ = node->getName();
    if (!touchInside(node, touch)) return false;

    auto* label = dynamic_cast<NameLabel*>(node);
    if (!label) {
        engine::log("++++++++++++++++++SOUNDSOUND");
        replayEngineSound(engineSoundPath(currentName_));
        return true;
    }
    // Stops the running sounds first, so the name is not spoken over them.
    if (voiceId() != AudioEngine::INVALID_AUDIO_ID) stopVoiceAndEngine();
    auto found = std::find(roundNames.begin(), roundNames.end(), label->getName());
    const size_t k = static_cast<size_t>(found - roundNames.begin());
    if (found != roundNames.end() && k < lblAnimal.size() && k < labelScales.size()) {
        // For a scale of 0.7 the label grows to 0.8, shrinks by the factor 0.6 to 0.48 and returns
        // to 0.7.
        const float scale = labelScales[k];
        // The middle step scales by the factor (not to it), as the label always has.
        lblAnimal[k]->runAction(Actions::sequence(Actions::scaleTo(0.2f, scale + 0.1f),
                                                  Actions::scaleBy(0.2f, scale - 0.1f), Actions::scaleTo(0.2f, scale)));
    }
    speakName(label->getName());
    return true;
}

void MainScene::particleWin() { addBalloonReward(); }

void MainScene::stepRound(float)
{
    // Dividing the height puts the ground shadow below its vehicle: at 100 for a vehicle at 150.
    // It is also moved while hidden during a drag, so it is in place when shown again. Placed
    // vehicles have left both lists and are not followed.
    for (size_t i = 0; i < groundShadows.size() && i < sprites.size(); ++i)
        groundShadows[i]->setPosition(sprites[i]->getPositionX(), sprites[i]->getPositionY() / 1.5f);
}

void MainScene::animateLabelsAgain()
{
    for (NameLabel* label : lblAnimal) {
        RoundRandom::reseedFromClock();
        animateLabel(label, RoundRandom::below(4));
    }
}

void MainScene::animateLabel(NameLabel* label, int animation)
{
    // These fonts always get the swell, whatever animation was drawn.
    if (LanguageManager::usesCjkColorFont()) {
        label->runAction(cjkSwell());
        return;
    }
    switch (animation) {
    case 2: label->flyInFromLeft(kLabelAnimationSeconds); break;
    case 1: label->typewriter(kLabelAnimationSeconds); break;
    case 3: label->flyInFromBottom(kLabelAnimationSeconds); break;
    // A draw of 0 ends here, as animateLabelsAgain draws from 0 to 3.
    default: label->jump(kLabelAnimationSeconds, kLabelJumpHeight); break;
    }
}

void MainScene::showEndControls() { controlEndGame(); }

void MainScene::controlEndGame()
{
    // Dims the round: the overlay lies above the resting vehicles and below the controls. It is
    // added under the name by which imagePlayAgain removes it.
    engine::Sprite* overlay = engine::Sprite::create(kOverlayPicture);
    if (overlay) {
        const engine::Size& overlaySize = overlay->getContentSize();
        if (overlaySize.width > 0 && overlaySize.height > 0)
            overlay->setScale(w / overlaySize.width, h / overlaySize.height);
        overlay->setOpacity(80);
        overlay->setPosition(w / 2, h / 2);
        addChild(overlay, kOverlayZ, "bg_sd");
    }

    engine::Sprite* next = addEndControl(kNextFrame, kNextTag, "nextBtn", kControlZ);
    if (next) {
        // Both controls start outside the left edge, at -480 on a screen of 960, and travel in.
        next->setPosition(-w / 2, h / 2);
        next->setScale(0.8f);
        next->runAction(
            Actions::repeatForever(Actions::sequence(Actions::scaleTo(1, 0.85f), Actions::scaleTo(1, 0.75f))));
        // The easing spans the wait and the jump as one action of 6.5 seconds, so the time is bent
        // over both parts. It runs beside the endless pulse, which changes only the scale.
        next->runAction(Actions::easeElasticInOut(
            Actions::sequence(Actions::delay(3.5f), Actions::jumpTo(3, Vec2(2 * w / 3, h / 2), 300, 1)),
            kElasticPeriod));
    }
    engine::Sprite* again = addEndControl(kPlayAgainFrame, kPlayAgainTag, "playAgain", kControlZ);
    if (again) {
        again->setPosition(-w / 2, h / 2);
        again->setScale(0.8f);
        // Half a turn in 3 seconds, so a full turn takes 6.
        again->runAction(Actions::repeatForever(Actions::rotateBy(3, 180)));
        again->runAction(Actions::moveTo(3.5f, Vec2(w / 3, h / 2)));
    }
    listenToEndControls({next, again});
}

void MainScene::onNextControl() { imageNextButton(); }

void MainScene::onPlayAgainControl() { imagePlayAgain(); }

void MainScene::imageNextButton() { goNext(); }

void MainScene::leaveRound()
{
    // The shell's own steps run first; then the labels stop listening, so a touch during the
    // change of scene does not start a name again.
    PuzzleRoundScene::leaveRound();
    removeLabelListeners();
}

void MainScene::imagePlayAgain()
{
    // Replays the same three vehicles in this scene. Controls and overlay go first, then the full
    // lists come back from the copies, since the loop below needs every vehicle with its shadows.
    playEffect(kClickSound);
    clearEndControls();
    removeChildByName("bg_sd");
    engine::log("sprites_clone ::%d", static_cast<int>(sprites_clone.size()));
    engine::log("sprites ::%d", static_cast<int>(sprites.size()));
    sprites = sprites_clone;
    shadows = shadows_clone;
    groundShadows = groundShadows_clone;
    if (gameManager_) gameManager_->setLogEvent("CLICK_REPLAY_MEDIUM", "ReplayMedium", "2");

    engine::EventDispatcher* dispatcher = getEventDispatcher();
    const float y = trayRowY();
    for (size_t i = 0; i < sprites.size(); ++i) {
        engine::Sprite* vehicle = sprites[i];
        groundShadows[i]->setVisible(true);
        // The same places that setPosByAction uses for three vehicles: 720, 480 and 240 on a
        // screen of 960.
        vehicle->runAction(Actions::moveTo(kReplaySlideSeconds, Vec2(w * 0.25f * (3 - static_cast<float>(i)), y)));
        vehicle->setLocalZOrder(kVehicleZ);
        shadows[i]->setVisible(true);
        shadows[i]->setLocalZOrder(kVehicleZ);
        groundShadows[i]->setLocalZOrder(kGroundShadowZ);
        vehicle->runAction(Actions::scaleTo(kReplaySlideSeconds, kVehicleScale));
        // There can be fewer labels than vehicles, as a label that could not be made has no entry.
        if (i < lblAnimal.size()) {
            lblAnimal[i]->setVisible(false);
            dispatcher->removeEventListenersForTarget(lblAnimal[i]);
        }
        // Labels and shadows lose their won-round listeners here, because the next win adds new
        // ones; left in place, they would answer during play and then twice.
        dispatcher->removeEventListenersForTarget(shadows[i]);
        // Undoes the pause set when the vehicle was placed; without it the vehicle could not be
        // dragged again.
        dispatcher->resumeEventListenersForTarget(vehicle);
    }
}

void MainScene::removeLabelListeners()
{
    for (NameLabel* label : lblAnimal) getEventDispatcher()->removeEventListenersForTarget(label);
}

void MainScene::imageHomeButton(engine::Ref*) { goHome(); }
