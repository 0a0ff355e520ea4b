/*
 * Plays a shadow-matching round from the first draw to the replay. init picks a category, then
 * randomSprite draws three keys, the last being the answer, and builds the nodes; its results feed
 * the sound preloads and the drag guide, so it has to run before them. A drop goes through
 * onTouchEnded to placeCandidate, which counts it, takes the candidate out of play and calls
 * winGame. The end timers registered in init then speak the name, play the engine sound and bring
 * in the end controls. Play-again rebuilds the state from copies of the pointer lists, while next
 * leaves through the base class.
 */
#include "puzzle/EasyMode.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/GameUtils.h"
#include "app/LanguageManager.h"
#include "app/RoundRandom.h"
#include "app/Settings.h"

#include "engine/Actions.h"
#include "engine/AnimatedLabel.h"
#include "engine/AudioEngine.h"
#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"

#include <cstddef>
#include <optional>

using engine::Actions;
using engine::Vec2;

namespace {

// Drawing order: waiting candidates at 0 lie below the end controls (23 and 24) and the label
// (30), and a dragged candidate at 100 passes over them.
constexpr int kCandidateZ = 0;
constexpr int kDraggedZ = 100;
constexpr int kLabelZ = 30;
constexpr int kPlayAgainZ = 23;
constexpr int kNextZ = 24;

// Shared by the target and the home markers. Its frame size is also the size of the drop area
// tested in onTouchEnded, so a larger picture makes a drop easier to hit.
constexpr const char* kMarkerFrame = "cham.png";
constexpr const char* kNextFrame = "next.png";
constexpr const char* kPlayAgainFrame = "playAgain2.png";
constexpr const char* kCorrectSound = "Music/magic1.mp3";
constexpr const char* kSecondCorrectSound = "Music/magic6.mp3";
constexpr const char* kFailSound = "Music/fail.mp3";
constexpr const char* kClickSound = "Music/click.mp3";

// Scales of a candidate: waiting, held or placed.
constexpr float kCandidateScale = 0.6f;
constexpr float kHeldScale = 1.35f;
// Equal to kHeldScale, so a held or placed candidate is drawn at the scale of the shadow it has to
// cover. Change the two together.
constexpr float kShadowScale = 1.35f;
constexpr float kLabelScale = 0.7f;
// Seconds.
constexpr float kHomeBobSeconds = 1.3f;
constexpr float kHomeFade = 0.8f;
constexpr float kSlideSeconds = 0.6f;
constexpr float kElasticPeriod = 0.6f;
constexpr float kReplaySeconds = 0.4f;
constexpr float kSwellSeconds = 0.7f;

// The burst of the correct drop.
constexpr PuzzleRoundScene::DropBurst kBurst = {0.3f, 0.4f, 30, 200, true, 20};

// Which candidate (index into sprites) takes the bottom, middle and top place, per draw.
constexpr int kColumnOrders[3][3] = {{1, 0, 2}, {1, 2, 0}, {2, 1, 0}};

// Easy mode swells its label instead of the category animation only in the Chinese and Japanese
// colour fonts (the Korean one keeps the category animation).
bool usesSwellFont()
{
    const std::optional<LanguageManager::Script> script = LanguageManager::colorFontScript();
    // An empty optional equals neither script, so a language without a colour font gives false and
    // keeps the category animation.
    return script == LanguageManager::Script::CHINESE || script == LanguageManager::Script::JAPANESE;
}

// The shell's defaults (every third next asks for an ad, guarded, a 0.3 s fade to the next
// round) with a 0.8 s fade home; only a next that goes on at once sends its event (afterNext).
PuzzleRoundScene::ModeExits easyExits()
{
    PuzzleRoundScene::ModeExits exits;
    // A pointer to the static factory lets the base class start a fresh round without knowing this
    // type.
    exits.createScene = &EasyMode::createScene;
    exits.homeFade = kHomeFade;
    exits.nextReport = {"CLICK_NEXT_EASY", "NextEasy", "1", PuzzleRoundScene::CacheStep::CLEAR_AFTER};
    exits.homeReport = {"CLICK_HOME_EASY", "HomeEasy", "1", PuzzleRoundScene::CacheStep::CLEAR_AFTER};
    return exits;
}

} // namespace

