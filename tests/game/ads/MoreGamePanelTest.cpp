/*
 * Runs the more-games panel and its list reader against generated assets, a clock the tests
 * advance, and recorded analytics, bridge and audio calls. A panel test writes its list and stored
 * weights through boot(), builds the panel with show(), then taps controls or lets time pass and
 * reads the outcome from page nodes, logs and settings. boot() has to come first because it
 * supplies the assets and the running scene that show() uses. The tests share one idea: a weight
 * kept in the user settings under the game's name orders the pages, drops by 2 at a showing and
 * further at a tap, and stops at zero.
 */
#include "GameFixture.h"

#include "ads/MoreGameList.h"
#include "ads/MoreGamePanel.h"
#include "app/GameManager.h"
#include "app/SettingKeys.h"

#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/UserDefaultHooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RadioButton.h"
#include "spine/SkeletonAnimation.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::ui::RadioButton;
using skeleton::SkeletonAnimation;

// One game of a test's more-games list.
struct Game {
    std::string name;
    // Starting weight, used when the settings hold none for this name or hold 0; otherwise the
    // stored weight wins.
    int weigh;
    // Not a web address but the file stem of the game's character: "gamma" leads to
    // WheelieMosaic/Spine/gamma.json.
    std::string url;
    std::string link;
};

// Entries are keyed by their index, the number the panel's log messages quote. Texts go in
// unescaped, so a name, url or link holding & or < would make the XML malformed. The iOS link is
// "ios-" plus the name, so a store address built from the wrong field would differ visibly from
// the expected one.
std::string plistOf(const std::vector<Game>& games)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (size_t i = 0; i < games.size(); ++i) {
        const Game& game = games[i];
        text += "<key>" + std::to_string(i) + "</key><dict><key>NAME</key><string>" + game.name +
                "</string><key>WEIGH</key><integer>" + std::to_string(game.weigh) + "</integer><key>URL</key><string>" +
                game.url + "</string><key>LINK_ANDROID</key><string>" + game.link +
                "</string><key>LINK_IOS</key><string>ios-" + game.name + "</string></dict>";
    }
    return text + "</dict></plist>";
}

// Three games and, with its start weight 100, the tile first.
const std::vector<Game> kThreeGames = {{"MGAlpha", 60, "alpha", "com.maker.alpha"},
                                       {"MGBeta", 50, "beta", "com.maker.beta"},
                                       {"MGGamma", 40, "gamma", "com.maker.gamma"}};

// The panel alone, centred in a running scene, on its own assets: the pack's pictures, the
// test's list and a character for every animation name of the list.
class MoreGamePanelTest : public GameFixture {
protected:
    // Leaves everything ready for show() but builds no panel. The list is read only when the panel
    // is created, so a test may still overwrite the list file between the two calls.
    void boot(const std::vector<Game>& games, engine::ValueMap stored = engine::ValueMap())
    {
        for (const char* picture :
             {"WheelieMosaic/ourgame.png", "WheelieMosaic/ourgame_next.png", "WheelieMosaic/ourgame_back.png",
              "WheelieMosaic/moregamex.png", "WheelieMosaic/moregameIcon.png"})
            copyPackAsset(picture);
        writeAsset(MoreGamePanel::kListFile, plistOf(games));
        // The tile's character; no game of the lists uses this stem, so it has to be written apart
        // from the loop below.
        writeCharacter("icon");
        // A url that is no plain file stem gets no file, as its path could lead out of the Spine
        // folder. "missing" is a valid stem left out on purpose, to give a game whose character
        // cannot be found.
        for (const Game& game : games)
            if (MoreGameList::isFileStem(game.url) && game.url != "missing") writeCharacter(game.url);
        harness::BootOptions options;
        options.settings = std::move(stored);
        bootServices(options, true);
        runLayer(nullptr);
        recordEvents({"MoreGameClick"});
    }

    // Both animations are needed: the page shown plays "action" and a page that was left goes back
    // to "idle".
    void writeCharacter(const std::string& stem) const
    {
        writeAsset("WheelieMosaic/Spine/" + stem + ".json",
                   R"({"skins": ["default"], "animations": {"idle": 1.5, "action": 2.0}, "size": [280, 240]})");
    }

