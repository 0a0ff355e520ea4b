/*
 * Tests the language panel: what it shows for a stored language, what a pick or the close button
 * does, and where its parts stand on different screens. Most tests store a language code, boot,
 * and open the panel through the home screen's own buttons. They then find the panel's children by
 * type, picture or position. A pick and a close both remove the panel at once and bring in a new
 * home screen by a transition that appears a frame later.
 */
#include "GameFixture.h"
#include "MenuTestSupport.h"

#include "app/AudioManager.h"
#include "app/LanguageManager.h"
#include "menus/HomeScene.h"
#include "menus/LanguageChoose.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/UserDefaultHooks.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RadioButton.h"

#include <ostream>
#include <string>

namespace {

using engine::Director;
using engine::Sprite;
using engine::Vec2;
using engine::ui::RadioButton;
using harness::Harness;

// Counts click sounds since the log began. Opening the panel already makes some, so tests take the
// count beforehand and compare the difference.
size_t clicks()
{
    size_t count = 0;
    for (const auto& play : engine::testing::AudioLog::plays())
        if (play.path == "Music/click.mp3") ++count;
    return count;
}

// The language panel opened from the home screen's settings, on the generated pack.
class LanguageChooseTest : public GameFixture {
protected:
    void boot(const std::string& storedLanguage, engine::Size frame = engine::Size(1334, 750))
    {
        harness::BootOptions options;
        options.frameSize = frame;
        // An empty code stores no language at all, which is different from storing an empty one.
        // The settings must be filled in before the services boot.
        if (!storedLanguage.empty()) options.settings["LANGUAGE"] = storedLanguage;
        bootServices(options);
    }

    // Builds the home screen and opens the panel through the settings and language buttons.
    LanguageChoose* open()
    {
        h.runScene(HomeScene::createScene());
        engine::Node* settings = h.find("layer1");
        h.tap(Harness::worldCentre(settings->getChildByTag(HomeScene::kSettingButtonTag)));
        // Waits out the settings button's pause; the language button can be tapped once the
        // settings panel is open.
        h.run(0.4f);
        h.tap(Harness::worldCentre(settings->getChildByTag(HomeScene::kLanguageButtonTag)));
        // Gives nullptr when no panel was opened, so callers assert on the result before using
        // list(), flag() or the other helpers, which all go through this pointer.
        panel = dynamic_cast<LanguageChoose*>(home()->getChildByTag(HomeScene::kLanguagePanelTag));
        return panel;
    }

    engine::Node* home() const { return h.find("btnPlay")->getParent(); }
    engine::ui::ListView* list() const { return menutest::first<engine::ui::ListView>(panel); }
    // The index is the language's place in the panel's table and equals the button's tag. The cast
    // relies on the list holding radio buttons alone.
    RadioButton* flag(int index) const { return static_cast<RadioButton*>(list()->getItem(index)); }
    // The panel's child showing `picture`, or nullptr.
    Sprite* pictured(const std::string& picture) const
    {
        for (engine::Node* child : panel->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && sprite->getTextureKey() == picture)
                return sprite;
        return nullptr;
    }
    // The logo: the sprite standing on the banner.
    Sprite* logo() const
    {
        Sprite* banner = pictured("Language/b.png");
        // The logo is recognised by its position, equal to the banner's, because its picture is
        // the very thing under test and may even be empty. The banner must exist, as its position
        // is read without a check.
        for (engine::Node* child : panel->getChildren())
            if (child != banner && child->getPosition() == banner->getPosition()) return static_cast<Sprite*>(child);
        return nullptr;
    }
    engine::TransitionScene* transition() const { return Director::getInstance()->getRunningTransition(); }

    LanguageChoose* panel = nullptr;
};

struct StoredCase {
    const char* code;
    // Flag ticked; -1 for none.
    int ticked;
    // Logo picture; empty for none.
    const char* logo;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.code; }

class LanguageChooseStoredTest : public LanguageChooseTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(LanguageChooseStoredTest, TicksShowsAndScrollsToTheStoredLanguage)
{
    const StoredCase& c = GetParam();
    boot(c.code);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    ASSERT_EQ(list()->getItems().size(), static_cast<size_t>(LanguageChoose::kLanguageCount));
    for (int i = 0; i < LanguageChoose::kLanguageCount; ++i) {
        EXPECT_EQ(flag(i)->getTag(), i);
        // With -1 expected no index matches, so the same line also proves that an unknown code
        // ticks nothing.
        EXPECT_EQ(flag(i)->isSelected(), i == c.ticked) << i;
    }
    EXPECT_EQ(logo()->getTextureKey(), c.logo);

