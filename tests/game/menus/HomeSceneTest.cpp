/*
 * Runs the home screen through the test harness, from building it to leaving it by the play button
 * or the back key. A test boots the services with chosen stored settings, builds the scene, then
 * taps nodes at their world position and lets time pass by frames. Results are read from sprite
 * pictures and positions, the static state of AudioManager, the stored settings and the logs of
 * sounds, requests and SDK calls. Booting must come before building, since the scene reads the
 * settings and sends requests as it is built.
 */
#include "GameFixture.h"
#include "MenuTestSupport.h"

#include "ads/MoreGamePanel.h"
#include "app/AudioManager.h"
#include "menus/HomeScene.h"
#include "menus/LanguageChoose.h"
#include "menus/SelectionScene.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/TestHttpTransport.h"
#include "engine/testing/UserDefaultHooks.h"
#include "engine/ui/Button.h"
#include "sdk/testing/AnalyticsRecord.h"
#include "sdk/testing/BridgeScript.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

namespace {

using engine::AudioEngine;
using engine::Director;
using engine::Sprite;
using engine::Vec2;
using engine::testing::AudioLog;

constexpr const char* kMenuMusic = "Music/backgroundMusic2.mp3";
constexpr const char* kSwitchMusic = "Music/backgroundMusic3.mp3";
constexpr const char* kClick = "Music/click.mp3";

// Settings of an earlier run that went through the home screen once.
engine::ValueMap laterRun(bool music, bool speaker)
{
    engine::ValueMap stored;
    // This key marks the first run as done. With it the screen loads the stored switches instead
    // of writing the first-run values.
    stored["SETTING_DEFAULT"] = true;
    stored["bMusic"] = music;
    // A switch is stored under two keys, and a tap on it in the panel changes both, so they are
    // kept equal here. No volumes are stored: the later-run cases expect them to follow from the
    // switches.
    stored["bMusicClicked"] = music;
    stored["bSpeaker"] = speaker;
    stored["bSpeakerClicked"] = speaker;
    return stored;
}

// Counts logged plays of one path since the log began, whether or not the sound still runs. A
// sound played at volume 0 is logged as well, so a count says nothing about what can be heard.
size_t playsOf(const std::string& path)
{
    std::vector<engine::testing::AudioCall> plays = AudioLog::plays();
    return static_cast<size_t>(std::count_if(
        plays.begin(), plays.end(), [&path](const engine::testing::AudioCall& call) { return call.path == path; }));
}

// Shared steps for the home screen tests. boot() comes first, then build(); the helpers that look
// up panel nodes need the built scene, because they go through "layer1" without checking that it
// was found.
class HomeSceneTest : public GameFixture {
protected:
    void boot(harness::BootOptions options = harness::BootOptions())
    {
        bootServices(std::move(options));
        http = installHttp();
    }

    void build() { h.runScene(HomeScene::createScene()); }

    // The cast is unchecked, so the tag must belong to a sprite that is a direct child of
    // "layer1".
    Sprite* panelNode(int tag) const { return static_cast<Sprite*>(h.find("layer1")->getChildByTag(tag)); }
    // The centre is worked out at the moment of the call, so a node that has moved with the panel
    // is tapped where it stands now.
    void tapNode(int tag) { h.tap(harness::Harness::worldCentre(panelNode(tag))); }
    bool panelOpen() const
    {
        // Two of the three buttons stand for the panel, and one hidden button is enough to count
        // it as closed. The language button is not looked at.
        return panelNode(HomeScene::kShareButtonTag)->isVisible() && panelNode(HomeScene::kMusicButtonTag)->isVisible();
    }
    static std::string picture(const Sprite* sprite) { return sprite->getTextureKey(); }

    // Opens the settings panel and lets the settings button's pause run out.
    void openPanel()
    {
        tapNode(HomeScene::kSettingButtonTag);
        // The settings button ignores taps for 0.35 s after one it took. Waiting 0.4 s lets a test
        // tap it again straight away.
        h.run(0.4f);
    }
    // Opens the panel and its sound sub-panel, and lets the switch icons arrive.
    void openSoundPanel()
    {
        openPanel();
        tapNode(HomeScene::kMusicButtonTag);
        // The icons need about 0.2 s to reach their places; a tap aimed at them earlier would land
        // somewhere along their way.
        h.run(0.3f);
    }