// The base is constructed before this class's members, so easyExits has to stay free of them.
EasyMode::EasyMode() : PuzzleRoundScene(easyExits()) {}

EasyMode::~EasyMode() = default;

engine::Scene* EasyMode::createScene() { return createRoundScene<EasyMode>(kGravityY, "EasyMode"); }

// --- tables -------------------------------------------------------------------------------------

const std::vector<std::vector<std::string>>& EasyMode::vehicleLists()
{
    // The order is air, land, sea, which is not the numbering of category. A key also names its
    // files, "EasyMode/<key>.png" and "EasyMode/<key>_sd.png", and its label text, so a new key
    // needs these too. A list needs at least three different keys, or the draw in buildCandidates
    // would never end; the shortest here has 12.
    static const std::vector<std::vector<std::string>> lists = {
        // Air
        {"aeroplane_1_r", "aeroplane_2_r", "aeroplane_3_r", "aeroplane_4_r", "helicopter_2_r", "Helicopter_3_r",
         "helicopter_r", "hotAirBalloon_r", "jetFighter_1_r", "jetFighter_2_r", "seaplane_r", "Rocket_r"},
        // Land
        {"ambulance_r",      "bicycle_2_r",    "bicycle_r",   "bulldozer_r",   "car_1_r",
         "pickuptruck",      "car_3_r",        "car_4_r",     "cementMixer_r", "concreteMixer_2_r",
         "convertible_r",    "crawlerCrane_r", "dumpTruck_r", "excavator_r",   "fireTruck_r",
         "garbageTruck_r",   "monsterTruck_r", "moto_r",      "moto_r2",       "policeCar_r",
         "racingCar_r",      "sportCar_r",     "taxi_r",      "towerCrane_r",  "towTruck_r",
         "tractor_r",        "truck_r",        "van_r1",      "van_r2",        "RoadSweepers_r",
         "PoliceMotorbike_r"},
        // Sea
        {"cargoShip_r", "CruiseShip_r", "ferry_r", "fishingBoat_r2", "hovercraft_r", "hydrofoil_r", "kayak_r",
         "lifeboat_r", "motorBoat_1_r", "motorBoat_2_r", "motorBoat_3_r", "pirateBoat_r", "pontoonBoat_1_r",
         "rowingBoat_r", "sailboat_r", "ship_1_r", "submarine_r", "vikingBoat_r", "yacht_r"}};
    return lists;
}

const std::vector<std::string>& EasyMode::backgroundPictures()
{
    // randomSprite picks from fixed ranges of this list, starting at 0, 5 and 9. Inserting or
    // removing a picture moves the later ones into another category unless those offsets change
    // too.
    static const std::vector<std::string> pictures = {
        "Background/B1.png", "Background/B2.png", "Background/B3.png", "Background/B4.png", "Background/B5.png",
        "Background/A1.png", "Background/A2.png", "Background/A3.png", "Background/A4.png", "Background/C1.png",
        "Background/C2.png", "Background/C3.png", "Background/C4.png"};
    return pictures;
}

const std::string& EasyMode::answerKey() const
{
    // Static, so the reference returned for a missing key stays valid after the call.
    static const std::string none;
    const size_t index = static_cast<size_t>(answerIndex);
    // The cast turns a negative index into a huge one, so this single comparison catches both ends
    // of the range as well as an empty list.
    return index < vehicleList.size() ? vehicleList[index] : none;
}

// --- creation -----------------------------------------------------------------------------------

