#pragma once

#include "app/BaseScene.h"
#include "menus/BackKeyExit.h"

#include "engine/EventKeyboard.h"

namespace engine {
class Event;
class Sprite;
class Touch;
} // namespace engine

class GameManager;

// The home screen: background, the pulsing play button that opens the mode list, title, the
// more-games board and the settings panel in the bottom-left corner (language, music sub-panel
// with the music and speaker switches, share). Each build seeds the first-run settings or loads
// the stored switches, starts the menu music when none is held and fetches the server files.
// Invariants: the settings press count is 1 exactly while the panel is open, the sound press
// count 1 exactly while the sound sub-panel is open; every close of the panel resets both.
class HomeScene : public BaseScene {
public:
    // Tags of the settings panel's nodes.
    static constexpr int kCatcherTag = 3;
    static constexpr int kMusicButtonTag = 4;
    static constexpr int kShareButtonTag = 5;
    static constexpr int kSettingButtonTag = 7;
    static constexpr int kMusicSwitchTag = 8;
    static constexpr int kSpeakerSwitchTag = 9;
    static constexpr int kLanguageButtonTag = 13;
    static constexpr int kLanguagePanelTag = 14;
    // Seconds the settings button ignores touches after each tap.
    static constexpr float kSettingPause = 0.35f;

    // An engine scene holding a new home screen.
    static engine::Scene* createScene();
    static HomeScene* create();
    bool init() override;

    std::string getDescription() const override { return "HomeScene"; }

private:
    // --- creation -------------------------------------------------------------------------------
    // First run: writes the default settings. Later runs: loads switches and volumes.
    void seedOrLoadSettings();
    void buildPlayButton();
    // The rotating halo with its particles over the play button at `position`.
    void buildHalo(const engine::Vec2& position);
    void buildTitleAndBoard(const engine::Vec2& playPosition, const engine::Size& playSize);
    void buildSettingsLayer();
    void listBtnChoose();
    void setPositionBtn();
    void startServices();

    // --- input ----------------------------------------------------------------------------------
    // The play button's touch ended: disables it and fades to the mode list.
    void openSelection(engine::Node* playButton);
    // The settings panel's touch handler, shared by all its nodes through listener clones.
    bool onPanelTouchBegan(engine::Touch* touch, engine::Event* event);
    void actOnPanelNode(engine::Sprite* node);
    void onSettingButton(engine::Sprite* button);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // --- settings panel -------------------------------------------------------------------------
    void clickSettingOn();
    void clickSettingOFF();
    void pauseMusicOn();
    void pauseMusicOff();
    void toggleMusic();
    void toggleSpeaker();
    void languageControl();
    // Where the settings button stands, and its content size.
    engine::Vec2 settingPosition() const;
    engine::Size settingSize() const;

    // Visible size in points, taken at creation.
    float w_ = 0;
    float h_ = 0;
    // The settings panel's nodes, children of the settings layer "layer1" (owned by the tree).
    engine::Node* settingsLayer_ = nullptr;
    engine::Sprite* catcher_ = nullptr;
    engine::Sprite* settingButton_ = nullptr;
    engine::Sprite* strip_ = nullptr;
    engine::Sprite* languageButton_ = nullptr;
    engine::Sprite* musicButton_ = nullptr;
    engine::Sprite* shareButton_ = nullptr;
    engine::Sprite* musicSwitch_ = nullptr;
    engine::Sprite* speakerSwitch_ = nullptr;
    // Switch states: true when on.
    bool musicOn_ = true;
    bool speakerOn_ = true;
    BackKeyExit backKey_;
    // 1 while the sound sub-panel is open, else 0.
    int soundPressCount_ = 0;
    // Not owned: the run-long singleton.
    GameManager* gameManager_ = nullptr;
    // 1 while the settings panel is open, else 0.
    int settingPressCount_ = 0;
};