    // Needs boot() first, for the running scene. Building the panel already counts one showing of
    // the first page, so that page's weight is 2 lower when this returns.
    MoreGamePanel* show()
    {
        panel = MoreGamePanel::create();
        panel->setPosition(667, 375);
        h.runningScene()->addChild(panel);
        return panel;
    }

    engine::ui::PageView* pageView() const { return static_cast<engine::ui::PageView*>(h.find("pageView")); }
    long shownPage() const { return pageView()->getCurrentPageIndex(); }
    // The button covering a page, found by type among the page's children. It carries the game's
    // name and, as its tag, the entry's number, so tests identify pages through it.
    RadioButton* hitArea(long page) const
    {
        for (engine::Node* child : pageView()->getItems()[page]->getChildren())
            if (auto* button = dynamic_cast<RadioButton*>(child)) return button;
        return nullptr;
    }
    // Null for a page built without a character; the cast leaves a null result null, so tests can
    // compare it directly.
    SkeletonAnimation* character(long page) const
    {
        return static_cast<SkeletonAnimation*>(pageView()->getItems()[page]->getChildByName("saGame"));
    }
    // Names in page order, which is the order of falling weight. Every page must have a hit area,
    // since its name is read unchecked.
    std::vector<std::string> pageNames() const
    {
        std::vector<std::string> names;
        for (long i = 0; i < pageView()->getPageCount(); ++i) names.push_back(hitArea(i)->getName());
        return names;
    }
    // A tap on the middle of the page shown.
    void tapPage() { h.tap(harness::Harness::worldCentre(hitArea(shownPage()))); }
    void tapControl(const char* name) { h.tap(harness::Harness::worldCentre(h.find(name))); }

    // Reads the stored weight, not the panel's own copy, so it also proves that a change reached
    // the settings.
    static int weight(const std::string& name) { return engine::UserDefault::getInstance()->getIntegerForKey(name); }
    // Names of the analytics events sent that start with `prefix`, oldest first.
    static std::vector<std::string> events(const std::string& prefix)
    {
        std::vector<std::string> names;
        // rfind with position 0 can match only at the start of the text, which makes it a prefix
        // test.
        for (const sdk::testing::CallRecord& call : analyticsCalls("logEvent"))
            if (call.args[0].rfind(prefix, 0) == 0) names.push_back(call.args[0]);
        return names;
    }
    static std::vector<std::string> openedUrls()
    {
        std::vector<std::string> urls;
        for (const sdk::testing::CallRecord& call : bridgeCalls("openUrl")) urls.push_back(call.args[0]);
        return urls;
    }

    // Null until show() has run.
    MoreGamePanel* panel = nullptr;
};