bool EasyMode::init()
{
    if (!AdsScene::initWithColor(engine::Color4B::WHITE)) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    w = visible.width;
    h = visible.height;
    AudioManager::getInstance()->clearCache();
    RoundRandom::reseedFromClock();
    // Drawn after the reseed and before randomSprite, which reads it. Land owns two of the four
    // values, so it comes up about twice as often as air or sea.
    category = RoundRandom::below(4);

    addHomeButton(kHomeBobSeconds, [this](engine::Ref* sender) { imageHomeButton(sender); });
    randomSprite();
    const Vec2 centre = layerCentre();
    // The three timers get the same centre and differ in speed. At 110, 95 and 85 points per
    // second over equal distances, the name comes first, the engine sound second and the end
    // controls last.
    addEndTimer("endImg", centre, kNameTimerSpeed, [this] { onNameTimer(); });
    addEndTimer("soundCar", centre, kSoundTimerSpeed, [this] { onSoundTimer(); });
    // lastSound runs here rather than at the win, so the label and the shadow answer touches only
    // once the round has been closed.
    addEndTimer("endSound", centre, kEndTimerSpeed, [this] {
        endWonRound();
        lastSound();
    });
    initAdsScene();
    preloadAnswerSounds();
    showDragGuide();
    scheduleUpdate();
    return true;
}

Vec2 EasyMode::layerCentre() const
{
    const engine::Rect box = getBoundingBox();
    return Vec2(box.getMidX(), box.getMidY());
}

void EasyMode::preloadAnswerSounds()
{
    // Both paths depend on the answer, and voicePath also on the stem and format that randomSprite
    // stores at its end.
    preloadAndList(engineSoundPath(answerKey()));
    preloadAndList(voicePath());
}

void EasyMode::showDragGuide()
{
    engine::UserDefault* settings = Settings::store();
    // Shown once per settings store. With fewer than three candidates the method leaves before
    // setting the flag, so a later round can still show the guide.
    if (settings->getBoolForKey(SettingKeys::kEasyGuide) || sprites.size() < 3 || targetMarkers.size() < 3) return;
    settings->setBoolForKey(SettingKeys::kEasyGuide, true);
    // Index 2 is the answer: the guide runs from its place in the column to the marker on the
    // shadow.
    AudioManager::getInstance()->guideMove(this, sprites[2]->getPosition(), targetMarkers[2]->getPosition());
}

// --- round set-up -------------------------------------------------------------------------------

void EasyMode::randomSprite()
{
    backgroundFiles = backgroundPictures();
    const std::vector<std::vector<std::string>>& lists = vehicleLists();
    if (category == 0) {
        // Gives 5 to 8, the A pictures. Category 3 below takes 0 to 4, the B pictures, and the
        // land categories 9 to 12, the C pictures.
        backgroundIndex = RoundRandom::below(4) + 5;
        vehicleList = lists[0];
    } else if (category == 3) {
        backgroundIndex = RoundRandom::below(5);
        // Category 3 maps to list 2, since categories 1 and 2 share list 1. Never use category
        // directly as an index into the lists.
        vehicleList = lists[2];
    } else {
        backgroundIndex = RoundRandom::below(4) + 9;
        vehicleList = lists[1];
    }
    const std::string& file = backgroundFiles[static_cast<size_t>(backgroundIndex)];
    engine::log("randomBackgroundAgain : %ld", static_cast<long>(backgroundIndex));
    engine::log("Background : %s", file.c_str());
    if (engine::Sprite* background = engine::Sprite::create(file)) {
        background->setPosition(w / 2, h / 2);
        const engine::Size& size = background->getContentSize();
        // The axes are scaled separately, so the picture fills the screen but may be stretched:
        // 1000 by 500 on a 2000 by 1500 screen gives 2 and 3. The test avoids a division by zero.
        if (size.width > 0 && size.height > 0) background->setScale(w / size.width, h / size.height);
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(background, 0, "bg");
    }

    buildCandidates();
    buildShadow();
    buildLabel();
    arrangeColumn();
    // Home markers copy the candidates' positions, so this has to follow arrangeColumn.
    for (engine::Sprite* candidate : sprites) {
        engine::Sprite* home = engine::Sprite::createWithSpriteFrameName(kMarkerFrame);
        if (!home) continue;
        home->setPosition(candidate->getPosition());
        home->setVisible(false);
        addChild(home, 0, "knowPos");
        homeMarkers.push_back(home);
    }
    // Copies of pointers, not of nodes. They are taken while the lists are complete, because a
    // correct drop later erases an entry from sprites and targetMarkers.
    spritesCopy = sprites;
    targetMarkersCopy = targetMarkers;
    const std::string& key = answerKey();
    const size_t underscore = key.find('_');
    // For "bicycle_2_r" this is 7; for "pickuptruck", which has no underscore, it is -1.
    underscore_ = underscore == std::string::npos ? -1 : static_cast<int>(underscore);
    spokenStem_ = spokenStem(key);
    voiceFormat_ = AudioManager::floderSound + "/%s.mp3";
    emitter_ = addDropBurst(kBurst);
}

