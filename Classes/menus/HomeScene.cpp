/*
 * Builds the home menu and runs its settings panel, whose open and closed states are made by
 * moving, hiding and scaling nodes that exist from the start. A touch on a panel node goes through
 * onPanelTouchBegan, which tests the hit, to actOnPanelNode, which picks the action by the node's
 * tag. Two press counters decide whether a tap opens or closes the panel and its sound sub-panel.
 * The switches are kept in members, in the settings store and in AudioManager's statics, so a
 * toggle has to update them all. Settings and screen size must be ready before the nodes are
 * built.
 */
#include "menus/HomeScene.h"

#include "ads/MoreGamePanel.h"
#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"
#include "app/Settings.h"
#include "menus/LanguageChoose.h"
#include "menus/MenuActions.h"
#include "menus/MenuMusic.h"
#include "paint/Lib.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"

using engine::Actions;
using engine::AudioEngine;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kPlayPicture = "Home/bg_menu/play.png";
constexpr const char* kMusicButtonPicture = "Home/button_menu/music.png";
constexpr const char* kMusicButtonOpenPicture = "Home/button_menu/music_clicked.png";
constexpr const char* kMusicOnPicture = "Home/musicOn.png";
constexpr const char* kMusicOffPicture = "Home/musicOFF.png";
constexpr const char* kSpeakerOnPicture = "Home/speakerOn.png";
constexpr const char* kSpeakerOffPicture = "Home/speakerOFF.png";

// Music volume while the music switch is on, and the effect volume while the speaker is on.
constexpr float kMusicVolume = 0.1f;
constexpr float kSpeakerVolume = 1.0f;
// Screens flatter than this (height / width) show the settings panel smaller.
constexpr float kFlatScreenRatio = 0.52f;
constexpr float kFlatScreenPanelScale = 0.8f;
constexpr float kSelectionFade = 0.2f;
// Seconds of the switch icons' slide into the sound sub-panel.
constexpr float kSwitchSlide = 0.2f;
// Scale of a closed switch icon: small enough to vanish.
constexpr float kClosedSwitchScale = 0.001f;
// Drawing order among the scene's own children: background -1, title and board 1, play button 20,
// halo 30, settings layer 51, language panel 100. kSwitchZ counts only inside the settings layer,
// where the other nodes have the default order 0.
constexpr int kSettingsLayerZ = 51;
constexpr int kSwitchZ = 60;
constexpr int kLanguagePanelZ = 100;

// Sets `key` to `value`, then returns the value read back.
float storeAndReadFloat(const char* key, float value)
{
    Settings::store()->setFloatForKey(key, value);
    return Settings::store()->getFloatForKey(key);
}

// The time scale of the whole engine, which the ride scenes change.
void resetTimeScale() { engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f); }

} // namespace

// Gives nullptr only when the scene itself cannot be made. When the layer cannot be made, the
// caller gets a scene without it.
engine::Scene* HomeScene::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (HomeScene* layer = HomeScene::create()) scene->addChild(layer);
    return scene;
}

HomeScene* HomeScene::create() { return engine::createWithInit<HomeScene>(); }

// The order of the steps matters: the store is seeded or read before listBtnChoose picks the
// switch pictures from it, w_ and h_ are set before the build methods place nodes by them, and
// buildSettingsLayer makes the layer that listBtnChoose fills.
bool HomeScene::init()
{
    if (!BaseScene::init()) return false;
    seedOrLoadSettings();
    // The time scale belongs to the director's scheduler and not to one scene, so a value left by
    // a ride would also change the pace of this menu's actions.
    resetTimeScale();
    AudioManager::getInstance()->clearCache();

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    // Bound to this node, the listener is removed together with it, so the captured `this` is not
    // used after the layer is gone.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    w_ = visible.width;
    h_ = visible.height;
    Lib::window_object = visible;

    Sprite* background = Sprite::create("Home/bg_menu/BG.jpg");
    background->setPosition(w_ / 2, h_ / 2);
    addChild(background, -1);
    buildPlayButton();
    buildSettingsLayer();
    MenuMusic::startIfNoneHeld();
    listBtnChoose();
    startServices();
    return true;
}

