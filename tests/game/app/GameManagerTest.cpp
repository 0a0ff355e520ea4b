/*
 * Exercises GameManager's stored settings, its two downloads and the calls it passes on to
 * analytics and the platform bridge. The usual path is to write a config, boot the services,
 * install a test transport and create the manager; the test then answers a request by hand, steps
 * a frame and reads the settings back. The manager's constructor overwrites several settings, so a
 * test that needs another value stores it after the manager exists. One test uses a real loopback
 * server instead of the transport.
 */
#include "GameFixture.h"

#include "app/GameConstants.h"
#include "app/GameManager.h"

#include "LoopbackServer.h"

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/testing/TestHttpTransport.h"
#include "engine/testing/UserDefaultHooks.h"
#include "sdk/testing/BridgeScript.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using sdk::testing::CallRecord;

constexpr const char* kPubInfoUrl = "http://maker.test/pubinfo.txt";
constexpr const char* kGameInfoUrl = "http://maker.test/game.plist";

std::string configFor(const std::string& serverBaseUrl)
{
    // The address is pasted into the JSON without escaping, so it must not contain quotes or
    // backslashes. An empty one gives a config without a server.
    return R"({"serverBaseUrl": ")" + serverBaseUrl + R"(", "gameInfoFile": "game.plist",
        "shareLink": "http://maker.test/share",
        "publisher": {"playPubKey": "pub:Maker", "appstorePubKey": "111",
                      "fanpageName": "MakerPage", "fanpageId": "222"}})";
}

std::string gameInfoPlist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

class GameManagerTest : public GameFixture {
protected:
    void boot(harness::BootOptions options = harness::BootOptions(), const std::string& server = "http://maker.test/")
    {
        // Written before the boot so that the manager finds these publisher ids, which it copies
        // into the settings as defaults.
        writeAsset("config/game.json", configFor(server));
        bootServices(std::move(options), true);
    }

    // Boot, a test transport, then the game manager.
    GameManager* bootWithHttp()
    {
        boot();
        // The transport is installed before the manager is created, so no request the manager
        // makes can go past it.
        http = installHttp();
        return GameManager::getInstance();
    }

    // The stored setting as text ("" when missing).
    static std::string setting(const std::string& key)
    {
        auto all = settings();
        auto found = all.find(key);
        // A missing key and a stored empty text look the same here; a test that needs the
        // difference must look in settings() itself.
        return found == all.end() ? std::string() : found->second;
    }

    // Settings after a restart: unflushed writes are lost.
    static std::string flushedSetting(const std::string& key)
    {
        // Reloading also replaces what is in memory, so plain setting() calls after this one see
        // the flushed state too. Tests therefore call this for the first value and setting() for
        // the rest.
        engine::testing::UserDefaultHooks::reload();
        return setting(key);
    }

    size_t sentTo(const std::string& url) const
    {
        // Counts answered and failed requests as well as waiting ones, which lets the retry tests
        // see whether a second request went out.
        size_t count = 0;
        for (const auto& sent : http->sent())
            if (sent.url == url) ++count;
        return count;
    }

    // Null until installHttp has run; sentTo reads it without a check.
    engine::testing::TestHttpTransport* http = nullptr;
};

TEST_F(GameManagerTest, CounterStartsAtZeroAndKeepsWhatIsStored)
{
    GameManager* game = bootWithHttp();
    EXPECT_EQ(game->getNumberOfInterstitialShow(), 0);
    game->setNumberOfInterstitialShow(game->getNumberOfInterstitialShow() + 1);
    // Fetched again through getInstance to show that the counter lives in the one shared manager.
    EXPECT_EQ(GameManager::getInstance()->getNumberOfInterstitialShow(), 1);
}