void EasyMode::buildCandidates()
{
    const int listSize = static_cast<int>(vehicleList.size());
    for (int k = 0; k < 3; ++k) {
        // The member itself is the draw variable, so after the loop it holds the last index. Draws
        // of 7, 3, 3 and 10 reject the second 3 and leave 10 as the answer.
        answerIndex = RoundRandom::below(listSize);
        while (GameUtils::contains(usedIndices, answerIndex)) answerIndex = RoundRandom::below(listSize);
        usedIndices.push_back(answerIndex);
        const std::string& key = vehicleList[static_cast<size_t>(answerIndex)];
        engine::Sprite* candidate = engine::Sprite::create(GameUtils::fill("EasyMode/%s.png", key));
        engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName(kMarkerFrame);
        // Both sprites are checked before either is stored, so sprites and targetMarkers keep
        // equal lengths and matching indices.
        if (!candidate || !marker) {
            engine::log("EasyMode: the candidate %s could not be made", key.c_str());
            continue;
        }
        candidate->setScale(kCandidateScale);
        candidate->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprites.push_back(candidate);
        addChild(candidate, kCandidateZ);
        addChild(marker, 0);
        targetMarkers.push_back(marker);
        // Attaches its listener to sprites.back(), so it has to come after the push of this
        // candidate.
        touchEvent();
    }
    for (size_t i = 0; i < targetMarkers.size(); ++i) {
        // The last marker gets the same point as the shadow in buildShadow; keep the two in step.
        // The others sit at twice the screen width, where a drop cannot reach them.
        const bool answer = i + 1 == targetMarkers.size();
        targetMarkers[i]->setPosition(answer ? Vec2(2 * w / 3, h / 1.78f) : Vec2(2 * w, h / 2));
    }
}

void EasyMode::buildShadow()
{
    engine::Sprite* shadow = engine::Sprite::create(GameUtils::fill("EasyMode/%s_sd.png", answerKey()));
    if (!shadow) return;
    shadow->setScale(kShadowScale);
    shadow->setAnchorPoint(Vec2(0.5f, 0.5f));
    shadow->setPosition(2 * w / 3, h / 1.78f);
    shadow->setTag(kShadowTag);
    addChild(shadow, 0, "foo_off");
}

void EasyMode::buildLabel()
{
    const std::string& key = answerKey();
    label_ =
        engine::AnimatedLabel::createWithBMFont(GameUtils::fill("fonts/NewFontEasy/%s.fnt", LanguageManager::fontEasy),
                                                LanguageManager::getInstance()->getStringForKey(key),
                                                engine::TextHAlignment::CENTER, static_cast<int>(w), Vec2::ZERO);
    if (!label_) return;
    const float cw = label_->getContentSize().width;
    // The width is read before the scale is set. A width of 600 puts the label at 2w/3, while 900
    // puts it at w/2 + 150, further right the longer the name is.
    label_->setPosition(cw > 800 ? Vec2(w / 2 + cw / 6, h / 6 + 66) : Vec2(2 * w / 3, h / 6 + 66));
    // Names above 1000 also move up: 1200 gives x = w/2 + 200 and y = h/6 + 120 instead of h/6 +
    // 66.
    if (cw > 1000) label_->setPosition(w / 2 + cw / 6, h / 6 + 120);
    engine::log("%s______SIZE LABEL :%f", key.c_str(), cw);
    // Stays hidden until winGame, since the name would give the answer away.
    label_->setVisible(false);
    label_->setScale(kLabelScale);
    label_->setTag(kLabelTag);
    addChild(label_, kLabelZ, "lblName");
}