// A first run only writes the store and returns: musicOn_ and speakerOn_ keep their initial true,
// which matches the seeded switches, and AudioManager's values are left as they are.
void HomeScene::seedOrLoadSettings()
{
    engine::UserDefault* store = Settings::store();
    // A key that was never written reads as false, so a new store takes this branch once and the
    // flag set next keeps later runs out of it.
    if (!store->getBoolForKey(SettingKeys::kSettingDefault)) {
        store->setBoolForKey(SettingKeys::kSettingDefault, true);
        for (const char* key :
             {SettingKeys::kMusic, SettingKeys::kSpeaker, SettingKeys::kMusicClicked, SettingKeys::kSpeakerClicked})
            store->setBoolForKey(key, true);
        store->setIntegerForKey(SettingKeys::kLevel, 0);
        // The first four modes only; the others stay unwritten.
        for (const char* key : {SettingKeys::kModeOpened[0], SettingKeys::kModeOpened[1], SettingKeys::kModeOpened[2],
                                SettingKeys::kModeOpened[3], SettingKeys::kFirstGo})
            store->setBoolForKey(key, false);
        store->setStringForKey(SettingKeys::kSpeed, "SLOW");
        store->flush();
        return;
    }
    AudioManager::bSpeaker = store->getBoolForKey(SettingKeys::kSpeaker);
    AudioManager::bMusic = store->getBoolForKey(SettingKeys::kMusic);
    // Volumes follow from the switches: speaker on gives 1.0 and music on gives 0.1, off gives 0
    // for both. The volume keys that the toggles write are not read here.
    AudioManager::volume = AudioManager::bSpeaker ? kSpeakerVolume : 0.0f;
    AudioManager::volumeBgMusic = AudioManager::bMusic ? kMusicVolume : 0.0f;
    // The member states come from the "Clicked" keys, while listBtnChoose picks the pictures by
    // kMusic and kSpeaker. Picture and state agree because seeding and both toggles write the same
    // value to the two keys of a pair; a change to one key must change the other.
    musicOn_ = store->getBoolForKey(SettingKeys::kMusicClicked);
    speakerOn_ = store->getBoolForKey(SettingKeys::kSpeakerClicked);
}

void HomeScene::buildPlayButton()
{
    // The same picture serves the normal, pressed and disabled states, so disabling the button in
    // openSelection does not swap its look.
    auto* play = engine::ui::Button::create(kPlayPicture, kPlayPicture, kPlayPicture);
    play->setPressedActionEnabled(true);
    play->setPosition(w_ / 3.3f, 0.65f * h_);
    addChild(play, 20, "btnPlay");
    // One pulse takes 3.3 seconds: 3 of rest, then 0.1 each to scale 1.05, 0.95 and back to 1.0.
    // Ending at 1.0 lets the next round start from the same size.
    play->runAction(
        Actions::repeatForever(Actions::sequence(Actions::delay(3.0f), Actions::scaleTo(0.1f, 1.05f),
                                                 Actions::scaleTo(0.1f, 0.95f), Actions::scaleTo(0.1f, 1.0f))));
    play->addTouchEventListener([this, play](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // ENDED comes only when the finger lifts on the button; sliding off before lifting gives
        // CANCELED and opens nothing.
        if (type == engine::ui::Widget::TouchEventType::ENDED) openSelection(play);
    });
    // Halo, title and board are placed relative to the button, so its position must already be set
    // here.
    buildHalo(play->getPosition());
    buildTitleAndBoard(play->getPosition(), play->getContentSize());
}

void HomeScene::buildHalo(const Vec2& position)
{
    Sprite* halo = Sprite::create("Home/white2.png");
    halo->setPosition(position);
    addChild(halo, 30);
    // Half a turn per second, so a full turn takes two seconds.
    halo->runAction(Actions::repeatForever(Actions::rotateBy(1.0f, 180)));

    engine::ParticleSystem* particles = engine::ParticleSystem::create("particles/particle_follow.plist");
    // Without the particle file the halo still turns, just without its trail.
    if (!particles) return;
    particles->setTexture(engine::TextureCache::getInstance()->addImage("particles/particle_follow.png"));
    particles->setScale(1);
    particles->setStartSpin(0);
    particles->setEndSpin(0);
    // In the halo's own space its full size is the upper right corner. As a child of the halo, the
    // emitter there is carried around in a circle by the rotation.
    const engine::Size& haloSize = halo->getContentSize();
    particles->setPosition(haloSize.width, haloSize.height);
    halo->addChild(particles);
}

