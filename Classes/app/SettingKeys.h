#pragma once

#include <algorithm>
#include <iterator>
#include <string>

// The keys under which the game keeps its own values in the engine's settings store: the one
// place that spells them. Besides these, the more-games panel keeps one weight per listed game
// under the game's NAME; a listed game may not be named after one of these keys.
class SettingKeys {
public:
    // GameManager: "GMLanguage" is only read (its absence is the first-run test), the others
    // hold the publisher defaults and the server's answers.
    static constexpr const char* kGameManagerLanguage = "GMLanguage";
    static constexpr const char* kSoundOn = "GMSoundOn";
    static constexpr const char* kPlayPub = "GMPlayPubKey";
    static constexpr const char* kAppstorePub = "GMAppstorePubKey";
    static constexpr const char* kFanpageName = "fanpageNameKey";
    static constexpr const char* kFanpageId = "fanpageIDKey";
    static constexpr const char* kIsValid = "GMIsValid";
    static constexpr const char* kIsValidAndroid = "GMisValidAndroid";
    static constexpr const char* kPercentInterstitial = "GMPercentShowInterStial";

    // Home screen: set once the first run has seeded the settings; the music and speaker
    // switches, their states and their volumes.
    static constexpr const char* kSettingDefault = "SETTING_DEFAULT";
    static constexpr const char* kMusic = "bMusic";
    static constexpr const char* kSpeaker = "bSpeaker";
    static constexpr const char* kMusicClicked = "bMusicClicked";
    static constexpr const char* kSpeakerClicked = "bSpeakerClicked";
    static constexpr const char* kVolumeBgMusic = "volumeBgMusic";
    static constexpr const char* kVolume = "volume";

    // Mode list: the last mode opened (0..6), whether mode i has been opened (index i), and
    // whether the list has been visited.
    static constexpr const char* kLevel = "LEVEL";
    static constexpr const char* kModeOpened[] = {"LEVEL1", "LEVEL2", "LEVEL3", "LEVEL4", "LEVEL5", "LEVEL6", "LEVEL7"};
    static constexpr const char* kFirstGo = "FIRST_GO";

    // The language code picked, or none (the device's).
    static constexpr const char* kLanguage = "LANGUAGE";
    // The drag guide of each puzzle mode has been shown.
    static constexpr const char* kNormalGuide = "NORMAL_GUI";
    static constexpr const char* kEasyGuide = "EASY_GUI";
    static constexpr const char* kHardGuide = "HARD_GUI";
    // Ride speed: "SLOW" or "FAST".
    static constexpr const char* kSpeed = "SPEED";
    // The paint scene's guides have been shown.
    static constexpr const char* kPaintGuide = "CHECK_GUIDE";
    static constexpr const char* kPaintFillGuide = "CHECK_GUIDE_FILL";
    // Saved pictures and their icons in the gallery.
    static constexpr const char* kPictureCount = "STTIMAGE";
    static constexpr const char* kIconCount = "STTIMAGE_ICON";
    // The more-games panel's own tile: its weight.
    static constexpr const char* kMoreGamesTile = "MGMoregame";

    // Every key above.
    static constexpr const char* kAll[] = {kGameManagerLanguage,
                                           kSoundOn,
                                           kPlayPub,
                                           kAppstorePub,
                                           kFanpageName,
                                           kFanpageId,
                                           kIsValid,
                                           kIsValidAndroid,
                                           kPercentInterstitial,
                                           kSettingDefault,
                                           kMusic,
                                           kSpeaker,
                                           kMusicClicked,
                                           kSpeakerClicked,
                                           kVolumeBgMusic,
                                           kVolume,
                                           kLevel,
                                           kModeOpened[0],
                                           kModeOpened[1],
                                           kModeOpened[2],
                                           kModeOpened[3],
                                           kModeOpened[4],
                                           kModeOpened[5],
                                           kModeOpened[6],
                                           kFirstGo,
                                           kLanguage,
                                           kNormalGuide,
                                           kEasyGuide,
                                           kHardGuide,
                                           kSpeed,
                                           kPaintGuide,
                                           kPaintFillGuide,
                                           kPictureCount,
                                           kIconCount,
                                           kMoreGamesTile};

    // `key` is one of the game's own keys.
    static bool isGameKey(const std::string& key)
    {
        return std::any_of(std::begin(kAll), std::end(kAll), [&key](const char* own) { return key == own; });
    }
};
