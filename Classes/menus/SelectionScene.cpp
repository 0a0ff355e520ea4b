/*
 * Shows the list of modes over a landscape with drifting clouds and opens the one that is tapped.
 * A layout file supplies the list and its items; the code finds them by name, hangs a button, a
 * character and a label on each, and carries on without those the layout lacks. The strings in
 * modeNames_ join the parts, serving as item name, button picture, text key and touch lookup. A
 * tap goes through btnTouchEvent() to launch(), which changes the scene and stores the mode for
 * the next visit's scrolling. modeChosen_ lets a single choice through.
 */
#include "menus/SelectionScene.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/GameUtils.h"
#include "app/LanguageManager.h"
#include "app/RideSceneTable.h"
#include "app/RoundScene.h"
#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"
#include "app/Settings.h"
#include "menus/MenuActions.h"
#include "menus/MenuMusic.h"
#include "menus/ModeSceneTable.h"

#include "engine/Actions.h"
#include "engine/AnimatedLabel.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "spine/SkeletonAnimation.h"

#include <initializer_list>
#include <iterator>

using engine::Actions;
using engine::Vec2;
using engine::ui::Widget;

namespace {

// What each mode shows and reports, by mode index.
struct ModeEntry {
    // The LanguageManager font name of its label (read when the labels are built).
    const std::string* font;
    // Analytics screen name and class.
    const char* screen;
    const char* screenClass;
};

// launch() indexes kModeOpened by mode, so a shorter array would be read past its end.
static_assert(std::size(SettingKeys::kModeOpened) == static_cast<size_t>(SelectionScene::MODE_COUNT),
              "one opened flag per mode");

// Rows stand in mode order, because launch() and buildLabels() index them by mode. The fonts are
// held by address: a name changed before the labels are built still takes effect, and the table
// does not depend on those strings being initialised first.
const ModeEntry kModes[SelectionScene::MODE_COUNT] = {
    {&LanguageManager::fontHome1, "EasyScene", "EasyMode"},
    {&LanguageManager::fontHome2, "NormalScene", "MainScene"},
    {&LanguageManager::fontHome3, "HardScreen", "HardMode"},
    {&LanguageManager::fontHome4, "HardestScene", "HardMode"},
    {&LanguageManager::fontHome5, "DynamicScene", "HardMode"},
    {&LanguageManager::fontHome5, "RotateScene", "HardMode"},
    {&LanguageManager::fontHome5, "DrawScene", "drawScene"},
};

// The mode the list scrolls to on the first visit ("LEVEL4").
constexpr int kFirstVisitItem = 3;
// Points between two list items.
constexpr float kItemSpacing = 105;
// The list moves this far right of where the layout puts it.
constexpr float kListShift = 50;
// Mode buttons hang this far below their item; the last one sits this much further left.
constexpr float kButtonDrop = -70;
constexpr float kLastButtonShift = -40;
constexpr float kLabelX = 150;
constexpr float kLabelScale = 0.9f;
constexpr float kCharacterScale = 0.73f;
constexpr float kCharacterTimeScale = 0.7f;
constexpr float kCharacterX = 150;
constexpr float kModeFade = 0.4f;
constexpr float kHomeFade = 0.2f;
// Clouds past this far right of the screen come back this far left of it.
constexpr float kCloudMargin = 200;

// Label height on its button by language code; 0 for a code outside the table.
float labelY(const std::string& code)
{
    struct Row {
        float y;
        std::initializer_list<const char*> codes;
    };
    static const Row rows[] = {
        {70, {"en", "nl", "pt", "es", "fr", "de", "vi", "it"}},
        {65, {"ko", "ru", "th"}},
        {75, {"tr", "id", "in"}},
        {60, {"cn", "zh", "tw", "jp", "ja"}},
    };
    // "ko" gives 65 and "tr" gives 75. Some languages are listed under more than one code, such as
    // "jp" and "ja".
    for (const Row& row : rows)
        for (const char* known : row.codes)
            if (code == known) return row.y;
    // Zero doubles as "no entry": buildLabels() moves a label only for a height above 0.
    return 0;
}

// Drops only cached textures that nothing else holds, so those of scenes still alive stay loaded.
void purgeTextures() { engine::TextureCache::getInstance()->removeUnusedTextures(); }

// The distance is covered every 3 seconds: 90 means 30 points a second. Each round is relative to
// where the cloud then stands, so the drift goes on after update() has put the cloud back on the
// left.
engine::Action* driftRight(float distance) { return Actions::repeatForever(Actions::moveBy(3.0f, Vec2(distance, 0))); }

} // namespace