void EasyMode::arrangeColumn()
{
    if (sprites.size() < 3) return;
    RoundRandom::reseedFromClock();
    // Picks a row of kColumnOrders. Row 0 is {1, 0, 2}: candidate 1 at the bottom, 0 in the
    // middle, 2 on top. The answer, candidate 2, is on top in row 0, in the middle in row 1 and at
    // the bottom in row 2, so its place does not reveal it.
    const int a = RoundRandom::below(3);
    const float x = sprites[0]->getContentSize().width / 3;
    const float ys[3] = {h / 4 + sprites[0]->getContentSize().height / 9,
                         h / 2 + sprites[1]->getContentSize().height / 9,
                         3 * h / 4 + sprites[2]->getContentSize().height / 9};
    for (int place = 0; place < 3; ++place)
        sprites[static_cast<size_t>(kColumnOrders[a][place])]->setPosition(x, ys[place]);
}

// --- input --------------------------------------------------------------------------------------

void EasyMode::touchEvent()
{
    if (sprites.empty()) return;
    // A new listener is made per candidate and replaces the member, which ends up holding the last
    // one. lastSound clones that one.
    dragListener_ = engine::EventListenerTouchOneByOne::create();
    dragListener_->setSwallowTouches(true);
    dragListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    dragListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    dragListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    dragListener_->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(dragListener_.get(), sprites.back());
}

bool EasyMode::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    engine::Node* node = event->getCurrentTarget();
    if (!touchInside(node, touch)) return false;
    // The same handlers serve candidates, shadow and label. Candidates get no tag here, so they
    // fall through to the last branch and are picked up.
    if (node->getTag() == kShadowTag) {
        replayEngineSound(engineSoundPath(answerKey()));
    } else if (node->getTag() == kLabelTag) {
        speak(voicePath());
        if (label_) label_->swell(kSwellSeconds);
    } else {
        node->setLocalZOrder(kDraggedZ);
        node->setScale(kHeldScale);
    }
    return true;
}

void EasyMode::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    engine::Node* node = event->getCurrentTarget();
    if (node->getTag() == kShadowTag || node->getTag() == kLabelTag) return;
    // Adding the movement instead of jumping to the touch point keeps the spot where the finger
    // took hold of the picture.
    node->setPosition(node->getPosition() + touch->getDelta());
    node->setLocalZOrder(kDraggedZ);
}

void EasyMode::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    engine::Node* dragged = event->getCurrentTarget();
    if (dragged->getTag() == kShadowTag || dragged->getTag() == kLabelTag) return;
    // Has to precede the loop: the box read there is then that of the waiting scale, 0.6, not of
    // the larger held one.
    dragged->setScale(kCandidateScale);
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    for (size_t i = 0; i < sprites.size() && i < targetMarkers.size(); ++i) {
        const engine::Rect box = sprites[i]->getBoundingBox();
        const engine::Rect target(targetMarkers[i]->getPosition(), targetMarkers[i]->getContentSize());
        engine::log("sprites.size(): %d", static_cast<int>(sprites.size()));
        // The touch point selects the candidate, and its box then has to overlap its own marker.
        // Only the answer's marker is on screen, so another candidate dropped on the shadow counts
        // as a miss.
        if (!box.containsPoint(p)) {
            engine::log("Not Touch in Shape_Off");
            continue;
        }
        dragged->setLocalZOrder(kCandidateZ);
        sprites[i]->setAnchorPoint(Vec2(0.5f, 0.5f));
        if (box.intersectsRect(target)) {
            placeCandidate(i);
            // placeCandidate has just erased from the vectors this loop walks and has already sent
            // the others home, so the loop must not go on.
            return;
        }
        playEffect(kFailSound);
        engine::log("Not collision");
    }
    setPosByAction();
}

void EasyMode::onTouchCancelled(engine::Touch*, engine::Event* event)
{
    engine::Node* dragged = event->getCurrentTarget();
    if (dragged->getTag() == kShadowTag || dragged->getTag() == kLabelTag) return;
    dragged->setScale(kCandidateScale);
    dragged->setLocalZOrder(kCandidateZ);
    setPosByAction();
}