// Offsets are measured from the play button's centre, partly in button sizes. With the button at
// (300, 400) and 100 x 100 points, the title stands at (300, 290) and the board at (550, 270).
void HomeScene::buildTitleAndBoard(const Vec2& playPosition, const engine::Size& playSize)
{
    Sprite* title = Sprite::create("Home/bg_menu/font.png");
    title->setPosition(playPosition.x, playPosition.y - 1.1f * playSize.height);
    addChild(title, 1);
    title->runAction(MenuActions::popIn(0));

    Sprite* board = Sprite::create("Home/bg_menu/our_game.png");
    board->setPosition(playPosition.x + 2.5f * playSize.width, playPosition.y - 130);
    addChild(board, 1);
    board->runAction(MenuActions::popIn(0.6f));
    MoreGamePanel* panel = MoreGamePanel::create();
    if (!panel) return;
    // Measured from the board's lower left corner. As a child of the board, the panel also takes
    // part in the board's pop-in.
    panel->setPosition(220, 228);
    board->addChild(panel, 100, "moreGamePanel");
}

void HomeScene::buildSettingsLayer()
{
    settingsLayer_ = engine::Node::create();
    settingsLayer_->setPosition(0, 0);
    addChild(settingsLayer_, kSettingsLayerZ, "layer1");
    // A 1000 x 500 screen has the ratio 0.5 and gets scale 0.8; 1920 x 1080 has 0.5625 and keeps
    // 1. The scale also shrinks the distances between the layer's children, as their positions are
    // in the layer's space.
    if (h_ / w_ < kFlatScreenRatio) settingsLayer_->setScale(kFlatScreenPanelScale);
}

// Creates the panel's nodes in their closed state and gives the touchable ones their listeners.
// The strip is decoration and gets none.
void HomeScene::listBtnChoose()
{
    engine::UserDefault* store = Settings::store();
    musicSwitch_ = Sprite::create(store->getBoolForKey(SettingKeys::kMusic) ? kMusicOnPicture : kMusicOffPicture);
    speakerSwitch_ =
        Sprite::create(store->getBoolForKey(SettingKeys::kSpeaker) ? kSpeakerOnPicture : kSpeakerOffPicture);
    languageButton_ = Sprite::create("Home/button_menu/language.png");
    musicButton_ = Sprite::create(kMusicButtonPicture);
    shareButton_ = Sprite::create("Home/button_menu/share.png");
    settingButton_ = Sprite::create("Home/button_menu/setting.png");
    strip_ = Sprite::create("Home/button_menu/sd.png");
    catcher_ = Sprite::create("Home/white2.png");
    // Needs all eight sprites, since it places and tags them without null checks.
    setPositionBtn();

    // Added so that the settings button lies above the three hidden buttons stacked under it.
    settingsLayer_->addChild(catcher_);
    settingsLayer_->addChild(musicSwitch_, kSwitchZ);
    settingsLayer_->addChild(speakerSwitch_, kSwitchZ);
    for (Sprite* node : {strip_, languageButton_, musicButton_, shareButton_, settingButton_})
        settingsLayer_->addChild(node);

    // This listener is only a template. A listener can be registered for one node only, so each
    // touchable node gets a clone with the same callback, which finds its node through the event's
    // current target.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch claimed by one node goes no further, so a tap on a button does not also reach the
    // catcher lying below it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onPanelTouchBegan(touch, event);
    };
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    for (Sprite* node :
         {shareButton_, languageButton_, settingButton_, musicButton_, musicSwitch_, speakerSwitch_, catcher_})
        dispatcher->addEventListenerWithSceneGraphPriority(listener->clone(), node);
}

// Sets the closed layout and the tags by which actOnPanelNode tells the nodes apart; a touchable
// node without a tag known there would bounce and do nothing else.
void HomeScene::setPositionBtn()
{
    engine::Size s = settingSize();
    settingButton_->setTag(kSettingButtonTag);
    // The button's own size sets its distance from the corner: a 100 x 100 picture is centred at
    // (65, 60).
    settingButton_->setPosition(0.65f * s.width, 0.6f * s.height);
    Vec2 at = settingButton_->getPosition();

    catcher_->setTag(kCatcherTag);
    // Parked left of the screen while the panel is closed, so that it takes no taps meant for the
    // rest of the menu.
    catcher_->setPosition(-w_ / 2, h_ / 2);
    catcher_->setScale(1);

    strip_->setPosition(at.x - 2, at.y + strip_->getContentSize().height / 2.5f);
    strip_->setScale(1.05f, 0.9f);
    // The strip is hidden by opacity and not by visibility, because opening and closing fade it in
    // and out.
    strip_->setOpacity(0);

    const std::pair<Sprite*, int> hiddenButtons[] = {
        {languageButton_, kLanguageButtonTag}, {musicButton_, kMusicButtonTag}, {shareButton_, kShareButtonTag}};
    for (const auto& [button, tag] : hiddenButtons) {
        button->setTag(tag);
        button->setPosition(at.x + 1, at.y);
        button->setVisible(false);
    }
    musicSwitch_->setTag(kMusicSwitchTag);
    speakerSwitch_->setTag(kSpeakerSwitchTag);
    for (Sprite* icon : {musicSwitch_, speakerSwitch_}) {
        // Far above the top edge, because an invisible node can still receive touches.
        icon->setPosition(0, 3 * h_);
        icon->setVisible(false);
    }
}