// Weights 100, 60, 50 and 40 put the tile first. After a full round the tile has been shown twice
// (100, 98, 96) and MGAlpha once (60, 58).
TEST_F(MoreGamePanelTest, ThreeGamesAndTheTileTurnEveryTenSecondsCountingEachPageShown)
{
    boot(kThreeGames);
    show();
    ASSERT_EQ(pageNames(), (std::vector<std::string>{"MGMoregame", "MGAlpha", "MGBeta", "MGGamma"}));
    EXPECT_EQ(hitArea(0)->getTag(), MoreGamePanel::kTileTag);
    for (int page : {1, 2, 3}) EXPECT_EQ(hitArea(page)->getTag(), page);
    for (long page = 0; page < 4; ++page) ASSERT_NE(character(page), nullptr) << page;
    EXPECT_EQ(character(3)->getJsonPath(), "WheelieMosaic/Spine/gamma.json");
    EXPECT_TRUE(h.logged("load icon: MGAlpha with weigh:60"));

    // The page shown at build counts as shown.
    EXPECT_EQ(events("MGShow_"), std::vector<std::string>{"MGShow_MGMoregame"});
    EXPECT_EQ(weight("MGMoregame"), 98);
    EXPECT_EQ(character(0)->getCurrent()->animation, "action");

    // Each turn settles 0.3 s after it starts: look 0.4 s after each tenth second.
    h.run(0.4f);
    const std::vector<long> turns = {1, 2, 3, 0};
    for (long page : turns) {
        h.run(9);
        EXPECT_NE(shownPage(), page) << "not yet";
        h.run(1);
        EXPECT_EQ(shownPage(), page);
        EXPECT_TRUE(h.logged("page = " + std::to_string(page)));
    }
    EXPECT_EQ(events("MGShow_"), (std::vector<std::string>{"MGShow_MGMoregame", "MGShow_MGAlpha", "MGShow_MGBeta",
                                                           "MGShow_MGGamma", "MGShow_MGMoregame"}));
    // Index 1 is the second event, sent by the first turn; index 0 came from building the panel.
    const sdk::testing::CallRecord shown = analyticsCalls("logEvent")[1];
    EXPECT_EQ(shown.args, (std::vector<std::string>{"MGShow_MGAlpha", "MGShow_MGAlpha", "MGShow_MGAlpha"}));
    EXPECT_EQ(weight("MGAlpha"), 58);
    EXPECT_EQ(weight("MGMoregame"), 96);
    // The page shown acts; the others went back to one pass of idle.
    EXPECT_EQ(character(0)->getCurrent()->animation, "action");
    EXPECT_EQ(character(1)->getCurrent()->animation, "idle");
    EXPECT_FALSE(character(1)->getCurrent()->loop);
}

// The weights run 5, 15, up to 95, so MG9 to MG6 (95, 85, 75, 65) follow the tile at 100. The
// limit of five applies to pages only: all ten games and the tile stay among the entries.
TEST_F(MoreGamePanelTest, TenGamesGiveFivePagesToTheHeaviest)
{
    std::vector<Game> games;
    games.reserve(10);
    for (int i = 0; i < 10; ++i)
        games.push_back({"MG" + std::to_string(i), 5 + 10 * i, "g" + std::to_string(i), "com.m.g"});
    boot(games);
    show();
    EXPECT_EQ(panel->getEntries().size(), 11u);
    EXPECT_EQ(pageNames(), (std::vector<std::string>{"MGMoregame", "MG9", "MG8", "MG7", "MG6"}));
}

// MGAlpha restarts at 60, MGBeta keeps 1 and the tile keeps 0, which gives the page order. Showing
// MGBeta takes 2 from 1 and must end at 0, not at -1.
TEST_F(MoreGamePanelTest, StoredWeightsOrderThePagesAndNeverFallBelowZero)
{
    engine::ValueMap stored;
    // A worn-out game takes its starting weight again; a tile worn out stays so.
    stored["MGAlpha"] = 0;
    stored["MGBeta"] = 1;
    stored["MGMoregame"] = 0;
    boot({{"MGAlpha", 60, "alpha", "com.a"}, {"MGBeta", 50, "beta", "com.b"}}, stored);
    show();
    EXPECT_EQ(pageNames(), (std::vector<std::string>{"MGAlpha", "MGBeta", "MGMoregame"}));
    EXPECT_EQ(weight("MGAlpha"), 58);
    tapControl("spNext");
    h.run(0.4f);
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(weight("MGBeta"), 0);
    tapControl("spNext");
    h.run(0.4f);
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(weight("MGMoregame"), 0);
}