    // Null until boot() has run, then the transport whose sent requests a test can read.
    engine::testing::TestHttpTransport* http = nullptr;
};

// --- building -------------------------------------------------------------------------------------

TEST_F(HomeSceneTest, AFreshInstallWritesTheFirstRunSettingsAndStartsTheMenuMusic)
{
    boot();
    build();
    std::map<std::string, std::string> expected = {
        {"SETTING_DEFAULT", "true"}, {"bMusic", "true"},  {"bSpeaker", "true"},  {"bMusicClicked", "true"},
        {"bSpeakerClicked", "true"}, {"LEVEL", "0"},      {"LEVEL1", "false"},   {"LEVEL2", "false"},
        {"LEVEL3", "false"},         {"LEVEL4", "false"}, {"FIRST_GO", "false"}, {"SPEED", "SLOW"}};
    std::map<std::string, std::string> stored = settings();
    // Indexing the map gives an empty string for a missing key, so a setting that was not written
    // fails the comparison here with its key as the message.
    for (const auto& [key, value] : expected) EXPECT_EQ(stored[key], value) << key;
    // Uses count() because indexing would insert the key. The first run writes levels up to LEVEL4
    // and no further.
    EXPECT_EQ(stored.count("LEVEL5"), 0u);
    // Flushed: a restart still finds them.
    engine::testing::UserDefaultHooks::reload();
    EXPECT_EQ(settings()["SETTING_DEFAULT"], "true");

    // The volumes keep their start values on the first run.
    EXPECT_FLOAT_EQ(AudioManager::volume, 1.0f);
    // 0.2 belongs to the first run alone; a later run with music on gets 0.1, as the later-run
    // cases show.
    EXPECT_FLOAT_EQ(AudioManager::volumeBgMusic, 0.2f);
    ASSERT_EQ(playsOf(kMenuMusic), 1u);
    // Taking the front entry also requires the menu music to be the first sound of any kind that
    // is played.
    engine::testing::AudioCall music = AudioLog::plays().front();
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, 0.2f);
    EXPECT_EQ(AudioManager::_audioID, music.id);
    EXPECT_EQ(picture(panelNode(HomeScene::kMusicSwitchTag)), "Home/musicOn.png");
    EXPECT_EQ(picture(panelNode(HomeScene::kSpeakerSwitchTag)), "Home/speakerOn.png");
}

// A later build: what the stored switches give.
struct LaterRunCase {
    const char* name;
    bool music;
    bool speaker;
    // The music id held when the screen is built (-1: none).
    int heldMusic;
    size_t menuMusicPlays;
    float musicVolume;
    float effectVolume;
    const char* musicIcon;
    const char* speakerIcon;
};

void PrintTo(const LaterRunCase& c, std::ostream* out) { *out << c.name; }

class HomeSceneLaterRunTest : public HomeSceneTest, public ::testing::WithParamInterface<LaterRunCase> {};

TEST_P(HomeSceneLaterRunTest, LoadsSwitchesVolumesAndIcons)
{
    const LaterRunCase& run = GetParam();
    harness::BootOptions options;
    options.settings = laterRun(run.music, run.speaker);
    boot(options);
    // Set after boot() and before build(), because building looks at the held id to decide whether
    // to start the menu music.
    AudioManager::_audioID = run.heldMusic;
    build();
    EXPECT_EQ(AudioManager::bMusic, run.music);
    EXPECT_EQ(AudioManager::bSpeaker, run.speaker);
    EXPECT_FLOAT_EQ(AudioManager::volumeBgMusic, run.musicVolume);
    EXPECT_FLOAT_EQ(AudioManager::volume, run.effectVolume);
    EXPECT_EQ(playsOf(kMenuMusic), run.menuMusicPlays);
    EXPECT_EQ(picture(panelNode(HomeScene::kMusicSwitchTag)), run.musicIcon);
    EXPECT_EQ(picture(panelNode(HomeScene::kSpeakerSwitchTag)), run.speakerIcon);
}

// The cases part what the switches decide from what the held id decides. With music off nothing
// plays and its volume is 0. With the speaker off the music still starts, at 0.1. With both on but
// id 30 held, the volume is again 0.1 and the icons show on, yet no track is started.
INSTANTIATE_TEST_SUITE_P(Switches, HomeSceneLaterRunTest,
                         ::testing::Values(LaterRunCase{"MusicOff", false, true, -1, 0, 0.0f, 1.0f, "Home/musicOFF.png",
                                                        "Home/speakerOn.png"},
                                           LaterRunCase{"SpeakerOff", true, false, -1, 1, 0.1f, 0.0f,
                                                        "Home/musicOn.png", "Home/speakerOFF.png"},
                                           LaterRunCase{"MusicHeldByAMode", true, true, 30, 0, 0.1f, 1.0f,
                                                        "Home/musicOn.png", "Home/speakerOn.png"}),
                         [](const ::testing::TestParamInfo<LaterRunCase>& info) { return info.param.name; });