void HomeScene::startServices()
{
    gameManager_ = GameManager::getInstance();
    // gameManager_ may stay null from here on, which is why the share action tests it again.
    if (!gameManager_) return;
    gameManager_->setUpIOS();
    gameManager_->initFirebase();
    gameManager_->setCurrentScreen("HomeScreen", "HomeScreen");
    gameManager_->hideBanners();
    gameManager_->getPubId();
    gameManager_->getGameInfo();
}

// --- input ----------------------------------------------------------------------------------------

void HomeScene::openSelection(engine::Node* playButton)
{
    // Stops a second tap during the fade from starting another scene change. The cast is
    // unchecked, so the caller must pass the ui::Button itself.
    static_cast<engine::ui::Button*>(playButton)->setEnabled(false);
    MenuMusic::playClick();
    SceneSwitcher::switchTo(SceneNames::kSelection, SceneSwitcher::Transition::FADE_WHITE, kSelectionFade);
}

// Returning true claims the touch and keeps it from the nodes below; returning false passes it on
// to them.
bool HomeScene::onPanelTouchBegan(engine::Touch* touch, engine::Event* event)
{
    auto* node = static_cast<Sprite*>(event->getCurrentTarget());
    // The conversion takes the node's scale into account, so the stretched catcher is hit over its
    // whole stretched area although its content size is that of the picture.
    Vec2 local = node->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = node->getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    // The settings button lies above the catcher: a tap on it while its listener pauses is
    // ignored rather than taken as a tap outside the panel.
    if (node == catcher_ &&
        settingButton_->getBoundingBox().containsPoint(settingsLayer_->convertToNodeSpace(touch->getLocation())))
        return true;
    MenuMusic::playClick();
    node->runAction(MenuActions::pressBounce());
    actOnPanelNode(node);
    return true;
}

void HomeScene::actOnPanelNode(Sprite* node)
{
    switch (node->getTag()) {
    case kCatcherTag: clickSettingOFF(); break;
    case kMusicButtonTag:
        // The test sees the count before the increment. The first tap sees 0, opens the sub-panel
        // and leaves 1; the second sees 1 and closes it, and pauseMusicOff sets the count back to
        // 0.
        if (soundPressCount_++ == 0)
            pauseMusicOn();
        else
            pauseMusicOff();
        break;
    case kShareButtonTag:
        clickSettingOFF();
        engine::log("SHARE");
        if (gameManager_) gameManager_->shareSocial();
        break;
    case kSettingButtonTag: onSettingButton(node); break;
    case kMusicSwitchTag: toggleMusic(); break;
    case kSpeakerSwitchTag: toggleSpeaker(); break;
    case kLanguageButtonTag:
        clickSettingOFF();
        languageControl();
        break;
    default: break;
    }
}

// Toggles the panel and then ignores the button for kSettingPause seconds, so that quick taps
// cannot open and close it in one go.
void HomeScene::onSettingButton(Sprite* button)
{
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->pauseEventListenersForTarget(button);
    // The pending resume is an action of the button itself. Calling stopAllActions on the button
    // during the pause would drop it and leave the button deaf to touches.
    button->runAction(Actions::sequence(Actions::delay(kSettingPause), Actions::call([dispatcher, button] {
                                            dispatcher->resumeEventListenersForTarget(button);
                                        })));
    // From closed, the count goes 0 to 1 and the panel opens. The next tap reads 1, raises the
    // count to 2, and clickSettingOFF resets it to 0.
    int pressed = settingPressCount_++;
    if (pressed == 0) {
        engine::log("clickSetting1");
        clickSettingOn();
    } else if (pressed == 1) {
        engine::log("clickSetting2");
        clickSettingOFF();
    }
}