void EasyMode::placeCandidate(size_t index)
{
    engine::Sprite* candidate = sprites[index];
    // Raised before winGame, which acts only on the value 1.
    ++win;
    playEffect(kCorrectSound);
    playEffect(kSecondCorrectSound);
    if (engine::Node* shadow = getChildByName("foo_off")) shadow->setVisible(false);
    candidate->setPosition(targetMarkers[index]->getPosition());
    candidate->setScale(kHeldScale);
    // Keeps the placed picture from being dragged off the shadow; imagePlayAgain resumes the
    // listener.
    getEventDispatcher()->pauseEventListenersForTarget(candidate);
    // A slide home that is still running would otherwise pull the candidate away from the shadow.
    candidate->stopAllActions();
    if (emitter_) {
        emitter_->setPosition(candidate->getPosition());
        emitter_->resetSystem();
    }
    // Only the pointer leaves the list; the node stays a child of the layer and spritesCopy still
    // refers to it. Erasing before winGame keeps the placed picture visible, as winGame hides
    // whatever is left in sprites. homeMarkers is not shortened, yet still matches: the answer is
    // the last entry, so the indices of the others do not move.
    sprites.erase(sprites.begin() + static_cast<std::ptrdiff_t>(index));
    targetMarkers.erase(targetMarkers.begin() + static_cast<std::ptrdiff_t>(index));
    engine::log("win : %d", win);
    winGame();
    setPosByAction();
}

void EasyMode::setPosByAction()
{
    for (size_t i = 0; i < sprites.size() && i < homeMarkers.size(); ++i) {
        engine::Sprite* candidate = sprites[i];
        // The move below is relative, so a slide still running would add to it and carry the
        // candidate past its home.
        candidate->stopAllActions();
        // From (500, 300) to a home at (100, 200) this is (-400, -100).
        const Vec2 delta = homeMarkers[i]->getPosition() - candidate->getPosition();
        candidate->runAction(Actions::easeElasticOut(Actions::moveBy(kSlideSeconds, delta), kElasticPeriod));
    }
}

// --- sounds -------------------------------------------------------------------------------------

std::string EasyMode::voicePath() const { return GameUtils::fill(voiceFormat_.c_str(), spokenStem_); }

// --- end of round -------------------------------------------------------------------------------

void EasyMode::winGame()
{
    // A second correct drop without a reset would give 2 and do nothing, which is why
    // imagePlayAgain sets the count back to 0.
    if (win != 1) return;
    engine::log("CHIEN THANG");
    beginWin();
    if (label_) {
        label_->setVisible(true);
        label_->swell(kSwellSeconds);
    }
    for (engine::Sprite* candidate : sprites) {
        // Hiding alone does not switch off a listener, so the losing candidates are paused as
        // well.
        getEventDispatcher()->pauseEventListenersForTarget(candidate);
        candidate->setVisible(false);
    }
    particleWin();
}

void EasyMode::particleWin() { addBalloonReward(); }

void EasyMode::onNameTimer()
{
    speak(voicePath());
    // The voice comes first, so the name is still spoken when no label could be made.
    if (!label_) return;
    if (usesSwellFont()) {
        label_->swell(kSwellSeconds);
        return;
    }
    // The two land categories differ here: 1 jumps, while 2 shares the flight from the left with
    // sea, 3.
    switch (category) {
    case 0: label_->flyInFromBottom(1.0f); break;
    case 1: label_->jump(1.0f, 10); break;
    default: label_->flyInFromLeft(0.7f); break;
    }
}

void EasyMode::onSoundTimer()
{
    playEngineSound(engineSoundPath(answerKey()));
    engine::log("Music/Speaker/vietnam/%s.mp3", answerKey().c_str());
    engine::log("%s", engineSoundPath(answerKey()).c_str());
}

void EasyMode::showEndControls()
{
    controlEndGame();
    if (engine::Node* next = getChildByName("nextBtn")) next->setVisible(true);
}

