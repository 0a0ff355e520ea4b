/*
 * Pins the exact spelling of event and trigger names, odd ones included, because senders and
 * listeners match by text and a corrected letter on one side would silently disconnect them.
 */
#include "ads/ParentGate.h"
#include "app/GameConstants.h"

#include <gtest/gtest.h>

namespace {

TEST(GameConstants, EventNamesAreSpelledAsTheOtherSidesExpect)
{
    EXPECT_STREQ(ADMOB_INTERSTITIAL_EVENT, "admobInterstialEvent");
    EXPECT_STREQ(ADMOB_TURN_OFF_SOUND_EVENT, "admobTurnOffSound");
    EXPECT_STREQ(ADMOB_REWARDED_VIDEO_EVENT, "admobRewardedVideoEvent");
    EXPECT_STREQ(MORE_GAME_CLICK_EVENT, "MoreGameClick");
    EXPECT_STREQ(MORE_GAME_TRIGGER_EVENT, "moreGameTrigger");
    EXPECT_EQ(ParentGate::OK_TRIGGER, "okTrigger");
    EXPECT_EQ(ParentGate::CANCEL_TRIGGER, "cancelTrigger");
}

} // namespace
