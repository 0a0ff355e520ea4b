/*
 * Checks the studio's shared state, its constant tables and its sound helpers. Lib's state is
 * static, so the tests read it directly without creating an object. The sound test switches the
 * stored speaker setting and then reads the audio log to see what was played.
 */
#include "GameFixture.h"

#include "paint/ColouringTables.h"
#include "paint/Lib.h"

#include "app/AudioManager.h"

#include "engine/UserDefault.h"
#include "engine/testing/AudioLog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using engine::Color4B;
using engine::testing::AudioLog;

namespace {

class LibTest : public GameFixture {
protected:
    void SetUp() override { bootServices(); }
};

// The studio's state at load: bucket mode, family 0 for both tools, chooser page 0.
TEST_F(LibTest, FirstVisitOpensBucketModeWithColorfullTools)
{
    // Nothing in this test sets these values first, so they must be as the studio starts with
    // them. Exactly one mode is on.
    EXPECT_TRUE(Lib::is_mod_fill);
    EXPECT_FALSE(Lib::is_mod_draw || Lib::is_mod_sticker || Lib::is_delete_sticker);
    EXPECT_EQ(Lib::index_color_draw, 0);
    EXPECT_EQ(Lib::index_color_fill, 0);
    EXPECT_EQ(Lib::index_pageview_car_paint, 0);
    EXPECT_EQ(Color4B(Lib::color_draw), Color4B(255, 255, 255, 0));
    EXPECT_EQ(Color4B(Lib::color_fill), Color4B(255, 255, 255, 0));
    EXPECT_EQ(Lib::string_sticker, "images/sticker/sticker_1.png");
    EXPECT_FLOAT_EQ(Lib::ads_height, 100.0f);
}

TEST_F(LibTest, TablesHoldTheDrawingsFamiliesAndShades)
{
    EXPECT_STREQ(car_paint_list[0], "BOAT");
    EXPECT_STREQ(car_paint_list[13], "HELICOPTER");
    EXPECT_STREQ(car_paint_list[31], "AEROPLANE");
    // A set drops duplicates, so a name used twice would bring the size below 32.
    EXPECT_EQ(std::set<std::string>(car_paint_list.begin(), car_paint_list.end()).size(), 32u);
    EXPECT_STREQ(color_name_list[0], "colorfull");
    EXPECT_STREQ(color_name_list[7], "black");

    struct Case {
        int index;
        Color4B bytes;
    };
    // Index 2 and the middle shade of family 1 must give the same bytes. Family 7 is named black,
    // yet its middle shade is the grey 145.
    for (const Case& c : {Case{2, {255, 17, 0, 255}}, Case{middleShadeOfFamily(1), {255, 17, 0, 255}},
                          Case{middleShadeOfFamily(7), {145, 145, 145, 255}}, Case{30, {255, 255, 255, 255}},
                          Case{33, {102, 102, 102, 255}}, Case{34, {40, 40, 40, 255}}}) {
        EXPECT_EQ(Color4B(color_palette[c.index]), c.bytes) << "index " << c.index;
    }
    // The palette stores floats: 0.4 * 255 = 102, the byte value expected for index 33 above.
    EXPECT_FLOAT_EQ(color_palette[33].r, 0.4f);
    for (const engine::Color4F& colour : color_palette) EXPECT_EQ(colour.a, 1.0f);
}

TEST_F(LibTest, SoundsPlayOnlyWhileTheSpeakerIsOn)
{
    AudioManager::volume = 0.5f;
    // The setting is changed between calls with no reload, so it has to be looked up each time a
    // sound is requested.
    engine::UserDefault::getInstance()->setBoolForKey("bSpeaker", false);
    Lib::playSoundClick();
    Lib::playSoundOne("sounds/fill.mp3");
    EXPECT_TRUE(AudioLog::plays().empty());

    engine::UserDefault::getInstance()->setBoolForKey("bSpeaker", true);
    Lib::playSoundClick();
    Lib::playSoundOne("sounds/fill.mp3");
    auto plays = AudioLog::plays();
    // Exactly two entries also shows that the sounds requested while muted were not kept for
    // later.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, "Music/click.mp3");
    EXPECT_EQ(plays[1].path, "sounds/fill.mp3");
    EXPECT_FALSE(plays[1].loop);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
}

} // namespace