TEST_F(GameManagerTest, ConstructorRewritesTheDefaultsAndFlushes)
{
    harness::BootOptions options;
    // These values stand for what an earlier run could have left. Creating the manager must
    // replace each of them: the publisher id by the one from the config, the flag by false and the
    // share 0.25 by 1.
    options.settings["GMPlayPubKey"] = engine::Value("pub:FromServer");
    options.settings["GMIsValid"] = engine::Value(true);
    options.settings["GMPercentShowInterStial"] = engine::Value(0.25f);
    boot(options);
    GameManager::getInstance();

    // Read after a reload, which proves that the constructor flushed its writes instead of leaving
    // them in memory.
    EXPECT_EQ(flushedSetting("GMPlayPubKey"), "pub:Maker");
    EXPECT_EQ(setting("GMAppstorePubKey"), "111");
    EXPECT_EQ(setting("fanpageNameKey"), "MakerPage");
    EXPECT_EQ(setting("fanpageIDKey"), "222");
    EXPECT_EQ(setting("GMSoundOn"), "true");
    EXPECT_EQ(setting("GMIsValid"), "false");
    EXPECT_EQ(setting("GMisValidAndroid"), "false");
    EXPECT_EQ(setting("GMPercentShowInterStial"), "1");
    // The constructor may look at the language but must not create the key.
    EXPECT_EQ(setting("GMLanguage"), "") << "only read";
}

// --- pubinfo.txt ------------------------------------------------------------------------------

struct PubInfoCase {
    const char* name;
    std::string body;
    // Stored publisher ids after the answer: Play, App Store, page name, page id.
    std::vector<std::string> stored;
};