TEST_F(HomeSceneTest, EveryBuildResetsTheTimeScaleAndStartsTheServices)
{
    boot();
    // Slows the scheduler beforehand, so that the 1.0 read after the build can come only from a
    // reset.
    Director::getInstance()->getScheduler()->setTimeScale(0.6f);
    build();
    EXPECT_FLOAT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);

    std::vector<std::string> urls;
    for (const auto& sent : http->sent()) urls.push_back(sent.url);
    // Exactly two requests go out while the screen is built, and their order counts: the text file
    // first, the plist second.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_NE(urls[0].find("pubinfo.txt"), std::string::npos);
    EXPECT_NE(urls[1].find(".plist"), std::string::npos);
    bool screenLogged = false;
    // Searches the whole record, since other analytics calls may stand before or after this one.
    // The screen name is expected twice, as both arguments.
    for (const sdk::testing::CallRecord& call : sdk::testing::AnalyticsRecord::calls())
        if (call.call == "setCurrentScreen" && call.args == std::vector<std::string>{"HomeScreen", "HomeScreen"})
            screenLogged = true;
    EXPECT_TRUE(screenLogged);

    // The more-games panel sits on the board.
    auto* panel = dynamic_cast<MoreGamePanel*>(h.find("moreGamePanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), Vec2(220, 228));
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    EXPECT_EQ(static_cast<Sprite*>(panel->getParent())->getTextureKey(), "Home/bg_menu/our_game.png");
    EXPECT_GT(panel->getPageCount(), 1);
}

// The screen around the play button, and the settings panel closed in the bottom-left corner.
TEST_F(HomeSceneTest, BuildsTheScreenAroundThePlayButtonWithThePanelClosed)
{
    boot();
    build();
    engine::Node* play = h.find("btnPlay");
    ASSERT_NE(play, nullptr);
    Vec2 at = play->getPosition();
    engine::Size size = play->getContentSize();
    engine::Node* home = play->getParent();
    // Indexes the direct sprite children of the screen by picture, because they are not looked up
    // by name. Of two children with the same picture the later one would replace the earlier.
    std::map<std::string, engine::Node*> byPicture;
    for (engine::Node* child : home->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child)) byPicture[sprite->getTextureKey()] = sprite;

    struct Placed {
        const char* picture;
        Vec2 position;
        int z;
    };
    // Places are derived from the play button. It stands at (404.24, 487.5) on a 1334 by 750
    // screen, so the halo shares that point and the board's y is 487.5 - 130 = 357.5. The title
    // hangs 1.1 button heights below the button.
    const Placed placed[] = {{"Home/bg_menu/BG.jpg", Vec2(667, 375), -1},
                             {"Home/white2.png", at, 30},
                             {"Home/bg_menu/font.png", Vec2(at.x, at.y - 1.1f * size.height), 1},
                             {"Home/bg_menu/our_game.png", Vec2(at.x + 2.5f * size.width, at.y - 130), 1}};
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.picture);
        // Must be an assertion that stops the test: indexing a missing picture below would insert
        // a null node and then use it.
        ASSERT_EQ(byPicture.count(p.picture), 1u);
        EXPECT_NEAR(byPicture[p.picture]->getPositionX(), p.position.x, 1e-3);
        EXPECT_NEAR(byPicture[p.picture]->getPositionY(), p.position.y, 1e-3);
        EXPECT_EQ(byPicture[p.picture]->getLocalZOrder(), p.z);
    }
    // 0.52 s in (the build's frame, then 0.5 s): the halo turns half a turn a second; the
    // title pops at once, the board only after 0.6 s.
    h.run(0.5f);
    // Half a turn a second for 0.52 s is 93.6 degrees; the margin of 0.5 is well under the 3.6
    // degrees of a single frame.
    EXPECT_NEAR(byPicture["Home/white2.png"]->getRotation(), 180 * 0.52f, 0.5f);
    EXPECT_NE(byPicture["Home/bg_menu/font.png"]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(byPicture["Home/bg_menu/our_game.png"]->getScale(), 1.0f);
    // Brings the time to 0.72 s, past the 0.6 s the board waits before its first pop.
    h.run(0.2f);
    EXPECT_GT(byPicture["Home/bg_menu/our_game.png"]->getScale(), 1.0f);

    Sprite* setting = panelNode(HomeScene::kSettingButtonTag);
    Vec2 s = setting->getPosition();
    EXPECT_EQ(h.find("layer1")->getLocalZOrder(), 51);
    for (int tag : {HomeScene::kLanguageButtonTag, HomeScene::kMusicButtonTag, HomeScene::kShareButtonTag}) {
        EXPECT_EQ(panelNode(tag)->getPosition(), Vec2(s.x + 1, s.y)) << tag;
        EXPECT_FALSE(panelNode(tag)->isVisible()) << tag;
    }
    for (int tag : {HomeScene::kMusicSwitchTag, HomeScene::kSpeakerSwitchTag}) {
        // 3 * 750 is 2250, three screen heights up, so the switches wait far outside the view
        // until the sound sub-panel brings them in.
        EXPECT_EQ(panelNode(tag)->getPosition(), Vec2(0, 3 * 750)) << tag;
        EXPECT_EQ(panelNode(tag)->getLocalZOrder(), 60) << tag;
    }
    // The catcher's centre is half a screen left of the left edge. At full screen width it spans x
    // from -1334 to 0, so it takes no taps meant for the screen while the panel is closed.
    EXPECT_EQ(panelNode(HomeScene::kCatcherTag)->getPosition(), Vec2(-1334 / 2.0f, 375));
    // The settings button is drawn over the three buttons stacked under it.
    const auto& layer = h.find("layer1")->getChildren();
    EXPECT_EQ(layer.back(), setting);
}

