/*
 * Checks how GameConfig turns its JSON file into values and what it falls back to when the file is
 * missing, malformed or wrong in part. A test writes the text as an asset, boots the services and
 * compares the getters and the log lines. Text that cannot be parsed gives empty values
 * throughout, while a wrong member costs just that member.
 */
#include "GameFixture.h"

#include "app/GameConfig.h"

namespace {

// The last sheetKey piece is the largest 32-bit unsigned value, so reading it through a signed
// 32-bit type would show.
constexpr const char* kFullConfig = R"({
    "serverBaseUrl": "http://maker.test/files",
    "gameInfoFile": "game.plist",
    "shareLink": "http://maker.test/share",
    "publisher": {"playPubKey": "pub:Maker", "appstorePubKey": "123",
                  "fanpageName": "MakerPage", "fanpageId": "456"},
    "interstitialAdUnit": "unit-1",
    "testDevices": ["D1", "D2", "D3"],
    "sheetKey": [1, 2, 3, 4294967295]
})";

class GameConfigTest : public GameFixture {
protected:
    GameConfig* boot(const std::string* text)
    {
        // A null text means that no file is written. Writing comes before the boot, because the
        // config has been read by the time this method returns.
        if (text) writeAsset(GameConfig::kFileName, *text);
        bootServices(harness::BootOptions(), true);
        return GameConfig::getInstance();
    }
};

TEST_F(GameConfigTest, ReadsEveryValue)
{
    std::string text = kFullConfig;
    GameConfig* config = boot(&text);
    EXPECT_EQ(config->getServerBaseUrl(), "http://maker.test/files");
    EXPECT_EQ(config->getGameInfoFile(), "game.plist");
    EXPECT_EQ(config->getShareLink(), "http://maker.test/share");
    EXPECT_EQ(config->getPlayPubKey(), "pub:Maker");
    EXPECT_EQ(config->getAppstorePubKey(), "123");
    EXPECT_EQ(config->getFanpageName(), "MakerPage");
    EXPECT_EQ(config->getFanpageId(), "456");
    EXPECT_EQ(config->getInterstitialAdUnit(), "unit-1");
    EXPECT_EQ(config->getTestDevices(), (std::vector<std::string>{"D1", "D2", "D3"}));
    EXPECT_EQ(config->getSheetKey(), (std::array<uint32_t, 4>{1, 2, 3, 4294967295u}));
    // The loader messages expected in this suite contain this text, so its absence means that no
    // member was complained about.
    EXPECT_FALSE(h.logged("game config"));
}

TEST_F(GameConfigTest, ServerUrlAddsOneSlash)
{
    std::string text = kFullConfig;
    GameConfig* config = boot(&text);
    EXPECT_EQ(config->serverUrl("pubinfo.txt"), "http://maker.test/files/pubinfo.txt");

    // The first base address has no slash at its end and this one has; both must give exactly one
    // before the file name. Calling load again replaces the values read at boot.
    writeAsset(GameConfig::kFileName, R"({"serverBaseUrl": "http://maker.test/"})");
    config->load();
    EXPECT_EQ(config->serverUrl("pubinfo.txt"), "http://maker.test/pubinfo.txt");
}

TEST_F(GameConfigTest, MissingFileGivesEmptyValuesAndALogLine)
{
    GameConfig* config = boot(nullptr);
    EXPECT_TRUE(h.logged("game config missing: config/game.json"));
    EXPECT_EQ(config->getServerBaseUrl(), "");
    // Without a base the result is empty and not "/pubinfo.txt", so a caller can tell that there
    // is no server.
    EXPECT_EQ(config->serverUrl("pubinfo.txt"), "");
    EXPECT_TRUE(config->getTestDevices().empty());
    EXPECT_EQ(config->getSheetKey(), (std::array<uint32_t, 4>{}));
}

struct BadConfigCase {
    const char* name;
    std::string text;
    // Log line expected.
    std::string logged;
};

void PrintTo(const BadConfigCase& c, std::ostream* out) { *out << c.name; }

class GameConfigBadFile : public GameConfigTest, public ::testing::WithParamInterface<BadConfigCase> {};

TEST_P(GameConfigBadFile, KeepsFallbacksAndLogs)
{
    GameConfig* config = boot(&GetParam().text);
    EXPECT_TRUE(h.logged(GetParam().logged)) << GetParam().logged;
    EXPECT_EQ(config->getPlayPubKey(), "");
    // The key is taken whole or not at all: for [1, 2, -3, 4] the two good numbers before the bad
    // one are not kept.
    EXPECT_EQ(config->getSheetKey(), (std::array<uint32_t, 4>{}));
}

// A million opening brackets must end as an ordinary malformed file; a parser that recursed for
// each one without a limit would run out of stack. The publisher case also has a short key, so
// both values checked by the test stay empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameConfigBadFile,
    ::testing::Values(
        BadConfigCase{"NotJson", "{\"serverBaseUrl\": ", "game config malformed: config/game.json"},
        BadConfigCase{"RootNotObject", "[1, 2]", "game config malformed: config/game.json"},
        BadConfigCase{"DeeplyNested", "{\"publisher\": " + std::string(1000000, '['),
                      "game config malformed: config/game.json"},
        BadConfigCase{"PublisherNotObject", R"({"publisher": "x", "sheetKey": [1, 2, 3]})",
                      "game config: bad member \"publisher\""},
        BadConfigCase{"SheetKeyWrongCount", R"({"sheetKey": [1, 2, 3]})", "game config: \"sheetKey\" needs 4 pieces"},
        BadConfigCase{"SheetKeyNegative", R"({"sheetKey": [1, 2, -3, 4]})", "game config: bad entry in \"sheetKey\""}),
    [](const ::testing::TestParamInfo<BadConfigCase>& info) { return std::string(info.param.name); });

TEST_F(GameConfigTest, WrongTypedMembersAreSkippedOneByOne)
{
    std::string text = R"({"serverBaseUrl": 5, "shareLink": "http://s", "testDevices": ["A", 7, "B"]})";
    GameConfig* config = boot(&text);
    EXPECT_TRUE(h.logged("game config: bad member \"serverBaseUrl\""));
    EXPECT_EQ(config->getServerBaseUrl(), "");
    EXPECT_EQ(config->getShareLink(), "http://s");
    // A wrong entry in this list drops out alone and its neighbours stay, unlike in sheetKey,
    // where one bad entry empties the key.
    EXPECT_EQ(config->getTestDevices(), (std::vector<std::string>{"A", "B"}));
}

} // namespace