TEST_F(MoreGamePanelTest, AGameOpensItsStorePageAtOnceAndTheTileOnlyKeepsTheSearch)
{
    engine::ValueMap stored;
    // A tile weight of 10 lies below MGAlpha's 15, so the game is the first page and can be tapped
    // without turning.
    stored["MGMoregame"] = 10;
    boot({{"MGAlpha", 15, "alpha", "com.maker.alpha"}}, stored);
    show();
    EXPECT_EQ(weight("MGAlpha"), 13);
    tapPage();
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"market://details?id=com.maker.alpha&reviewId=0"});
    EXPECT_EQ(events("MGClick_"), std::vector<std::string>{"MGClick_MGAlpha"});
    EXPECT_EQ(analyticsCalls("logEvent").back().args,
              (std::vector<std::string>{"moreGameAND", "moregame", "com.maker.alpha"}));
    // The tap costs more than a showing: 15 fell to 13 when shown and now to 0. The tile below
    // goes 10, 8, 2.
    EXPECT_EQ(weight("MGAlpha"), 0);
    EXPECT_EQ(recordedCount("MoreGameClick"), 1u);

    tapControl("spNext");
    h.run(0.4f);
    EXPECT_EQ(weight("MGMoregame"), 8);
    tapPage();
    EXPECT_EQ(weight("MGMoregame"), 2);
    EXPECT_EQ(openedUrls().size(), 1u) << "the tile opens nothing";
    EXPECT_EQ(recordedCount("MoreGameClick"), 2u);
    // Stands in for passing the parent gate: the action kept by the tile's tap runs now and adds
    // the second address.
    GameManager::getInstance()->runActionAfterParentGate();
    ASSERT_EQ(openedUrls().size(), 2u);
    EXPECT_EQ(openedUrls()[1].rfind("market://search?q=", 0), 0u) << "the search was kept for after the gate";
}

// Two games and the tile make pages 0 to 2, so one step back from 0 must land on 2.
TEST_F(MoreGamePanelTest, NextAndBackWrapAroundAndRestartTheTenSeconds)
{
    boot({{"MGAlpha", 60, "alpha", "com.a"}, {"MGBeta", 50, "beta", "com.b"}});
    show();
    tapControl("spBack");
    EXPECT_EQ(shownPage(), 2) << "back on the first page goes to the last";
    EXPECT_TRUE(h.logged("BACK"));
    h.run(0.4f);
    tapControl("spNext");
    EXPECT_EQ(shownPage(), 0) << "next on the last page goes to the first";
    EXPECT_EQ(engine::testing::AudioLog::plays().size(), 2u) << "each control clicks";

    // Had the tap not restarted the period, the old one would end 5 s after it, well inside the
    // 9.5 s that follow. The new turn starts at 10 s and has settled by 10.4 s.
    h.run(5);
    tapControl("spNext");
    h.run(9.5f);
    EXPECT_EQ(shownPage(), 1) << "the period starts again at the tap";
    h.run(0.9f);
    EXPECT_EQ(shownPage(), 2);
}

TEST_F(MoreGamePanelTest, AFoldedPanelIgnoresTapsUntilReopenedAndThenTheReopenButtonStandsAside)
{
    boot(kThreeGames);
    show();
    auto* reopen = static_cast<engine::ui::Button*>(h.find("btnMoreGame"));
    EXPECT_FALSE(reopen->isEnabled());
    tapControl("spClose");
    EXPECT_TRUE(h.logged("CLOSE"));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(reopen->isEnabled());
    h.run(0.3f);
    EXPECT_FALSE(harness::Harness::visibleInTree(pageView()));
    EXPECT_EQ(h.find("spNext")->getOpacity(), 0);

    // Beside the reopen button, which now stands where the pages were.
    engine::Rect page = harness::Harness::worldBox(hitArea(0));
    // Ten units inside the page's left edge, away from its centre, where a tap would hit the
    // reopen button and unfold the panel.
    h.tap(engine::Vec2(page.getMinX() + 10, page.getMidY()));
    tapControl("spNext");
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(events("MGClick_").empty());
    EXPECT_EQ(shownPage(), 0);
    // Folded, the pages still turn and count.
    h.run(10.4f);
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(events("MGShow_").back(), "MGShow_MGAlpha");

    h.tap(harness::Harness::worldCentre(reopen));
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(harness::Harness::visibleInTree(pageView()));
    EXPECT_FALSE(reopen->isEnabled());
    h.run(0.3f);
    EXPECT_EQ(h.find("spNext")->getOpacity(), 255);
    // The page centre lies under the reopen button: the tap reaches the game.
    tapPage();
    EXPECT_EQ(events("MGClick_"), std::vector<std::string>{"MGClick_MGAlpha"});
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"market://details?id=com.maker.alpha&reviewId=0"});
}