void HomeScene::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    if (key != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    // The toast and the quitting happen inside backKey_; the outcome is used here only for the
    // log.
    if (backKey_.onBackReleased(this, w_, h_) == BackKeyExit::Outcome::FIRST_PRESS) engine::log("CLICK1");
}

// --- settings panel -------------------------------------------------------------------------------

engine::Vec2 HomeScene::settingPosition() const { return settingButton_->getPosition(); }

// Content size does not change with scale, so a layout worked out during a press bounce comes out
// the same as at rest.
engine::Size HomeScene::settingSize() const { return settingButton_->getContentSize(); }

// Stacks the three buttons above the settings button and brings in the catcher, which turns a tap
// beside the panel into a close. The press count is kept by onSettingButton, so another caller
// would have to raise it too.
void HomeScene::clickSettingOn()
{
    Vec2 at = settingPosition();
    float height = settingSize().height;
    settingButton_->runAction(MenuActions::pressBounce());
    for (Sprite* button : {languageButton_, musicButton_, shareButton_}) button->setVisible(true);
    strip_->runAction(Actions::fadeIn(0.1f));
    // The buttons stand 1.2 button heights apart. With the settings button at y 60 and 100 points
    // high, language is at 180, music at 300 and share at 420.
    languageButton_->setPosition(at.x + 1, at.y + 1.2f * height);
    musicButton_->setPosition(at.x + 1, at.y + 2.4f * height);
    shareButton_->setPosition(at.x + 1, at.y + 3.6f * height);
    catcher_->setPosition(w_ / 2, h_ / 2);
    // The bounce of a tap that just closed the panel would shrink the cover back to one picture.
    catcher_->stopAllActions();
    const engine::Size& cover = catcher_->getContentSize();
    // Stretches the picture to w_ by h_ in the layer's space: a 100 x 100 picture with a 1000 x
    // 600 screen gets the scales 10 and 6. The test avoids a division by zero for an empty
    // picture.
    if (cover.width > 0 && cover.height > 0) catcher_->setScale(w_ / cover.width, h_ / cover.height);
}

// Can be called on a closed panel: positions, visibility and counters are set to fixed values, not
// toggled. The language button relies on this, as its tap closes the panel here and again in
// languageControl.
void HomeScene::clickSettingOFF()
{
    Vec2 at = settingPosition();
    float height = settingSize().height;
    settingButton_->runAction(MenuActions::pressBounce());
    settingPressCount_ = 0;
    for (Sprite* icon : {musicSwitch_, speakerSwitch_}) icon->setPosition(-at.x, h_ - 2.5f * height);
    // Mirrored across the left edge, out of reach of taps: with the settings button at x 65, a
    // button 100 points wide ends at x -15.
    for (Sprite* button : {languageButton_, musicButton_, shareButton_}) button->setPosition(-at.x, at.y);
    strip_->runAction(Actions::fadeOut(0.2f));
    // Still stretched to the width w_, the catcher centred here ends at x 0 and covers nothing of
    // the layer right of it.
    catcher_->setPosition(-w_ / 2, h_ / 2);
    for (Sprite* node : {musicSwitch_, speakerSwitch_, languageButton_, musicButton_}) node->setVisible(false);
    // Closes the sound sub-panel as well, open or not, and so resets soundPressCount_ together
    // with settingPressCount_.
    pauseMusicOff();
}

// Expects the settings panel to be open, because the icons' target heights are derived from where
// clickSettingOn put the music button.
void HomeScene::pauseMusicOn()
{
    Vec2 at = settingPosition();
    engine::Size s = settingSize();
    musicButton_->setTexture(kMusicButtonOpenPicture);
    for (Sprite* icon : {musicSwitch_, speakerSwitch_}) {
        // Closing left the icons at kClosedSwitchScale, so they need their full size back before
        // they are shown.
        icon->setScale(1);
        icon->setPosition(at.x, h_ - 2.5f * s.height);
        icon->setVisible(true);
    }
    float iconHeight = musicSwitch_->getContentSize().height;
    // One button step below the music button, which is the height of the language button. With
    // that at 180 and icons 80 points high, the music switch slides to 348 and the speaker switch
    // to 236, 1.4 icon heights apart.
    float base = musicButton_->getPositionY() - 1.2f * s.height;
    const std::pair<Sprite*, float> targets[] = {{musicSwitch_, base + 2.1f * iconHeight},
                                                 {speakerSwitch_, base + 0.7f * iconHeight}};
    for (const auto& [icon, y] : targets) {
        icon->runAction(Actions::moveTo(kSwitchSlide, Vec2(at.x + s.width, y)));
    }
}