TEST_F(HomeSceneTest, PlayFadesThroughWhiteToTheModeListOnce)
{
    boot();
    build();
    auto* play = static_cast<engine::ui::Button*>(h.find("btnPlay"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getPosition(), Vec2(1334 / 3.3f, 0.65f * 750));
    h.tap(play->getPosition());
    // The button is disabled within the tap itself, before the transition exists, so a second tap
    // in between cannot start another one.
    EXPECT_FALSE(play->isEnabled());
    EXPECT_EQ(playsOf(kClick), 1u);
    // The transition shows up in the director one frame after the tap, so looking for it earlier
    // would find nothing.
    h.step();
    engine::TransitionScene* fade = Director::getInstance()->getRunningTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getKindName(), "fade");
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.2f);
    EXPECT_EQ(fade->getColor(), engine::Color3B::WHITE);
    // The mode list is searched for inside the incoming scene, as it is a node within that scene.
    EXPECT_NE(menutest::first<SelectionScene>(fade->getInScene()), nullptr);
}

// --- settings panel -------------------------------------------------------------------------------

TEST_F(HomeSceneTest, TheSettingsButtonOpensThePanelAndATapOutsideClosesIt)
{
    boot();
    build();
    Sprite* setting = panelNode(HomeScene::kSettingButtonTag);
    Vec2 at = setting->getPosition();
    float height = setting->getContentSize().height;
    // In numbers this is (71.5, 66). The open panel's buttons are placed from this point.
    EXPECT_EQ(at, Vec2(0.65f * 110, 0.6f * 110));
    EXPECT_FALSE(panelOpen());

    tapNode(HomeScene::kSettingButtonTag);
    EXPECT_TRUE(h.logged("clickSetting1"));
    EXPECT_EQ(playsOf(kClick), 1u);
    ASSERT_TRUE(panelOpen());
    // The buttons rise in steps of 1.2 button heights above the settings button: language at 1.2,
    // music at 2.4, share at 3.6. The offset of 1 in x is the one they have when stacked.
    EXPECT_EQ(panelNode(HomeScene::kLanguageButtonTag)->getPosition(), Vec2(at.x + 1, at.y + 1.2f * height));
    EXPECT_EQ(panelNode(HomeScene::kMusicButtonTag)->getPosition(), Vec2(at.x + 1, at.y + 2.4f * height));
    EXPECT_EQ(panelNode(HomeScene::kShareButtonTag)->getPosition(), Vec2(at.x + 1, at.y + 3.6f * height));
    // Read before any further time is run: opening puts the catcher over the whole 1334 by 750
    // screen at once, so there is no moment when a tap gets through beside the panel.
    engine::Rect cover = harness::Harness::worldBox(panelNode(HomeScene::kCatcherTag));
    EXPECT_NEAR(cover.getMinX(), 0, 1e-3);
    EXPECT_NEAR(cover.getMinY(), 0, 1e-3);
    EXPECT_NEAR(cover.getMaxX(), 1334, 1e-3);
    EXPECT_NEAR(cover.getMaxY(), 750, 1e-3);
    h.run(0.4f);

    // Over the play button: the catcher takes the tap, the play button does not.
    h.tap(Vec2(1334 / 3.3f, 0.65f * 750));
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(Director::getInstance()->getRunningTransition(), nullptr);
    // A tap that reached the play button would show its transition only after a frame, so the
    // check is made again after a step.
    h.step();
    EXPECT_EQ(Director::getInstance()->getRunningTransition(), nullptr);
    // The catcher has gone back left of the screen; left in place it would keep taking the taps
    // meant for the play button.
    EXPECT_LE(harness::Harness::worldBox(panelNode(HomeScene::kCatcherTag)).getMaxX(), 1e-3);

    // Closed, the settings button opens it again.
    h.run(0.4f);
    tapNode(HomeScene::kSettingButtonTag);
    EXPECT_TRUE(panelOpen());
}