// The weights keep the list order, so the pages show which entries survive. Without a name there
// is no key for a weight, and entry 0 is dropped although 90 would have placed it second. A bad
// url costs only the character, and a bad link only the store page.
TEST_F(MoreGamePanelTest, EntriesFromABadListAreCheckedBeforeUse)
{
    boot({{"", 90, "nameless", "com.nameless"},
          {"MGEscape", 80, "../../secret", "com.escape"},
          {"MGFolder", 75, "sub\\dir", "com.folder"},
          {"MGMissing", 70, "missing", "com.missing"},
          {"MGLink", 60, "link", "com.x;reboot"}});
    show();
    EXPECT_EQ(pageNames(), (std::vector<std::string>{"MGMoregame", "MGEscape", "MGFolder", "MGMissing", "MGLink"}));
    EXPECT_TRUE(h.logged("more games: entry 0 has no NAME and is skipped"));
    for (long page : {1, 2, 3}) EXPECT_EQ(character(page), nullptr) << page << " is built without a character";
    EXPECT_TRUE(h.logged("more games: MGMissing has no character, its page shows none"));
    ASSERT_NE(character(4), nullptr);

    tapControl("spBack");
    h.run(0.4f);
    ASSERT_EQ(hitArea(shownPage())->getName(), "MGLink");
    tapPage();
    EXPECT_TRUE(openedUrls().empty()) << "a store id that is no package name opens nothing";
    // The click is counted even though nothing opens.
    EXPECT_EQ(events("MGClick_"), std::vector<std::string>{"MGClick_MGLink"});
    EXPECT_TRUE(h.logged("more games: MGLink has no store page to open"));
    // Turns reach the pages without characters too.
    tapControl("spNext");
    h.run(0.4f);
    tapControl("spNext");
    h.run(0.4f);
    EXPECT_EQ(events("MGShow_").back(), "MGShow_MGEscape");
}

// boot() wrote a valid empty list, which is replaced here before show() reads it. With a single
// page the ten-second turn has nowhere to go and stays on 0.
TEST_F(MoreGamePanelTest, WithoutAListOnlyTheTileIsShown)
{
    boot({});
    writeAsset(MoreGamePanel::kListFile, "not a property list");
    show();
    EXPECT_EQ(pageNames(), std::vector<std::string>{"MGMoregame"});
    h.run(10.4f);
    EXPECT_EQ(shownPage(), 0);
}

// A downloaded list names its games after the game's own settings: their weights would
// overwrite the child's language, the ride speed, the parent's music switch...
TEST_F(MoreGamePanelTest, GamesNamedAfterTheGamesOwnSettingsAreSkippedAndTheSettingsKept)
{
    std::vector<Game> games = {{"MGAlpha", 60, "alpha", "com.maker.alpha"}};
    // At weight 90 these entries would sort ahead of MGAlpha's 60 if they were accepted, and would
    // show up in the page names.
    for (const char* key : SettingKeys::kAll) games.push_back({key, 90, "alpha", "com.maker.evil"});
    engine::ValueMap stored;
    stored["LANGUAGE"] = "jp";
    stored["SPEED"] = "FAST";
    stored["bMusic"] = false;
    stored["STTIMAGE"] = 3;
    // Below MGAlpha's 60, so the tile is not shown and its weight stays at 40. MGAlpha's weight is
    // then the one difference between the two snapshots.
    stored["MGMoregame"] = 40;
    boot(games, stored);
    // It stores its own defaults when first used.
    GameManager::getInstance();
    const std::map<std::string, std::string> before = settings();
    show();
    EXPECT_EQ(pageNames(), (std::vector<std::string>{"MGAlpha", "MGMoregame"}));
    // Starts at 1 because entry 0 is the genuine game.
    for (size_t i = 1; i < games.size(); ++i)
        EXPECT_TRUE(h.logged("more games: entry " + std::to_string(i) + " is named " + games[i].name +
                             ", a setting of the game, and is skipped"));
    std::map<std::string, std::string> after = settings();
    EXPECT_EQ(after["MGAlpha"], "58") << "a real game keeps its weight under its name";
    after.erase("MGAlpha");
    EXPECT_EQ(after, before);
}