void HomeScene::pauseMusicOff()
{
    Vec2 at = settingPosition();
    float height = settingSize().height;
    musicButton_->setTexture(kMusicButtonPicture);
    for (Sprite* icon : {musicSwitch_, speakerSwitch_}) {
        // A slide or press bounce still running would carry the icon off its closed place or
        // grow it back to full size, where it would take taps while hidden.
        icon->stopAllActions();
        // The touch test follows the scale, so an icon 80 points high shrinks to a target of 0.08
        // points.
        icon->setScale(kClosedSwitchScale);
        icon->setVisible(false);
        icon->setPosition(at.x, h_ - 2.85f * height);
    }
    soundPressCount_ = 0;
}

void HomeScene::toggleMusic()
{
    engine::UserDefault* store = Settings::store();
    // Everything below goes by the state before the tap; musicOn_ is already flipped by then.
    bool wasOn = musicOn_;
    musicOn_ = !musicOn_;
    engine::log(wasOn ? "AudioManager::bMusicClicked == false" : "AudioManager::bMusicClicked == true");
    musicSwitch_->setTexture(wasOn ? kMusicOffPicture : kMusicOnPicture);
    // This acts on all sounds of the audio engine, not just the music. It must come before the
    // state test below: held music that was paused is playing again after resumeAll, so no second
    // track is started over it.
    if (wasOn)
        AudioEngine::pauseAll();
    else
        AudioEngine::resumeAll();
    // Set before play2d below, which takes its volume from here: 0.1 after switching on, 0 after
    // switching off.
    AudioManager::volumeBgMusic = storeAndReadFloat(SettingKeys::kVolumeBgMusic, wasOn ? 0.0f : kMusicVolume);
    store->setBoolForKey(SettingKeys::kMusic, !wasOn);
    store->setBoolForKey(SettingKeys::kMusicClicked, !wasOn);
    AudioManager::bMusic = store->getBoolForKey(SettingKeys::kMusic);
    store->flush();
    // A held id whose music has stopped (a mode that left with its music off, the kept-music id 30)
    // is no music: switching on must be heard.
    const bool heldMusicPlays = AudioManager::_audioID != AudioEngine::INVALID_AUDIO_ID &&
                                AudioEngine::getState(AudioManager::_audioID) == AudioEngine::AudioState::PLAYING;
    // A new looping track starts only on switching on with nothing audible held, and its id
    // replaces the held one, so later toggles test the new track.
    if (!wasOn && !heldMusicPlays)
        AudioManager::_audioID = AudioEngine::play2d(AudioManager::backgroundMusic3, true, AudioManager::volumeBgMusic);
}

void HomeScene::toggleSpeaker()
{
    engine::UserDefault* store = Settings::store();
    bool wasOn = speakerOn_;
    speakerOn_ = !speakerOn_;
    if (wasOn) engine::log("AudioManager::bSpeakerClicked == false");
    speakerSwitch_->setTexture(wasOn ? kSpeakerOffPicture : kSpeakerOnPicture);
    if (!wasOn) engine::log("AudioManager::bSpeakerClicked == true");
    // Sounds already playing keep their volume; the new one applies to sounds started later.
    AudioManager::volume = storeAndReadFloat(SettingKeys::kVolume, wasOn ? 0.0f : kSpeakerVolume);
    // Both keys of the pair get the new state, so the next home screen shows the picture that fits
    // speakerOn_.
    store->setBoolForKey(SettingKeys::kSpeaker, !wasOn);
    store->setBoolForKey(SettingKeys::kSpeakerClicked, !wasOn);
    AudioManager::bSpeaker = store->getBoolForKey(SettingKeys::kSpeaker);
    store->flush();
}

void HomeScene::languageControl()
{
    // The tree owns the panel alone; it takes itself away when it returns home.
    if (LanguageChoose* panel = LanguageChoose::create()) {
        panel->setTag(kLanguagePanelTag);
        panel->setPosition(0, 0);
        addChild(panel, kLanguagePanelZ);
    }
    settingsLayer_->setVisible(true);
    clickSettingOFF();
}