    const Vec2 start = list()->getInnerContainerPosition();
    // Four frames are 0.08 s, still inside the wait of 0.1 s.
    h.step(4);
    EXPECT_EQ(list()->getInnerContainerPosition(), start) << "the scroll waits 0.1 s";
    h.run(2);
    if (c.ticked < 0) {
        EXPECT_EQ(list()->getInnerContainerPosition(), start);
        return;
    }
    EXPECT_TRUE(list()->isAutoScrolling()) << "the scroll takes 4 s";
    // Together with the steps above this makes 4.28 s, past the 4.1 s at which the wait and the
    // scroll end. The ticked flag must then stand at the middle height of the list.
    h.run(2.2f);
    EXPECT_NEAR(Harness::worldCentre(flag(c.ticked)).y, Harness::worldCentre(list()).y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Codes, LanguageChooseStoredTest,
                         ::testing::Values(StoredCase{"ko", 9, "Language/LogoCountry/ko.png"},
                                           StoredCase{"vi", 11, "Language/LogoCountry/vi.png"},
                                           // A device code outside the panel's table.
                                           StoredCase{"ja", -1, ""}));

TEST_F(LanguageChooseTest, ATurkishPickSwitchesTheLanguageAndReturnsHome)
{
    boot("ru");
    // Loads the Russian fonts first, so that the names checked after the pick can only come from a
    // real change of language.
    LanguageManager::getInstance()->readFile();
    ASSERT_EQ(LanguageManager::fontEasy, "font_ru_easy");
    ASSERT_NE(open(), nullptr);
    // Outlasts the 0.1 s wait and the 4 s scroll, so the flags stand still when one is tapped.
    h.run(4.2f);
    const size_t clicksBefore = clicks();
    h.tap(Harness::worldCentre(flag(7)));

    EXPECT_EQ(clicks(), clicksBefore + 1);
    engine::testing::UserDefaultHooks::reload();
    EXPECT_EQ(settings()["LANGUAGE"], "tr") << "stored and flushed";
    // Turkish goes by different names here: "tr" in the settings and fonts, "turkey" in the sound
    // folder and "tk" in the text file. Deriving one from another would give a wrong path.
    EXPECT_EQ(AudioManager::floderSound, "Music/Speaker/turkey");
    EXPECT_EQ(LanguageManager::font, "font_latin_home");
    EXPECT_EQ(LanguageManager::fontEasy, "font_tr_easy");
    EXPECT_EQ(LanguageManager::fontColor, "font_tr_color");
    // The mode list's fonts keep the order the language manager gives them.
    EXPECT_EQ(LanguageManager::fontHome1, "latinHome/latinhlv2");
    EXPECT_EQ(LanguageManager::fontHome2, "latinHome/latinhlv1");
    EXPECT_EQ(LanguageManager::fontHome5, "latinHome/latinhlv5");
    EXPECT_EQ(LanguageManager::getInstance()->getFilePath(), "Language/tk.json");
    EXPECT_TRUE(h.logged("languageCurrent :tr"));

    // Looked up through the home screen, because `panel` keeps its old address after the removal
    // and must not be used from here on.
    EXPECT_EQ(home()->getChildByTag(HomeScene::kLanguagePanelTag), nullptr) << "the panel is gone at once";
    h.step();
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->getKindName(), "progress-in-out");
    EXPECT_FLOAT_EQ(transition()->getDuration(), 0.2f);
    EXPECT_NE(menutest::first<HomeScene>(transition()->getInScene()), nullptr);
    // Runs past the 0.2 s of the transition, after which the new home screen is the running scene.
    h.run(0.3f);
    EXPECT_EQ(transition(), nullptr);
    EXPECT_NE(menutest::first<HomeScene>(h.runningScene()), nullptr);
}

TEST_F(LanguageChooseTest, CloseReturnsHomeOnlyFromInsideItsPictureAndTheDimmerSwallowsTheRest)
{
    boot("en");
    ASSERT_NE(open(), nullptr);
    const size_t clicksBefore = clicks();
    // Opening the panel has already logged this message, so the test compares counts instead of
    // asking whether it was logged.
    const size_t settingTaps = h.logCount("clickSetting1");
    engine::Node* close = pictured("Language/btnClose.png");
    ASSERT_NE(close, nullptr);
    const engine::Rect box = Harness::worldBox(close);
    // The first point is 4 units to the right of the picture, which shows that the button's touch
    // area ends at its edge.
    const Vec2 outside[] = {Vec2(box.getMaxX() + 4, box.getMidY()),
                            // The settings button and the play button, under the dimmed area.
                            Harness::worldCentre(h.find("layer1")->getChildByTag(HomeScene::kSettingButtonTag)),
                            Harness::worldCentre(h.find("btnPlay"))};
    for (const Vec2& point : outside) {
        h.tap(point);
        // A scene change would show only a frame after its tap, so time is stepped after each
        // point.
        h.step();
    }
    EXPECT_EQ(clicks(), clicksBefore);
    EXPECT_EQ(h.logCount("clickSetting1"), settingTaps);
    EXPECT_EQ(transition(), nullptr);
    ASSERT_EQ(home()->getChildByTag(HomeScene::kLanguagePanelTag), panel);

    h.tap(Harness::worldCentre(close));
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_EQ(home()->getChildByTag(HomeScene::kLanguagePanelTag), nullptr);
    h.step();
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->getKindName(), "progress-in-out");
    EXPECT_FLOAT_EQ(transition()->getDuration(), 0.2f);
    EXPECT_EQ(settings()["LANGUAGE"], "en") << "closing changes nothing";
}