// Of 150 entries the first 100 are read and entry 5 is dropped for its 65-byte name, which leaves
// 99 and the tile. Entry 6, at exactly 64 bytes, is still accepted. "First" goes by number: in
// text order "100" would come before "99".
TEST_F(MoreGamePanelTest, OnlyTheFirstHundredEntriesWithShortNamesAreRead)
{
    std::vector<Game> games;
    games.reserve(150);
    for (int i = 0; i < 150; ++i) games.push_back({"MG" + std::to_string(i), 1 + i, "", ""});
    games[5].name = std::string(MoreGameList::kMaxNameBytes + 1, 'L');
    games[6].name = std::string(MoreGameList::kMaxNameBytes, 'S');
    boot(games);
    show();
    EXPECT_EQ(panel->getEntries().size(), 100u) << "99 games and the tile";
    EXPECT_TRUE(h.logged("more games: the list holds 150 entries, only the first 100 are read"));
    EXPECT_TRUE(h.logged("more games: entry 5 has a NAME longer than 64 bytes and is skipped"));
    const std::map<std::string, std::string> stored = settings();
    EXPECT_EQ(stored.count(games[6].name), 1u);
    EXPECT_EQ(stored.count("MG99"), 1u);
    EXPECT_EQ(stored.count("MG100"), 0u);
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                            [](const auto& entry) { return !SettingKeys::isGameKey(entry.first); }),
              99);
}

// However long the list and whatever its names, the weights it adds keep the settings file
// small enough to be read at the next start, beside every value the game keeps.
TEST_F(MoreGamePanelTest, NoListPushesTheSettingsPastTheLargestFileRead)
{
    bootServices();
    engine::ValueMap stored;
    // An & is written to XML as five characters, so these values take more room in the file than
    // in memory.
    for (const char* key : SettingKeys::kAll) stored[key] = std::string(64, '&');
    engine::testing::UserDefaultHooks::preload(stored);
    // Names that the settings file spells at six times their length.
    engine::ValueMap list;
    for (int i = 0; i < 10000; ++i) {
        engine::ValueMap entry;
        const std::string index = std::to_string(i);
        // The index at the end keeps the names distinct, and the quotes fill them to the full
        // permitted length. Name 0 has 63 quotes and one digit, which is 63 * 6 + 1 = 379
        // characters once escaped.
        entry["NAME"] = std::string(MoreGameList::kMaxNameBytes - index.size(), '"') + index;
        // The smallest int, written as a subtraction because 2147483648 alone does not fit an int.
        // Its 11 characters are the longest decimal form an int can have.
        entry["WEIGH"] = -2147483647 - 1;
        list[index] = entry;
    }
    EXPECT_EQ(MoreGameList::read(list).size(), MoreGameList::kMaxEntries + 1);
    // The size on disk is what counts, so the settings must be written out before the file is
    // measured.
    ASSERT_TRUE(engine::UserDefault::getInstance()->flush());
    const int64_t size = engine::FileUtils::getInstance()->getFileSize(engine::UserDefault::filePath());
    EXPECT_LE(size, engine::UserDefault::kMaxFileBytes);
    const std::map<std::string, std::string> written = settings();
    engine::testing::UserDefaultHooks::reload();
    EXPECT_EQ(settings(), written) << "read back whole";
}

// Neither check implies the other: ".." is made of characters a package name may hold but is no
// file stem, while "my game" is a usable file name but no package name. Hence the panel needs
// both, one for the character's path and one for the store address.
TEST(MoreGameListTest, TellsFileStemsAndPackageNames)
{
    struct Case {
        const char* text;
        bool stem;
        bool package;
    };
    const Case cases[] = {{"animalrescue", true, true}, {"com.maker.game_2", true, true},
                          {"", false, false},           {"a/b", false, false},
                          {"a\\b", false, false},       {"..", false, true},
                          {"x..y", false, true},        {"my game", true, false},
                          {"com.x;rm", true, false},    {"https://x.example", false, false},
                          {"caf\xc3\xa9", true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(MoreGameList::isFileStem(c.text), c.stem) << c.text;
        EXPECT_EQ(MoreGameList::isPackageName(c.text), c.package) << c.text;
    }
}

} // namespace