TEST_F(HomeSceneTest, APanelReopenedRightAfterATapOutsideStillCoversTheScreen)
{
    boot();
    build();
    openPanel();
    h.tap(Vec2(1000, 600));
    ASSERT_FALSE(panelOpen());
    // Five frames are 0.1 s. The settings button's own pause ended inside openPanel(), and closing
    // by a tap outside starts no new one, so the tap that follows is taken.
    h.step(5);
    tapNode(HomeScene::kSettingButtonTag);
    ASSERT_TRUE(panelOpen());
    // Gives anything still pending from the close half a second to act. If the close moved the
    // catcher away late, the reopened panel would lose its cover here.
    h.run(0.5f);
    engine::Rect cover = harness::Harness::worldBox(panelNode(HomeScene::kCatcherTag));
    EXPECT_NEAR(cover.getMinX(), 0, 1e-3);
    EXPECT_NEAR(cover.getMaxX(), 1334, 1e-3);
    EXPECT_NEAR(cover.getMaxY(), 750, 1e-3);

    // A tap over the play button still closes the panel instead of opening the mode list.
    h.tap(Vec2(1334 / 3.3f, 0.65f * 750));
    EXPECT_FALSE(panelOpen());
    h.step();
    EXPECT_EQ(Director::getInstance()->getRunningTransition(), nullptr);
}

TEST_F(HomeSceneTest, TheSettingsButtonIgnoresTapsFor035Seconds)
{
    boot();
    build();
    tapNode(HomeScene::kSettingButtonTag);
    // The second tap comes at 0.3 s, inside the pause; the 0.06 s run further down brings the
    // third to 0.36 s, just past it.
    h.run(0.3f);
    tapNode(HomeScene::kSettingButtonTag);
    EXPECT_TRUE(panelOpen()) << "a second tap within 0.35 s is ignored";
    // "clickSetting1" is logged when the button opens the panel and "clickSetting2" when it closes
    // it, so the log tells which way a tap was taken.
    EXPECT_FALSE(h.logged("clickSetting2"));
    // An ignored tap makes no click either, so the count stays at the one from opening.
    EXPECT_EQ(playsOf(kClick), 1u);

    h.run(0.06f);
    tapNode(HomeScene::kSettingButtonTag);
    EXPECT_TRUE(h.logged("clickSetting2"));
    EXPECT_FALSE(panelOpen());
}

TEST_F(HomeSceneTest, ShareAndLanguageCloseThePanelBeforeActing)
{
    boot();
    build();
    openPanel();
    tapNode(HomeScene::kShareButtonTag);
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(h.logged("SHARE"));
    bool shared = false;
    // Looks for the share sheet among all recorded bridge calls and checks its first argument, the
    // sheet's title. The test for empty arguments must come before the index.
    for (const sdk::testing::CallRecord& call : sdk::testing::BridgeScript::calls())
        if (call.call == "shareSheet" && !call.args.empty() && call.args[0] == "Share via") shared = true;
    EXPECT_TRUE(shared);

    openPanel();
    tapNode(HomeScene::kLanguageButtonTag);
    EXPECT_FALSE(panelOpen());
    // Closing hides the buttons, not the layer that holds them, so the settings button stays in
    // reach.
    EXPECT_TRUE(h.find("layer1")->isVisible());
    // The language panel is a child of the screen itself, not of "layer1", so it is reached
    // through the play button's parent.
    engine::Node* language = h.find("btnPlay")->getParent()->getChildByTag(HomeScene::kLanguagePanelTag);
    EXPECT_NE(dynamic_cast<LanguageChoose*>(language), nullptr);
}