void EasyMode::controlEndGame()
{
    engine::Sprite* next = addEndControl(kNextFrame, kNextTag, "nextBtn", kNextZ);
    if (next) {
        // Starts beyond the left edge. Pulse and flight are separate actions that run side by
        // side.
        next->setPosition(-w / 4, h / 2);
        next->setScale(0.8f);
        next->runAction(
            Actions::repeatForever(Actions::sequence(Actions::scaleTo(1, 0.85f), Actions::scaleTo(1, 0.75f))));
        // The ease wraps the delay and the jump together, so it shapes the whole seven seconds and
        // not just the final leap.
        next->runAction(Actions::easeElasticInOut(
            Actions::sequence(Actions::delay(6), Actions::jumpTo(1, Vec2(w / 6, h / 3.6f + 60), 300, 1)), 0.8f));
    }
    engine::Sprite* again = addEndControl(kPlayAgainFrame, kPlayAgainTag, "playAgain", kPlayAgainZ);
    if (again) {
        again->setPosition(-w / 2, h / 2);
        again->setScale(0.8f);
        again->runAction(Actions::repeatForever(Actions::rotateBy(3, 180)));
        // The height comes to 0.7h + 50. On a 1200 by 800 screen this control ends at (200, 610),
        // above the next button at about (200, 282).
        again->runAction(Actions::moveTo(3.5f, Vec2(w / 6, h * 0.25f * 2.8f + 50)));
    }
    listenToEndControls({next, again});
}

bool EasyMode::acceptsEndControlTouch()
{
    engine::log("AudioManager::clickONE1: %d", AudioManager::clickONE);
    return AudioManager::clickONE < 1;
}

void EasyMode::onNextControl()
{
    // Silences the voice and the engine sound before the round is left, and likewise before a
    // replay below.
    stopVoiceAndEngine();
    imageNextButton();
}

void EasyMode::onPlayAgainControl()
{
    stopVoiceAndEngine();
    imagePlayAgain();
    engine::log("____again");
}

void EasyMode::lastSound()
{
    // Null when no candidate could be made; there is then nothing to clone.
    if (!dragListener_) return;
    for (const char* name : {"lblName", "foo_off"})
        if (engine::Node* node = getChildByName(name))
            getEventDispatcher()->addEventListenerWithSceneGraphPriority(dragListener_->clone(), node);
}

// --- next, play again, home ---------------------------------------------------------------------

void EasyMode::imageNextButton() { goNext(); }

void EasyMode::afterNext(bool askedForAd)
{
    engine::log("AudioManager::clickONE2: %d", AudioManager::clickONE);
    if (askedForAd) {
        engine::log("AudioManager::clickONE2: show interstitial");
        return;
    }
    report(nextReport());
    engine::log("____next");
}

void EasyMode::imagePlayAgain()
{
    playEffect(kClickSound);
    scheduleUpdate();
    win = 0;
    clearEndControls();
    AudioManager::getInstance()->clearClick();
    // Brings the placed candidate back into play. This has to precede the loop below, which would
    // otherwise skip it.
    sprites = spritesCopy;
    targetMarkers = targetMarkersCopy;
    if (label_) label_->setVisible(false);
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    for (size_t i = 0; i < sprites.size() && i < homeMarkers.size(); ++i) {
        engine::Sprite* candidate = sprites[i];
        // Undoes the pauses made by winGame and placeCandidate.
        dispatcher->resumeEventListenersForTarget(candidate);
        candidate->setVisible(true);
        // Move and scale run together for 0.4 s: the answer leaves the shadow and shrinks from
        // 1.35 to 0.6, while the others are normally at home already.
        candidate->runAction(Actions::moveTo(kReplaySeconds, homeMarkers[i]->getPosition()));
        candidate->runAction(Actions::scaleTo(kReplaySeconds, kCandidateScale));
    }
    engine::Node* shadow = getChildByName("foo_off");
    if (shadow) shadow->setVisible(true);
    resetEndTimers(layerCentre().x);
    // Takes off the clones added by lastSound. Left in place, they would answer touches during the
    // new round and pile up with the next win.
    if (label_) dispatcher->removeEventListenersForTarget(label_);
    if (shadow) dispatcher->removeEventListenersForTarget(shadow);
    if (gameManager_) gameManager_->setLogEvent("CLICK_REPLAY_EASY", "ReplayEasy", "1");
}

void EasyMode::imageHomeButton(engine::Ref*) { goHome(); }