void PrintTo(const PubInfoCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> kDefaults = {"pub:Maker", "111", "MakerPage", "222"};

class GameManagerPubInfo : public GameManagerTest, public ::testing::WithParamInterface<PubInfoCase> {};

TEST_P(GameManagerPubInfo, AnswerStoresOnlyACleanListOfFourIds)
{
    GameManager* game = bootWithHttp();
    game->getPubId();
    ASSERT_TRUE(http->answer(kPubInfoUrl, 200, GetParam().body));
    // The answer is handled in a frame, so without this step the settings would still hold the
    // defaults.
    h.step();
    // The server lists the App Store id first and the Play id second, while this list starts with
    // Play. So "p1;p2;p3;p4" is stored as p2, p1, p3, p4.
    std::vector<std::string> stored = {flushedSetting("GMPlayPubKey"), setting("GMAppstorePubKey"),
                                       setting("fanpageNameKey"), setting("fanpageIDKey")};
    EXPECT_EQ(stored, GetParam().stored);
}

// A list is taken whole or refused whole. The HTML page splits into four pieces at its semicolons,
// so the piece count alone would accept it; its content has to be looked at. An id of 256
// characters passes and one of 257 makes the whole list fail, but a fifth piece is ignored
// whatever its length. The explicit length 14 keeps the NUL and the ";x" after it in the string;
// the text counts as ending at that NUL. An empty piece is a valid id and overwrites the default.
INSTANTIATE_TEST_SUITE_P(
    Answers, GameManagerPubInfo,
    ::testing::Values(
        PubInfoCase{"FourPieces", "p1;p2;p3;p4", {"p2", "p1", "p3", "p4"}},
        PubInfoCase{"ThreePieces", "p1;p2;p3", kDefaults},
        PubInfoCase{"FifthPieceIgnored", "p1;p2;p3;p4;p5", {"p2", "p1", "p3", "p4"}},
        PubInfoCase{"PiecesTrimmed", " p1 ;\tp2;p3\r\n;p4\r\n", {"p2", "p1", "p3", "p4"}},
        PubInfoCase{"EmptyPieceStored", "p1;;p3;p4", {"", "p1", "p3", "p4"}},
        PubInfoCase{"HtmlPage", "<html><body>a;b;c;d</body></html>", kDefaults},
        PubInfoCase{"ControlCharacter", "p1;p\x01;p3;p4", kDefaults},
        PubInfoCase{"NulInsidePieceCutsTheText", std::string("p1;p2;p3;p4\0;x", 14), {"p2", "p1", "p3", "p4"}},
        PubInfoCase{"Empty", "", kDefaults},
        PubInfoCase{"LongestId", "p1;" + std::string(256, 'x') + ";p3;p4", {std::string(256, 'x'), "p1", "p3", "p4"}},
        PubInfoCase{"IdTooLong", "p1;p2;p3;" + std::string(257, 'x'), kDefaults},
        PubInfoCase{"LongFifthPieceIgnored", "p1;p2;p3;p4;" + std::string(300, 'x'), {"p2", "p1", "p3", "p4"}}),
    [](const ::testing::TestParamInfo<PubInfoCase>& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, PubInfoRequestIsATaggedGetToTheServer)
{
    GameManager* game = bootWithHttp();
    game->getPubId();
    ASSERT_EQ(http->pending().size(), 1u);
    EXPECT_EQ(http->pending()[0].method, "GET");
    // The configured address ends in a slash, so the file name must be added without a second one.
    EXPECT_EQ(http->pending()[0].url, kPubInfoUrl);
}

TEST_F(GameManagerTest, PubInfoOtherStatusIsIgnoredSilently)
{
    GameManager* game = bootWithHttp();
    game->getPubId();
    // The body would be a valid list, so the status is the only reason to refuse it.
    ASSERT_TRUE(http->answer(kPubInfoUrl, 404, "a;b;c;d"));
    h.step();
    EXPECT_EQ(setting("GMPlayPubKey"), "pub:Maker");
}

// --- game info --------------------------------------------------------------------------------

struct GameInfoCase {
    const char* name;
    std::string body;
    // Stored "GMIsValid", "GMisValidAndroid", "GMPercentShowInterStial".
    std::vector<std::string> stored;
};

void PrintTo(const GameInfoCase& c, std::ostream* out) { *out << c.name; }

class GameManagerGameInfo : public GameManagerTest, public ::testing::WithParamInterface<GameInfoCase> {};

TEST_P(GameManagerGameInfo, AnswerStoresTheThreeFlags)
{
    GameManager* game = bootWithHttp();
    game->getGameInfo();
    ASSERT_TRUE(http->answer(kGameInfoUrl, 200, GetParam().body));
    // As with the publisher ids, the answer takes effect in a frame and not inside answer().
    h.step();
    std::vector<std::string> stored = {flushedSetting("GMIsValid"), setting("GMisValidAndroid"),
                                       setting("GMPercentShowInterStial")};
    EXPECT_EQ(stored, GetParam().stored);
    // The body is kept as a file in the writable folder, and this holds for the empty and
    // unreadable bodies as well.
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(h.writablePath() + "temp.plist"));
}

// Differs from the constructor's false, false and 1 in all three values, so a stored answer cannot
// be mistaken for the defaults.
const std::string kFullInfo =
    gameInfoPlist("<key>isValid</key><true/><key>isValidAndroid</key><true/><key>percentInter</key><real>0.5</real>");

// A key that is absent is stored as false or 0 and does not keep its earlier value: with isValid
// alone, the percentage falls from the default 1 to 0. Text that is no plist behaves like one
// without keys. The length 9 covers the NUL and the eight characters behind it, which must not
// disturb the parsing of what comes before.
INSTANTIATE_TEST_SUITE_P(
    Answers, GameManagerGameInfo,
    ::testing::Values(GameInfoCase{"AllKeys", kFullInfo, {"true", "true", "0.5"}},
                      GameInfoCase{
                          "TextEndsAtTheFirstNul", kFullInfo + std::string("\0<garbage", 9), {"true", "true", "0.5"}},
                      GameInfoCase{"MissingKeys", gameInfoPlist("<key>isValid</key><true/>"), {"true", "false", "0"}},
                      GameInfoCase{"NotAPlist", "<html>maintenance</html>", {"false", "false", "0"}},
                      GameInfoCase{"Empty", "", {"false", "false", "0"}}),
    [](const ::testing::TestParamInfo<GameInfoCase>& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, GameInfoOtherStatusIsLogged)
{
    GameManager* game = bootWithHttp();
    game->getGameInfo();
    // The body is complete and valid, so a true flag afterwards would mean that the status had
    // been ignored.
    ASSERT_TRUE(http->answer(kGameInfoUrl, 503, kFullInfo));
    h.step();
    EXPECT_TRUE(h.logged("load game false:503"));
    EXPECT_EQ(setting("GMIsValid"), "false");
}

TEST_F(GameManagerTest, GameInfoThatCannotBeKeptCountsAsNoAnswer)
{
    GameManager* game = bootWithHttp();
    // A folder where the copy goes: the write fails. A value from before must not survive it.
    std::filesystem::create_directory(h.writablePath() + "temp.plist");
    // Stored after the manager was created, because its constructor would have set the flag back
    // to false.
    engine::UserDefault::getInstance()->setBoolForKey("GMIsValid", true);
    game->getGameInfo();
    ASSERT_TRUE(http->answer(kGameInfoUrl, 200, kFullInfo));
    h.step();

    EXPECT_TRUE(h.logged("load game false: temp.plist could not be written"));
    // All three values are rewritten although the copy failed: the true set above is gone and the
    // percentage is 0, not the default 1.
    std::vector<std::string> stored = {flushedSetting("GMIsValid"), setting("GMisValidAndroid"),
                                       setting("GMPercentShowInterStial")};
    EXPECT_EQ(stored, (std::vector<std::string>{"false", "false", "0"}));
    // The status was 200, but an answer that could not be written does not count as received, so a
    // second call sends a second request.
    game->getGameInfo();
    EXPECT_EQ(sentTo(kGameInfoUrl), 2u);
}

// --- asking again -----------------------------------------------------------------------------

struct RetryCase {
    const char* name;
    // Chooses the download: true for the publisher ids, false for the game info.
    bool pubInfo;
    long status;
    // Requests after a second call.
    size_t requests;
};

void PrintTo(const RetryCase& c, std::ostream* out) { *out << c.name; }

class GameManagerRetry : public GameManagerTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(GameManagerRetry, ADownloadAnsweredWith200IsNotAskedAgain)
{
    const RetryCase& c = GetParam();
    GameManager* game = bootWithHttp();
    const char* url = c.pubInfo ? kPubInfoUrl : kGameInfoUrl;
    // The same call is made before and after the answer, so the second one shows whether the first
    // answer was accepted as final.
    auto fetch = [&] { c.pubInfo ? game->getPubId() : game->getGameInfo(); };
    fetch();
    ASSERT_TRUE(http->answer(url, c.status, c.pubInfo ? "a;b;c;d" : kFullInfo));
    h.step();
    fetch();
    EXPECT_EQ(sentTo(url), c.requests);
}

// A 200 ends the matter and the count stays at 1; another status leaves the download open, and the
// second call raises the count to 2.
INSTANTIATE_TEST_SUITE_P(Cases, GameManagerRetry,
                         ::testing::Values(RetryCase{"PubInfo200", true, 200, 1}, RetryCase{"PubInfo404", true, 404, 2},
                                           RetryCase{"GameInfo200", false, 200, 1},
                                           RetryCase{"GameInfo500", false, 500, 2}),
                         [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, TheTwoDownloadsHaveTheirOwnFlags)
{
    GameManager* game = bootWithHttp();
    game->getPubId();
    game->getGameInfo();
    ASSERT_TRUE(http->answer(kPubInfoUrl, 200, "a;b;c;d"));
    // Fails without any status, as a broken connection does. This must leave the download open
    // just like an error status.
    ASSERT_TRUE(http->fail(kGameInfoUrl, "no route"));
    h.step();
    game->getPubId();
    game->getGameInfo();
    // One request against two: a flag shared by both downloads would give equal counts.
    EXPECT_EQ(sentTo(kPubInfoUrl), 1u);
    EXPECT_EQ(sentTo(kGameInfoUrl), 2u);
}

TEST_F(GameManagerTest, WithoutAServerNothingIsSent)
{
    // With an empty base there is no address to ask, so the call ends with a log line before it
    // reaches the transport.
    boot(harness::BootOptions(), "");
    http = installHttp();
    GameManager::getInstance()->getPubId();
    EXPECT_TRUE(http->sent().empty());
    EXPECT_TRUE(h.logged("no server address for pubinfo.txt"));
}

TEST_F(GameManagerTest, BothFilesComeFromARealServer)
{
    harness::LoopbackServer server;
    // Port 0 means that the server could not start listening; the test stops here instead of
    // waiting for the deadline.
    ASSERT_NE(server.port(), 0);
    // The line break after the last id must be trimmed, since the wait below compares with plain
    // "s4".
    server.serve("/files/pubinfo.txt", 200, "s1;s2;s3;s4\n");
    server.serve("/files/game.plist", 200, kFullInfo);
    harness::BootOptions real;
    real.realNetwork = true;
    // The base address has a folder in it, so this also checks that the folder stays in the
    // requested paths.
    boot(real, server.url("/files/"));
    GameManager* game = GameManager::getInstance();

    game->getPubId();
    game->getGameInfo();
    // Frames take no real time: wait in real time (bounded) for the server's two answers.
    auto answered = [] { return setting("fanpageIDKey") == "s4" && setting("GMIsValid") == "true"; };
    // The page id comes from one file and the valid flag from the other, so the wait ends once
    // both answers are stored. A steady clock keeps the limit right even if the system time is
    // changed.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered() && std::chrono::steady_clock::now() < deadline) {
        h.step();
        // A short pause lets the network make progress without a busy loop; the frame before it
        // handles whatever has arrived.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(answered());
    EXPECT_EQ(setting("GMPercentShowInterStial"), "0.5");
    EXPECT_EQ(server.requestCount("/files/pubinfo.txt"), 1u);
}

// --- links and the parent gate ----------------------------------------------------------------

TEST_F(GameManagerTest, StorePageWithAnEmptyIdStillHasItsReviewPart)
{
    GameManager* game = bootWithHttp();
    game->setActionAfterParentGate(OPEN_APP_ON_STORE, "", "ios://x");
    game->runActionAfterParentGate();
    EXPECT_EQ(bridgeCalls("openUrl"),
              (std::vector<CallRecord>{{"openUrl", {"market://details?id=&reviewId=0"}, "true"}}));
    // The empty id is logged as it is, so the event is sent even when there is no app to name.
    EXPECT_EQ(analyticsCalls("logEvent"), (std::vector<CallRecord>{{"logEvent", {"moreGameAND", "moregame", ""}, ""}}));
}

struct GateCase {
    const char* name;
    ActionAfterOkParentGate action;
    std::vector<CallRecord> calls;
};

void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

class GameManagerGate : public GameManagerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GameManagerGate, RunsTheStoredAction)
{
    GameManager* game = bootWithHttp();
    game->setActionAfterParentGate(GetParam().action, "com.maker.game", "");
    game->runActionAfterParentGate();
    std::vector<CallRecord> calls;
    // Storing or running an action may cause other bridge calls, such as those for analytics, so
    // only the two kinds that show the action's effect are compared.
    for (const CallRecord& call : bridgeCalls())
        if (call.call == "openUrl" || call.call == "shareSheet") calls.push_back(call);
    EXPECT_EQ(calls, GetParam().calls);
}

// The publisher query comes from the default that the constructor stored. The value 7 names none
// of the actions and must run nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Actions, GameManagerGate,
    ::testing::Values(GateCase{"StorePage",
                               OPEN_APP_ON_STORE,
                               {{"openUrl", {"market://details?id=com.maker.game&reviewId=0"}, "true"}}},
                      GateCase{"MoreGames", OPEN_MORE_GAME, {{"openUrl", {"market://search?q=pub:Maker"}, "true"}}},
                      GateCase{"Share",
                               SHARE_SOCIAL,
                               {{"shareSheet", {"Share via", "http://maker.test/share", "icon/Icon.png"}, ""}}},
                      GateCase{"Unknown", static_cast<ActionAfterOkParentGate>(7), {}}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, NoActionRunsBeforeOneIsStored)
{
    // A new manager must hold no action that happens to be one of the real ones, or confirming the
    // gate would open a page nobody asked for.
    bootWithHttp()->runActionAfterParentGate();
    EXPECT_TRUE(bridgeCalls("openUrl").empty());
    EXPECT_TRUE(bridgeCalls("shareSheet").empty());
}

TEST_F(GameManagerTest, MoreGamesUsesTheStoredPublisherQuery)
{
    GameManager* game = bootWithHttp();
    // Changed after the manager was created, which proves that the query is read from the settings
    // at the time of the call and not remembered from the config.
    engine::UserDefault::getInstance()->setStringForKey("GMPlayPubKey", "pub:Other");
    game->openMoreGame();
    EXPECT_EQ(bridgeCalls("openUrl"), (std::vector<CallRecord>{{"openUrl", {"market://search?q=pub:Other"}, "true"}}));
}

// --- analytics and platform -------------------------------------------------------------------

TEST_F(GameManagerTest, OnlineAnalyticsReachTheServiceAndTheAppEventLog)
{
    GameManager* game = bootWithHttp();
    game->setCurrentScreen("HomeScreen", "HomeScreen");
    game->setLogEvent("SHARE", "button", "");
    // Compared as one list, so the order counts and an extra call would fail.
    EXPECT_EQ(analyticsCalls(), (std::vector<CallRecord>{{"setCurrentScreen", {"HomeScreen", "HomeScreen"}, ""},
                                                         {"logEvent", {"SHARE", "button", ""}, ""}}));
    // Just the event reaches this log, by name and without its parameters; the screen change does
    // not.
    EXPECT_EQ(bridgeCalls("logAppEvent"), (std::vector<CallRecord>{{"logAppEvent", {"SHARE"}, ""}}));
}

TEST_F(GameManagerTest, OfflineAnalyticsAreDroppedWithoutATrace)
{
    harness::BootOptions options;
    // Connectivity is set before the boot, so the manager is offline from its first call.
    options.online = false;
    boot(options);
    GameManager* game = GameManager::getInstance();
    game->setCurrentScreen("HomeScreen", "HomeScreen");
    game->setLogEvent("SHARE", "button", "x");
    EXPECT_TRUE(analyticsCalls().empty());
    EXPECT_TRUE(bridgeCalls("logAppEvent").empty());
    EXPECT_FALSE(game->isConnectedInternet());
}

TEST_F(GameManagerTest, OfflineInterstitialIsAnsweredInsideTheCall)
{
    harness::BootOptions options;
    options.online = false;
    boot(options);
    // Recording has to start before the call, because the event is sent while showInterstial is
    // still running.
    recordEvents({ADMOB_INTERSTITIAL_EVENT});
    GameManager::getInstance()->showInterstial();
    // Checked before any frame, so a caller that waits for the event can carry on at once when
    // offline.
    EXPECT_EQ(recordedCount(ADMOB_INTERSTITIAL_EVENT), 1u);
    h.run(1.0f);
    // A second of frames must not bring a second answer, which would make a waiting caller
    // continue twice.
    EXPECT_EQ(recordedCount(ADMOB_INTERSTITIAL_EVENT), 1u);
}

TEST_F(GameManagerTest, PlatformSetUpRunsOncePerRun)
{
    GameManager* game = bootWithHttp();
    game->setUpIOS();
    game->setUpIOS();
    // The second call has to find the work done and leave the platform alone.
    EXPECT_EQ(bridgeCalls("setUpPlatform").size(), 1u);
    EXPECT_EQ(bridgeCalls("setDispatchInterval"), (std::vector<CallRecord>{{"setDispatchInterval", {"10"}, ""}}));
}

TEST_F(GameManagerTest, InitFirebaseLogsAndInitialisesAnalyticsOnce)
{
    GameManager* game = bootWithHttp();
    game->initFirebase();
    game->initFirebase();
    // The log line is written on both calls, but the analytics settings below are made once: the
    // check for a repeated call comes after the line.
    EXPECT_EQ(h.logCount("initFirebase"), 2u);
    EXPECT_EQ(analyticsCalls(), (std::vector<CallRecord>{{"setAnalyticsCollectionEnabled", {"true"}, ""},
                                                         {"setMinimumSessionDuration", {"1000"}, ""}}));
}

TEST_F(GameManagerTest, SaveToAlbumHandsTheBareNameToTheHost)
{
    GameManager* game = bootWithHttp();
    // The picture must exist in the writable folder, since the host copies a real file and reports
    // "copied". It is written with its full path, while the manager gets the bare name.
    engine::FileUtils::getInstance()->writeStringToFile("jpeg", h.writablePath() + "RimMosaic.jpg");
    game->saveToAlbum("RimMosaic.jpg", "Tarvik_RimMosaicGame");
    std::vector<CallRecord> hostCalls = bridgeCalls("callStaticVoid");
    ASSERT_EQ(hostCalls.size(), 1u);
    EXPECT_EQ(hostCalls[0].args[1], "saveToAlbum");
    // A JNI signature: two Java strings in, nothing returned. It has to match the host's Java
    // method exactly, or the method is not found at run time.
    EXPECT_EQ(hostCalls[0].args[2], "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(bridgeCalls("saveToAlbum"),
              (std::vector<CallRecord>{{"saveToAlbum", {"RimMosaic.jpg", "Tarvik_RimMosaicGame"}, "copied"}}));
}

TEST_F(GameManagerTest, ConnectivityIsTheHostsIsConnected)
{
    GameManager* game = bootWithHttp();
    EXPECT_TRUE(game->isConnectedInternet());
    // Changed between two questions to show that the first answer is not remembered; both calls
    // reach the host, hence two records.
    sdk::testing::BridgeScript::setConnected(false);
    EXPECT_FALSE(game->isConnectedInternet());
    std::vector<CallRecord> hostCalls = bridgeCalls("callStaticBool");
    ASSERT_EQ(hostCalls.size(), 2u);
    EXPECT_EQ(hostCalls[1].args[1], "isConnected");
    // The JNI signature of a method that takes nothing and returns a boolean.
    EXPECT_EQ(hostCalls[1].args[2], "()Z");
    EXPECT_EQ(hostCalls[1].result, "false");
}

} // namespace