engine::Scene* SelectionScene::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (SelectionScene* layer = engine::createWithInit<SelectionScene>()) scene->addChild(layer);
    return scene;
}

bool SelectionScene::init()
{
    if (!BaseScene::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    w_ = visible.width;
    h_ = visible.height;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // "LEVEL1" to "LEVEL7". Filled before the list is built, since items, button pictures and
    // texts are looked up by these names.
    for (int mode = 0; mode < MODE_COUNT; ++mode) modeNames_.push_back("LEVEL" + std::to_string(mode + 1));
    buildHomeButton();
    // Null when the layout cannot be loaded. buildClouds() and listBtnChoose() accept that, which
    // leaves a scene with a working home button.
    engine::Node* root = buildLandscape();
    buildClouds(root);
    MenuMusic::startIfNoneHeld();
    listBtnChoose(root);
    scheduleUpdate();
    return true;
}

void SelectionScene::buildHomeButton()
{
    const char* picture = "Home/home.png";
    auto* home = engine::ui::Button::create(picture, picture, picture);
    home->setScale(0.5f);
    home->setPressedActionEnabled(true);
    const engine::Size& size = home->getContentSize();
    // The size is the unscaled one, the drawn button half of it. For a picture 200 wide the centre
    // is at 60 and the drawn half width is 50, which leaves a margin of 10 to the screen edge.
    home->setPosition(0.3f * size.width, h_ - 0.3f * size.height);
    addChild(home, 20);
    home->addTouchEventListener([home](engine::Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        // Disabled at once, so a second tap cannot start another switch while the transition runs.
        home->setEnabled(false);
        MenuMusic::playClick();
        SceneSwitcher::switchTo(SceneNames::kHome, SceneSwitcher::Transition::FADE_WHITE, kHomeFade);
    });
}

engine::Node* SelectionScene::buildLandscape()
{
    engine::Node* root = engine::LayoutReader::load("res/Home.csb");
    if (!root) return nullptr;
    root->setName("rootNode");
    root->setPosition(w_ / 2, h_ / 2);
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(root);
    return root;
}

void SelectionScene::buildClouds(engine::Node* root)
{
    engine::Node* trees = root ? root->getChildByName("tree_5") : nullptr;
    // update() checks both cloud pointers, so they may stay null from here on.
    if (!trees) {
        engine::log("res/Home.csb: no \"tree_5\", the clouds are left out");
        return;
    }
    const char* picture = "Home/bg_menu/cloud1.png";
    cloud1_ = engine::Sprite::create(picture);
    cloud1_->setName("cloud1");
    cloud1_->setPosition(600, 500);
    cloud2_ = engine::Sprite::create(picture);
    cloud2_->setName("cloud2");
    cloud2_->setPosition(300, 400);
    cloud2_->setFlippedX(true);
    trees->addChild(cloud1_);
    trees->addChild(cloud2_);
    cloud1_->runAction(driftRight(90));
    cloud2_->runAction(driftRight(70));
}

void SelectionScene::listBtnChoose(engine::Node* root)
{
    // The cast also yields null when a node of that name is not a list view, so both cases end in
    // the same early return.
    listView_ = root ? dynamic_cast<engine::ui::ListView*>(root->getChildByName("lview")) : nullptr;
    if (!listView_) {
        engine::log("res/Home.csb: no list \"lview\", the mode list is left out");
        return;
    }
    listView_->setItemsMargin(kItemSpacing);
    listView_->setScrollBarOpacity(0);
    listView_->setPositionX(root->convertToWorldSpace(listView_->getPosition()).x + kListShift);
    listView_->doLayout();
    // firstScrollItem() also records the first visit, so it is to be called once per scene.
    listView_->scrollToItem(firstScrollItem(), Vec2(0.5f, 0), Vec2(0.5f, 0), kScrollSeconds);

    // One slot per mode, null until its item is built. A mode missing from the layout keeps its
    // null, and the other indices stay right.
    buttons_.assign(MODE_COUNT, nullptr);
    labels_.assign(MODE_COUNT, nullptr);
    for (int mode = 0; mode < MODE_COUNT; ++mode) buildModeItem(mode);
    // The texts have to be loaded before buildLabels() asks for them by key.
    LanguageManager::getInstance()->readFile();
    buildLabels();
}

int SelectionScene::firstScrollItem() const
{
    engine::UserDefault* store = Settings::store();
    if (!store->getBoolForKey(SettingKeys::kFirstGo)) {
        store->setBoolForKey(SettingKeys::kFirstGo, true);
        // Written out immediately, so the next visit counts as a later one even if no mode is
        // picked now.
        store->flush();
        return kFirstVisitItem;
    }
    int remembered = store->getIntegerForKey(SettingKeys::kLevel);
    // launch() stores this value. A stored 5 scrolls to item 5; a value outside the table, such as
    // 9, falls back to item 3.
    return remembered >= 0 && remembered < MODE_COUNT ? remembered : kFirstVisitItem;
}

void SelectionScene::buildModeItem(int mode)
{
    const std::string& name = modeNames_[static_cast<size_t>(mode)];
    auto* item = dynamic_cast<Widget*>(listView_->getChildByName(name));
    if (!item) {
        engine::log("res/Home.csb: no item \"%s\" in the mode list", name.c_str());
        return;
    }
    // Item and button share the handler, so a tap on either picks the mode.
    auto handler = [this](engine::Ref* sender, Widget::TouchEventType type) { btnTouchEvent(sender, type); };
    item->addTouchEventListener(handler);
    auto* button = engine::ui::Button::create(GameUtils::fill("Home/button_menu/%s.png", name));
    button->addTouchEventListener(handler);
    float x = item->getContentSize().width / 2 + (mode == PAINT ? kLastButtonShift : 0);
    button->setPosition(x, kButtonDrop);
    // The button gets the item's own name, because btnTouchEvent() identifies the mode by the name
    // of the node touched. Order 3 draws it in front of the character at 2.
    item->addChild(button, 3, name);

    // Serves as both skin and animation name: mode 0 plays "man1" in skin "man1". The seven
    // characters share one skeleton file.
    std::string character = "man" + std::to_string(mode + 1);
    auto* man = skeleton::SkeletonAnimation::createWithJsonFile("Home/manchoi/man.json", "Home/manchoi/man.atlas",
                                                                kCharacterScale);
    man->setSkin(character);
    man->setAnimation(0, character, true);
    man->setTag(mode);
    man->setTimeScale(kCharacterTimeScale);
    man->setPosition(kCharacterX, 0);
    item->addChild(man, 2);

    buttons_[static_cast<size_t>(mode)] = button;
}

void SelectionScene::buildLabels()
{
    const std::string& language = AudioManager::languageCurrent;
    for (int mode = 0; mode < MODE_COUNT; ++mode) {
        engine::ui::Button* button = buttons_[static_cast<size_t>(mode)];
        // Modes without an item have no button to carry a label.
        if (!button) continue;
        const std::string& name = modeNames_[static_cast<size_t>(mode)];
        auto* label =
            engine::AnimatedLabel::createWithBMFont(GameUtils::fill("fonts/NewFont/%s.fnt", *kModes[mode].font),
                                                    LanguageManager::getInstance()->getStringForKey(name),
                                                    engine::TextHAlignment::CENTER, static_cast<int>(w_), Vec2::ZERO);
        if (!label) continue;
        // Codes that are not two letters, or not in the table, leave the label at its button's origin.
        float y = language.size() == 2 ? labelY(language) : 0;
        if (y > 0) label->setPosition(kLabelX, y);
        label->setScale(kLabelScale);
        // As the button's child the label is placed relative to it and moves with it.
        button->addChild(label, 1);
        labels_[static_cast<size_t>(mode)] = label;
    }
}

// --- input ----------------------------------------------------------------------------------------

void SelectionScene::btnTouchEvent(engine::Ref* sender, Widget::TouchEventType type)
{
    // Acts on release inside the node. Once a mode has been chosen, later releases are ignored,
    // whichever item they come from.
    if (type != Widget::TouchEventType::ENDED || modeChosen_) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    int mode = 0;
    while (node && mode < MODE_COUNT && modeNames_[static_cast<size_t>(mode)] != node->getName()) ++mode;
    // A sender that is not a node, or whose name is no mode name, is ignored.
    if (!node || mode == MODE_COUNT) return;
    // A mode whose scenes are not in this build leaves the list as it is, so another can be picked.
    if (mode == RIDE ? !RideSceneTable::hasAnyScene() : !ModeSceneTable::hasScene(mode)) {
        engine::log("mode %s: no scene to open", modeNames_[static_cast<size_t>(mode)].c_str());
        return;
    }

    // Set only after the checks above, because nothing resets it here: a refused mode must leave
    // the list usable.
    modeChosen_ = true;
    for (engine::AnimatedLabel* label : labels_)
        if (label) label->removeFromParent();
    node->runAction(MenuActions::pressBounce());
    launch(mode);
    // Comes after launch(), which writes the level and the opened flag, so that both reach
    // storage.
    Settings::store()->flush();
    if (listView_) listView_->setTouchEnabled(false);
}

void SelectionScene::launch(int mode)
{
    if (GameManager* manager = GameManager::getInstance())
        manager->setCurrentScreen(kModes[mode].screen, kModes[mode].screenClass);
    // The rotate switch is set before the mode function is called: hardestMode() reads it to tell
    // ROTATE from HARDEST. Easy, normal, ride and paint leave it as it was.
    switch (mode) {
    case EASY: easyMode(); break;
    case NORMAL: imageNormalMode(); break;
    case HARD:
        AudioManager::activeRotateMode = false;
        imgHardMode();
        break;
    case HARDEST:
        AudioManager::activeRotateMode = false;
        hardestMode();
        break;
    case RIDE: specialMode(); break;
    case ROTATE:
        AudioManager::activeRotateMode = true;
        hardestMode();
        break;
    default: drawMode(); break;
    }
    // Read back by firstScrollItem() on the next visit, which then scrolls to this mode.
    Settings::store()->setIntegerForKey(SettingKeys::kLevel, mode);
    Settings::store()->setBoolForKey(SettingKeys::kModeOpened[mode], true);
}

void SelectionScene::easyMode() { openPuzzleMode(EASY, AudioManager::backgroundMusic2); }

void SelectionScene::imageNormalMode() { openPuzzleMode(NORMAL, AudioManager::backgroundMusic3); }

void SelectionScene::imgHardMode()
{
    AudioManager::choosedHardest = false;
    openPuzzleMode(HARD, AudioManager::backgroundMusic2);
}

void SelectionScene::hardestMode()
{
    // Set before the scene change, as hard, hardest and rotation open the same scene name and
    // differ by these switches. Hard sets it to false, the other two to true.
    AudioManager::choosedHardest = true;
    openPuzzleMode(AudioManager::activeRotateMode ? ROTATE : HARDEST, AudioManager::backgroundMusic2);
}

void SelectionScene::specialMode()
{
    // The order is shuffled first, so the ride opened below comes from the new one.
    AudioManager::shuffleRideOrder();
    MenuMusic::playClick();
    AudioManager::getInstance()->goNextScene();
    purgeTextures();
}

void SelectionScene::drawMode()
{
    engine::log("______________DRAW MODE");
    // Uses the switcher's default transition and, unlike openPuzzleMode(), plays no click and
    // leaves music and textures alone.
    if (!SceneSwitcher::switchTo(ModeSceneTable::sceneName(PAINT)))
        engine::log("mode %s: no scene to open", modeNames_[PAINT].c_str());
}

void SelectionScene::openPuzzleMode(int mode, const std::string& music)
{
    MenuMusic::playClick();
    if (!SceneSwitcher::switchTo(ModeSceneTable::sceneName(mode), SceneSwitcher::Transition::FADE, kModeFade))
        engine::log("mode %s: no scene to open", modeNames_[static_cast<size_t>(mode)].c_str());
    // Each mode passes its own track: normal uses backgroundMusic3, the other puzzle modes
    // backgroundMusic2.
    RoundScene::restartHeldMusic(music);
    purgeTextures();
}

void SelectionScene::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    // Other keys are ignored. The back key's handling is left to backKey_, which is given this
    // scene and the screen size.
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) backKey_.onBackReleased(this, w_, h_);
}

// --- per-frame step -------------------------------------------------------------------------------

void SelectionScene::update(float dt)
{
    BaseScene::update(dt);
    // On a screen 1280 wide a cloud that passes 1480 comes back at -200. Either pointer is null
    // when the layout had no place for the clouds.
    for (engine::Sprite* cloud : {cloud1_, cloud2_})
        if (cloud && cloud->getPositionX() > w_ + kCloudMargin) cloud->setPositionX(-kCloudMargin);
}