// Where the list, the close button, the banner and the logo stand on a screen shape.
struct ShapeCase {
    const char* name;
    float height;
    // Moves on screens taller than 0.66: the list up, the others down.
    float listShift;
    float bannerShift;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class LanguageChooseShapeTest : public LanguageChooseTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(LanguageChooseShapeTest, PlacesTheBoardForTheScreenShape)
{
    const ShapeCase& c = GetParam();
    boot("en", engine::Size(1334, c.height));
    ASSERT_NE(open(), nullptr);
    const float w = 1334;
    // Half the height, from which the list and the banner are placed. On the 1000 high screen it
    // is 500: the list stands at 500 - 40 + 30 = 490 and the banner at 500 - 80 - 70 = 350. At 750
    // they stand at 335 and 295.
    const float h2 = c.height / 2;
    EXPECT_EQ(list()->getPosition(), Vec2(w / 2, h2 - 40 + c.listShift));
    EXPECT_EQ(list()->getContentSize(), engine::Size(w / 2, h2 + 80));
    // The content keeps its height of 1755 on both shapes, while the list's window is 455 or 580
    // high, so there is always something to scroll.
    EXPECT_FLOAT_EQ(list()->getInnerContainerSize().height, 1755);
    Sprite* close = pictured("Language/btnClose.png");
    EXPECT_EQ(close->getPosition(), Vec2(0.75f * w + 30, c.height - close->getContentSize().height - c.bannerShift));
    EXPECT_EQ(pictured("Language/b.png")->getPosition(), Vec2(w / 2, h2 - 80 - c.bannerShift));
    EXPECT_EQ(logo()->getTextureKey(), "Language/LogoCountry/en.png");
    EXPECT_EQ(pictured("Language/may.png")->getPosition(), Vec2(w / 2, h2));
    // The dimmer covers the screen exactly.
    const engine::Rect dimmer = Harness::worldBox(pictured("Home/white.png"));
    EXPECT_NEAR(dimmer.size.width, w, 1e-3);
    EXPECT_NEAR(dimmer.size.height, c.height, 1e-3);
}

// 750 / 1334 is 0.56, below the limit of 0.66, and shifts nothing; 1000 / 1334 is 0.75 and shifts
// the list by 30 and the rest by 70.
INSTANTIATE_TEST_SUITE_P(Screens, LanguageChooseShapeTest,
                         ::testing::Values(ShapeCase{"wide16by9", 750, 0, 0}, ShapeCase{"tablet4by3", 1000, 30, 70}));

TEST_F(LanguageChooseTest, AMissingCountryLogoFallsBackToTheEnglishOne)
{
    copyPackAsset("Language/LogoCountry/en.png");
    harness::BootOptions options;
    options.settings["LANGUAGE"] = "ko";
    bootServices(options, true);
    runLayer(nullptr);
    // Created directly and put on a bare scene, so the home screen plays no part in this test.
    panel = LanguageChoose::create();
    ASSERT_NE(panel, nullptr);
    h.runningScene()->addChild(panel);
    // The fallback concerns the picture alone: the Korean flag, index 9, stays ticked.
    EXPECT_TRUE(flag(9)->isSelected());
    bool fallback = false;
    for (engine::Node* child : panel->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child))
            fallback |= sprite->getTextureKey() == "Language/LogoCountry/en.png";
    EXPECT_TRUE(fallback);
}

} // namespace