TEST_F(HomeSceneTest, TheMusicButtonOpensAndClosesTheSoundSubPanel)
{
    boot();
    build();
    openPanel();
    tapNode(HomeScene::kMusicButtonTag);
    Sprite* musicButton = panelNode(HomeScene::kMusicButtonTag);
    Sprite* musicSwitch = panelNode(HomeScene::kMusicSwitchTag);
    Sprite* speakerSwitch = panelNode(HomeScene::kSpeakerSwitchTag);
    EXPECT_EQ(picture(musicButton), "Home/button_menu/music_clicked.png");
    EXPECT_TRUE(musicSwitch->isVisible());
    EXPECT_TRUE(speakerSwitch->isVisible());

    h.run(0.2f);
    Vec2 at = panelNode(HomeScene::kSettingButtonTag)->getPosition();
    // The switches are placed from a base 132 below the music button. The music switch is 231
    // above that base, so 99 above the button; the speaker switch is 77 above it, so 55 below the
    // button. In x both tie to the settings button, 110 to its right.
    float base = musicButton->getPositionY() - 1.2f * 110;
    EXPECT_NEAR(musicSwitch->getPositionX(), at.x + 110, 1e-3);
    EXPECT_NEAR(musicSwitch->getPositionY(), base + 2.1f * 110, 1e-3);
    EXPECT_NEAR(speakerSwitch->getPositionY(), base + 0.7f * 110, 1e-3);

    tapNode(HomeScene::kMusicButtonTag);
    EXPECT_EQ(picture(musicButton), "Home/button_menu/music.png");
    EXPECT_FALSE(musicSwitch->isVisible());
    // A closed switch is shrunk as well as hidden. The scale of 0.001 leaves it almost no area to
    // be tapped on.
    EXPECT_FLOAT_EQ(musicSwitch->getScale(), 0.001f);
    // The music button closes its own sub-panel and leaves the settings panel open.
    EXPECT_TRUE(panelOpen());

    // Closing the whole panel also closes the sub-panel.
    tapNode(HomeScene::kMusicButtonTag);
    h.run(0.3f);
    h.tap(Vec2(1000, 600));
    EXPECT_EQ(picture(musicButton), "Home/button_menu/music.png");
    EXPECT_FALSE(speakerSwitch->isVisible());
}

// A switch tapped just before its sub-panel closes stays closed: tiny and hidden, so that a
// tap where it lies toggles nothing.
struct ClosingTapCase {
    const char* name;
    // Closes the sub-panel by the music button; otherwise the whole panel, by a tap outside.
    bool byMusicButton;
};

void PrintTo(const ClosingTapCase& c, std::ostream* out) { *out << c.name; }

class HomeSceneClosingTapTest : public HomeSceneTest, public ::testing::WithParamInterface<ClosingTapCase> {};

TEST_P(HomeSceneClosingTapTest, ASwitchTappedAsItClosesStaysClosed)
{
    boot();
    build();
    openSoundPanel();
    Sprite* musicSwitch = panelNode(HomeScene::kMusicSwitchTag);
    tapNode(HomeScene::kMusicSwitchTag);
    ASSERT_FALSE(AudioManager::bMusic);
    // A single frame passes between the tap and the close, so anything the tap set moving on the
    // switch is still under way when the sub-panel closes.
    h.step();
    if (GetParam().byMusicButton)
        tapNode(HomeScene::kMusicButtonTag);
    else
        h.tap(Vec2(1000, 600));
    // Half a second is enough for a leftover action to bring the switch back to size, which the
    // next two checks would show.
    h.run(0.5f);
    EXPECT_FALSE(musicSwitch->isVisible());
    EXPECT_FLOAT_EQ(musicSwitch->getScale(), 0.001f);

    // Empties the log so that a switch message found below can come only from the tap that
    // follows.
    h.clearLog();
    // The point is 10 units off the centre in both directions. A tap on the exact centre could
    // still hit the shrunken picture, whereas this one hits it only if the picture has grown back.
    h.tap(harness::Harness::worldCentre(musicSwitch) + Vec2(10, 10));
    EXPECT_FALSE(h.logged("AudioManager::bMusicClicked == true"));
    EXPECT_FALSE(AudioManager::bMusic);
}

INSTANTIATE_TEST_SUITE_P(Closes, HomeSceneClosingTapTest,
                         ::testing::Values(ClosingTapCase{"ByTheMusicButton", true},
                                           ClosingTapCase{"WithThePanel", false}),
                         [](const ::testing::TestParamInfo<ClosingTapCase>& info) { return info.param.name; });

