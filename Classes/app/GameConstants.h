#pragma once

// Names shared across the game. Every translation unit that includes this header gets its own
// copies, fixed when the library loads.

// Custom events sent through the engine's global event dispatcher. None carries data that a
// listener reads: the name is the whole message.

// Answers an interstitial request: raised once per request, when no ad can be shown or when the
// shown ad is hidden again.
constexpr const char* ADMOB_INTERSTITIAL_EVENT = "admobInterstialEvent";
// An interstitial starts covering the screen; scenes pause their sound.
constexpr const char* ADMOB_TURN_OFF_SOUND_EVENT = "admobTurnOffSound";
// Heard by the ad scenes; no part of the game raises it (rewarded video is never started).
constexpr const char* ADMOB_REWARDED_VIDEO_EVENT = "admobRewardedVideoEvent";
// A game tile of the more-games panel was tapped; nothing listens.
constexpr const char* MORE_GAME_CLICK_EVENT = "MoreGameClick";
// Asks the menu scenes to show the parent gate; the more-games panel owns the name.
constexpr const char* MORE_GAME_TRIGGER_EVENT = "moreGameTrigger";

// The host-side class whose static methods the bridges call (album copy, connectivity).
constexpr const char* HOST_BRIDGE_CLASS = "com/lomvexa/helper/HostBridge";