TEST_F(HomeSceneTest, TheMusicSwitchPausesStoresAndResumesWithoutASecondTrack)
{
    boot();
    build();
    // The id is kept from the build, so both state checks below are about the same track:
    // switching off pauses it and switching on resumes it.
    int menuMusic = AudioManager::_audioID;
    openSoundPanel();
    Sprite* musicSwitch = panelNode(HomeScene::kMusicSwitchTag);

    tapNode(HomeScene::kMusicSwitchTag);
    EXPECT_TRUE(h.logged("AudioManager::bMusicClicked == false"));
    EXPECT_EQ(picture(musicSwitch), "Home/musicOFF.png");
    EXPECT_EQ(AudioEngine::getState(menuMusic), AudioEngine::AudioState::PAUSED);
    EXPECT_FALSE(AudioManager::bMusic);
    EXPECT_FLOAT_EQ(AudioManager::volumeBgMusic, 0.0f);
    // Rereads the stored settings, so the values below must have been flushed by the tap itself,
    // not merely set in memory.
    engine::testing::UserDefaultHooks::reload();
    std::map<std::string, std::string> stored = settings();
    EXPECT_EQ(stored["bMusic"], "false");
    EXPECT_EQ(stored["bMusicClicked"], "false");
    EXPECT_EQ(stored["volumeBgMusic"], "0");

    tapNode(HomeScene::kMusicSwitchTag);
    EXPECT_TRUE(h.logged("AudioManager::bMusicClicked == true"));
    EXPECT_EQ(picture(musicSwitch), "Home/musicOn.png");
    EXPECT_EQ(AudioEngine::getState(menuMusic), AudioEngine::AudioState::PLAYING);
    EXPECT_TRUE(AudioManager::bMusic);
    // Switching on gives the later-run volume of 0.1, not the 0.2 that the first run started with.
    EXPECT_FLOAT_EQ(AudioManager::volumeBgMusic, 0.1f);
    EXPECT_EQ(settings()["bMusic"], "true");
    EXPECT_EQ(playsOf(kSwitchMusic), 0u) << "a held music id starts no second track";
}

TEST_F(HomeSceneTest, TurningMusicOnWithNoTrackHeldStartsTheSwitchMusic)
{
    harness::BootOptions options;
    // With music stored as off the build starts no track, which leaves no id held. The assertion
    // below makes sure of that before the switch is tapped.
    options.settings = laterRun(false, true);
    boot(options);
    build();
    ASSERT_EQ(AudioManager::_audioID, AudioEngine::INVALID_AUDIO_ID);
    openSoundPanel();
    tapNode(HomeScene::kMusicSwitchTag);
    ASSERT_EQ(playsOf(kSwitchMusic), 1u);
    // The last logged play must be the switch music, so it has to start after the click sound of
    // the same tap.
    engine::testing::AudioCall started = AudioLog::plays().back();
    EXPECT_TRUE(started.loop);
    EXPECT_FLOAT_EQ(started.volume, 0.1f);
    EXPECT_EQ(AudioManager::_audioID, started.id);
}

// Home from a mode that stopped its music (the kept-music id 30), then a held track that stopped.
TEST_F(HomeSceneTest, TurningMusicOnWhenTheHeldMusicHasStoppedStartsTheSwitchMusic)
{
    boot();
    AudioManager::_audioID = 30;
    build();
    openSoundPanel();
    // The first round holds id 30, which belongs to no running track. The second holds the id of
    // the switch music started in round one. A tap off and a tap on must start a new track both
    // times, so the play count equals the round number.
    for (size_t round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round == 1 ? "kept-music id" : "stopped track");
        tapNode(HomeScene::kMusicSwitchTag);
        tapNode(HomeScene::kMusicSwitchTag);
        ASSERT_EQ(playsOf(kSwitchMusic), round);
        EXPECT_EQ(AudioManager::_audioID, AudioLog::plays().back().id);
        EXPECT_EQ(AudioEngine::getState(AudioManager::_audioID), AudioEngine::AudioState::PLAYING);
        // Stops the track behind the manager's back: the held id stays as it was, but nothing
        // plays under it any more. That is the starting state of the second round.
        AudioEngine::stopAll();
    }
}

TEST_F(HomeSceneTest, TheSpeakerSwitchStoresTheEffectVolumeForLaterSounds)
{
    boot();
    build();
    openSoundPanel();
    Sprite* speakerSwitch = panelNode(HomeScene::kSpeakerSwitchTag);
    // Marks where the audio log stands before the tap, so that the operations added by the tap can
    // be cut out below.
    size_t callsBefore = AudioLog::calls().size();

    tapNode(HomeScene::kSpeakerSwitchTag);
    EXPECT_TRUE(h.logged("AudioManager::bSpeakerClicked == false"));
    EXPECT_EQ(picture(speakerSwitch), "Home/speakerOFF.png");
    EXPECT_FLOAT_EQ(AudioManager::volume, 0.0f);
    EXPECT_FALSE(AudioManager::bSpeaker);
    engine::testing::UserDefaultHooks::reload();
    EXPECT_EQ(settings()["volume"], "0");
    EXPECT_EQ(settings()["bSpeakerClicked"], "false");
    // Only the tap's click: nothing playing is touched.
    std::vector<std::string> ops = audioOps();
    EXPECT_EQ(std::vector<std::string>(ops.begin() + static_cast<long>(callsBefore), ops.end()),
              std::vector<std::string>{"play"});

    // The next click is silent; turning it on again restores the volume.
    tapNode(HomeScene::kSpeakerSwitchTag);
    // The click is played before the switch takes effect. The tap that turns the speaker on is
    // therefore still logged at volume 0, and the volume is 1 only after it.
    EXPECT_FLOAT_EQ(AudioLog::plays().back().volume, 0.0f);
    EXPECT_TRUE(h.logged("AudioManager::bSpeakerClicked == true"));
    EXPECT_FLOAT_EQ(AudioManager::volume, 1.0f);
    EXPECT_EQ(settings()["bSpeaker"], "true");
}

// The settings panel is smaller on screens flatter than 0.52.
struct PanelScaleCase {
    const char* name;
    float frameHeight;
    float scale;
};

void PrintTo(const PanelScaleCase& c, std::ostream* out) { *out << c.name; }

class HomeScenePanelScaleTest : public HomeSceneTest, public ::testing::WithParamInterface<PanelScaleCase> {};

TEST_P(HomeScenePanelScaleTest, FollowsTheScreenShape)
{
    harness::BootOptions options;
    options.frameSize = engine::Size(1334, GetParam().frameHeight);
    boot(options);
    // The view is set up from the same size as the frame, before building, because the panel's
    // scale is chosen while the scene is built.
    menutest::useGameView(options.frameSize);
    build();
    EXPECT_FLOAT_EQ(h.find("layer1")->getScale(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeScenePanelScaleTest,
                         ::testing::Values(PanelScaleCase{"Flat1334x680", 680, 0.8f},
                                           PanelScaleCase{"Wide16by9", 750, 1.0f},
                                           PanelScaleCase{"JustFlat1334x693", 693, 0.8f},
                                           PanelScaleCase{"JustNot1334x694", 694, 1.0f}),
                         [](const ::testing::TestParamInfo<PanelScaleCase>& info) { return info.param.name; });

// --- back key -------------------------------------------------------------------------------------

size_t toastCount(engine::Scene* scene)
{
    // Counts toasts by picture anywhere in the scene. A toast that is fading still counts until it
    // is removed.
    size_t count = 0;
    for (Sprite* sprite : menutest::all<Sprite>(scene))
        if (sprite->getTextureKey() == "Home/tabExit.png") ++count;
    return count;
}

TEST_F(HomeSceneTest, BackTwiceWithin300MillisecondsQuits)
{
    boot();
    build();
    h.back();
    EXPECT_TRUE(h.logged("CLICK1"));
    EXPECT_EQ(toastCount(h.runningScene()), 1u);
    h.run(0.2f);
    h.back();
    EXPECT_TRUE(h.logged("CLICK2"));
    h.step();
    EXPECT_TRUE(Director::getInstance()->hasEnded());
}

TEST_F(HomeSceneTest, BackTwice400MillisecondsApartShowsTheToastTwice)
{
    boot();
    build();
    h.back();
    h.run(0.4f);
    h.back();
    // The late second press shows a new toast but logs "CLICK1" no second time, so the toasts tell
    // the number of presses here and the log does not.
    EXPECT_EQ(h.logCount("CLICK1"), 1u);
    EXPECT_FALSE(h.logged("CLICK2"));
    EXPECT_EQ(toastCount(h.runningScene()), 2u);
    h.step();
    EXPECT_FALSE(Director::getInstance()->hasEnded());
    // Each toast fades out in 0.5 s and goes.
    h.run(0.6f);
    EXPECT_EQ(toastCount(h.runningScene()), 0u);
}

} // namespace
