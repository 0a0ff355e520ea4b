/*
 * Tests how the resource manager starts an asset update, reacts to the update's events and lets go
 * of its assets manager at the end. One fixture holds the HTTP requests, so an update stays at its
 * first step and the test hands the events to the dispatcher itself. The other runs whole updates
 * against a server on this machine: a test publishes a version 2, starts the update and steps
 * frames until the log or the raised events show the expected outcome. Both read the manager's two
 * custom events through a recorder, and count its listeners in the dispatcher.
 */
#include "GameFixture.h"
#include "LoopbackServer.h"
#include "ZipArchive.h"

#include "app/ResourceManager.h"

#include "engine/AssetsManager.h"
#include "engine/Director.h"
#include "engine/EventAssetsManager.h"
#include "engine/EventCustom.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/EventListenerCustom.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "engine/Value.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::AssetsManager;
using engine::EventAssetsManager;
using Code = EventAssetsManager::EventCode;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

// Asset-update listeners registered with the dispatcher.
size_t updateListenerCount()
{
    // Filtering by type keeps the recorder's own custom listeners out of the count.
    size_t count = 0;
    for (engine::EventListener* listener : dispatcher()->getListeners())
        if (listener->getType() == engine::EventListener::Type::ASSETS_MANAGER) ++count;
    return count;
}

// Records the two events the resource manager raises: "progress <percent>" and "finished".
class RaisedEvents {
public:
    // The listeners capture `this`, so a recorder must stay at its address while events can still
    // arrive; the fixtures hold it by unique_ptr. It needs the services booted, since it registers
    // with the director's dispatcher.
    RaisedEvents()
    {
        dispatcher()->addCustomEventListener(ResourceManager::EVENT_PROGRESS, [this](engine::EventCustom* event) {
            // The percentage arrives as a float in a Value. Times 100 and cut to an integer it
            // keeps two decimals: 42.5 is recorded as "progress 4250", and 100 as "progress
            // 10000".
            auto* percent = static_cast<engine::Value*>(event->getUserData());
            seen.push_back("progress " + std::to_string(static_cast<int>(percent->asFloat() * 100)));
        });
        dispatcher()->addCustomEventListener(ResourceManager::EVENT_FINISHED,
                                             [this](engine::EventCustom*) { seen.push_back("finished"); });
    }
    std::vector<std::string> seen;
};

// --- the event handler, with events raised by the test ---------------------------------------

class ResourceManagerEventTest : public GameFixture {
protected:
    // The manager exists only after updateAssets(), so it is fetched afterwards. A fatal failure
    // here makes GoogleTest skip the test body, which may therefore use `manager` without a check.
    void SetUp() override
    {
        bootServices();
        installHttp();
        runLayer(nullptr);
        ResourceManager::getInstance()->updateAssets("project.manifest");
        manager = ResourceManager::getInstance()->getAssetsManager();
        ASSERT_NE(manager, nullptr);
        events = std::make_unique<RaisedEvents>();
    }

    // Sends an event as if `manager` had raised it. The event lives on the stack and is gone when
    // this returns, and `percent` fills both percentage arguments.
    void deliver(Code code, const std::string& assetId = "", float percent = 0)
    {
        EventAssetsManager event(manager, code, assetId, "", percent, percent);
        dispatcher()->dispatchEvent(&event);
    }

    // A plain pointer that owns nothing. Once an update ends or is replaced it must be fetched
    // again before the next deliver().
    AssetsManager* manager = nullptr;
    std::unique_ptr<RaisedEvents> events;
};

TEST_F(ResourceManagerEventTest, StartsTheUpdateWithTheStorageFolderAndOneListener)
{
    EXPECT_TRUE(h.logged("storage path = " + h.writablePath() + "WheelieMosaic/ manifestPath=project.manifest"));
    EXPECT_EQ(manager->getStoragePath(), h.writablePath() + "WheelieMosaic/");
    EXPECT_EQ(updateListenerCount(), 1u);
    // With the requests held, the update can't get past asking for the version.
    EXPECT_EQ(manager->getState(), AssetsManager::State::DOWNLOADING_VERSION);
}

TEST_F(ResourceManagerEventTest, UpToDateAndFinishedRaiseFinishedAndReleaseTheManagerWithItsListener)
{
    for (Code end : {Code::ALREADY_UP_TO_DATE, Code::UPDATE_FINISHED}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Events and log are emptied in each round, so that the second code can't pass on what the
        // first one left.
        events->seen.clear();
        h.clearLog();
        deliver(end);
        EXPECT_EQ(events->seen, std::vector<std::string>{"finished"});
        EXPECT_TRUE(h.logged("event->getEventCode():" + std::to_string(static_cast<int>(end))));
        EXPECT_EQ(ResourceManager::getInstance()->getAssetsManager(), nullptr);
        EXPECT_EQ(updateListenerCount(), 0u);
        // The next update holds a manager again.
        ResourceManager::getInstance()->updateAssets("project.manifest");
        // The end event released the old manager, so the next round has to deliver in the name of
        // the new one.
        manager = ResourceManager::getInstance()->getAssetsManager();
        ASSERT_NE(manager, nullptr);
    }
}

// The new update begins inside the handling of the old one's end. The release that belongs to the
// old update must not take the new manager or its listener with it.
TEST_F(ResourceManagerEventTest, AnUpdateStartedOnHearingFinishedIsKept)
{
    // Read before the event, which releases this manager. Serials are compared because a new
    // manager could be given the old one's address.
    unsigned long finished = manager->getSerial();
    dispatcher()->addCustomEventListener(ResourceManager::EVENT_FINISHED, [](engine::EventCustom*) {
        ResourceManager::getInstance()->updateAssets("project.manifest");
    });
    deliver(Code::UPDATE_FINISHED);
    AssetsManager* next = ResourceManager::getInstance()->getAssetsManager();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->getSerial(), finished);
    EXPECT_EQ(updateListenerCount(), 1u);
    EXPECT_EQ(next->getState(), AssetsManager::State::DOWNLOADING_VERSION);
}

TEST_F(ResourceManagerEventTest, ProgressOfFilesIsRaisedButNotOfTheVersionOrManifest)
{
    deliver(Code::UPDATE_PROGRESSION, AssetsManager::VERSION_ID, 10);
    deliver(Code::UPDATE_PROGRESSION, AssetsManager::MANIFEST_ID, 20);
    deliver(Code::UPDATE_PROGRESSION, "Home/extra.png", 42.5f);
    EXPECT_EQ(events->seen, std::vector<std::string>{"progress 4250"});
    // All three events have their code logged, 5 being progress; the filter on the asset id
    // affects just the percentage line and the raised event.
    EXPECT_EQ(h.logCount("event->getEventCode():5"), 3u);
    EXPECT_EQ(h.logCount("42.50 Percent"), 1u);
    EXPECT_FALSE(h.logged("10.00 Percent"));
    EXPECT_FALSE(h.logged("20.00 Percent"));
    EXPECT_NE(ResourceManager::getInstance()->getAssetsManager(), nullptr);
}

// The code of a failed update, 9 in the log, is not in this list: it leads to retries, which the
// tests against the server cover.
TEST_F(ResourceManagerEventTest, OtherCodesOnlyLogTheirCode)
{
    for (Code code : {Code::ERROR_NO_LOCAL_MANIFEST, Code::ERROR_DOWNLOAD_MANIFEST, Code::NEW_VERSION_FOUND,
                      Code::ASSET_UPDATED, Code::ERROR_UPDATING, Code::ERROR_DECOMPRESS})
        deliver(code);
    EXPECT_TRUE(events->seen.empty());
    EXPECT_EQ(ResourceManager::getInstance()->getAssetsManager(), manager);
    EXPECT_EQ(updateListenerCount(), 1u);
    EXPECT_TRUE(h.logged("event->getEventCode():10"));
}

TEST_F(ResourceManagerEventTest, ANewUpdateReplacesTheManagerAndItsListener)
{
    unsigned long first = manager->getSerial();
    ResourceManager::getInstance()->updateAssets("project.manifest");
    AssetsManager* second = ResourceManager::getInstance()->getAssetsManager();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->getSerial(), first);
    EXPECT_EQ(updateListenerCount(), 1u);
}

// SetUp() has already started an update with one listener, so a count of 0 shows that the skipped
// update also removed the earlier one's listener.
TEST_F(ResourceManagerEventTest, AMissingManifestSkipsTheUpdate)
{
    ResourceManager::getInstance()->updateAssets("no-such.manifest");
    EXPECT_TRUE(h.logged("Fail to update assets, step skipped."));
    EXPECT_EQ(updateListenerCount(), 0u);
}

// --- real updates against a loopback server ---------------------------------------------------

class ResourceManagerUpdateTest : public GameFixture {
protected:
    // No update starts here: a test must first publish its manifests, and the recorder must be
    // listening before events come.
    void SetUp() override
    {
        harness::BootOptions real;
        real.realNetwork = true;
        bootServices(real, true);
        runLayer(nullptr);
        events = std::make_unique<RaisedEvents>();
    }

    // One asset of version 2: its path, its bytes as listed, how the server answers for it.
    struct Offered {
        // `bytes` gives the md5 and size in the manifest, `served` is the body really sent. Where
        // they differ, or `status` is not 200, the download can't match its listing.
        std::string path;
        std::string bytes;
        int status;
        std::string served;
        bool compressed;
    };

    // Version `version` of a manifest on the server listing `assets`.
    std::string manifest(const std::string& version, const std::vector<Offered>& assets) const
    {
        // Plain text joining without escaping, so versions and paths must hold no quotes or
        // backslashes. An asset comes out as "Home/a.txt": {"md5": "...", "size": 4}, and
        // "compressed" is written for archives alone.
        std::string text = "{\"version\": \"" + version + "\", \"packageUrl\": \"" + server.url("/pkg/") +
                           "\", \"remoteManifestUrl\": \"" + server.url("/project.manifest") +
                           "\", \"remoteVersionUrl\": \"" + server.url("/version.manifest") + "\", \"assets\": {";
        for (size_t i = 0; i < assets.size(); ++i)
            text += std::string(i ? ", " : "") + "\"" + assets[i].path + "\": {\"md5\": \"" +
                    engine::Md5::hex(assets[i].bytes) + "\", \"size\": " + std::to_string(assets[i].bytes.size()) +
                    (assets[i].compressed ? ", \"compressed\": true}" : "}");
        return text + "}}";
    }

    // The app ships version 1; the server offers version 2 with `assets`.
    void publish(const std::vector<Offered>& assets)
    {
        // The shipped manifest lists no assets but carries the server's addresses, which is how
        // the update finds version 2. The server must have its port by now, as the addresses
        // contain it.
        writeAsset("project.manifest", manifest("1", {}));
        server.serve("/version.manifest", 200, "{\"version\": \"2\"}");
        server.serve("/project.manifest", 200, manifest("2", assets));
        for (const Offered& asset : assets) server.serve("/pkg/" + asset.path, asset.status, asset.served);
    }

    // The same with one plain asset.
    void publish(const std::string& asset, const std::string& bytes, int status, const std::string& served)
    {
        publish({{asset, bytes, status, served, false}});
    }

    // Steps frames until `done` holds: a bounded wait for the HTTP worker and the server.
    bool stepUntil(const std::function<bool()>& done)
    {
        // Real time, not frame time, because the download goes on outside the frames. `done` is
        // asked several times per round, so it must not change anything.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            h.step();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Built with the fixture, before SetUp(), so that its address is known when a manifest is
    // written.
    harness::LoopbackServer server;
    std::unique_ptr<RaisedEvents> events;
};

TEST_F(ResourceManagerUpdateTest, ANewVersionIsDownloadedAndServedFirst)
{
    ASSERT_NE(server.port(), 0);
    publish("Home/extra.txt", "new picture", 200, "new picture");
    ResourceManager::getInstance()->updateAssets("project.manifest");
    ASSERT_TRUE(stepUntil([this] { return !events->seen.empty() && events->seen.back() == "finished"; }));

    EXPECT_EQ(events->seen, (std::vector<std::string>{"progress 10000", "finished"}));
    EXPECT_EQ(ResourceManager::getInstance()->getAssetsManager(), nullptr);
    EXPECT_EQ(updateListenerCount(), 0u);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The storage folder comes first among the search paths, so a downloaded file hides a shipped
    // one of the same name.
    EXPECT_EQ(files->getSearchPaths().front(), h.writablePath() + "WheelieMosaic/");
    EXPECT_EQ(files->getStringFromFile("Home/extra.txt"), "new picture");
    EXPECT_TRUE(h.logged("event->getEventCode():8"));
}

TEST_F(ResourceManagerUpdateTest, AFailingUpdateIsRetriedFourTimesAndANewUpdateRetriesAgain)
{
    ASSERT_NE(server.port(), 0);
    publish("Home/broken.txt", "right bytes", 404, "not found");
    const std::string failures = "event->getEventCode():9";
    ResourceManager::getInstance()->updateAssets("project.manifest");
    // Five failures are the first attempt and four retries.
    ASSERT_TRUE(stepUntil([&] { return h.logCount(failures) == 5; }));
    // The fifth failure is not retried: give a retry the time it would take, then count.
    h.step(20);
    EXPECT_EQ(h.logCount(failures), 5u);
    EXPECT_EQ(server.requestCount("/pkg/Home/broken.txt"), 5u);

    // The count started again: the next update's failure is retried.
    ResourceManager::getInstance()->updateAssets("project.manifest");
    // Five requests came from the first update. The sixth is the new update's own attempt and the
    // seventh its first retry, which would be missing if the count of retries had not been reset.
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/pkg/Home/broken.txt") == 7; }));
    EXPECT_EQ(std::count(events->seen.begin(), events->seen.end(), "finished"), 0);
}

// The listed asset has the name of the manifest itself, so storing it would put a file in the
// manifest's place. The update must fail before it asks for anything under /pkg/, as the exact
// list of requests shows.
TEST_F(ResourceManagerUpdateTest, AnUpdateWithAnUnsafeAssetFailsOnceWithoutRetries)
{
    ASSERT_NE(server.port(), 0);
    publish("project.manifest", "{\"version\": \"9\"}", 200, "{\"version\": \"9\"}");
    const std::string failures = "event->getEventCode():9";
    ResourceManager::getInstance()->updateAssets("project.manifest");
    ASSERT_TRUE(stepUntil([&] { return h.logCount(failures) == 1; }));
    h.step(20);
    EXPECT_EQ(h.logCount(failures), 1u);
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/version.manifest", "/project.manifest"}));
    EXPECT_EQ(h.logCount("asset update: no failed assets to download again"), 1u);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(h.writablePath() + "WheelieMosaic/project.manifest"));
}

// An archive refused for what it holds is fetched once: the game's retries find nothing to
// fetch again.
struct RefusedArchiveCase {
    const char* name;
    std::string path;
    std::string archive;
};

// Without this GoogleTest would print the raw bytes of the case, archive included.
void PrintTo(const RefusedArchiveCase& c, std::ostream* out) { *out << c.name; }

class ResourceManagerRefusedArchiveTest : public ResourceManagerUpdateTest,
                                          public ::testing::WithParamInterface<RefusedArchiveCase> {};

TEST_P(ResourceManagerRefusedArchiveTest, IsDownloadedOnceAndFailsOnce)
{
    const RefusedArchiveCase& c = GetParam();
    ASSERT_NE(server.port(), 0);
    // Listed and served bytes are the same, so md5 and size agree and the refusal can come only
    // from what the archive holds.
    publish({{c.path, c.archive, 200, c.archive, true}});
    const std::string failures = "event->getEventCode():9";
    ResourceManager::getInstance()->updateAssets("project.manifest");
    ASSERT_TRUE(stepUntil([&] { return h.logCount(failures) == 1; }));
    h.step(20);
    EXPECT_EQ(h.logCount(failures), 1u);
    EXPECT_EQ(server.requestCount("/pkg/" + c.path), 1u);
    EXPECT_EQ(h.logCount("asset update: no failed assets to download again"), 1u);
}

// The two size cases change the sizes listed in tiny archives, so no large data is needed. The
// first lists 65 MiB for a single entry; the second lists 60 MiB for each of five entries, 300 MiB
// together.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceManagerRefusedArchiveTest,
    ::testing::Values(
        RefusedArchiveCase{"EntryClimbingOut", "Home/z.zip", harness::zipOf({{"../../evil.txt", "e"}})},
        RefusedArchiveCase{"AbsoluteEntryInASubfolder", "Home/z.zip", harness::zipOf({{"/abs/x", "x"}})},
        RefusedArchiveCase{"EntryOverItsCap", "z.zip",
                           harness::withListedSizes(harness::zipOf({{"big.txt", "b"}}), 65u << 20)},
        RefusedArchiveCase{
            "ArchiveOverItsCap", "z.zip",
            harness::withListedSizes(harness::zipOf({{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}}),
                                     60u << 20)}),
    [](const ::testing::TestParamInfo<RefusedArchiveCase>& info) { return info.param.name; });

TEST_F(ResourceManagerUpdateTest, TheLastFailureDropsWhatTheUpdateStaged)
{
    ASSERT_NE(server.port(), 0);
    publish({{"Home/good.txt", "good", 200, "good", false}, {"Home/broken.txt", "right bytes", 404, "", false}});
    const std::string staged = h.writablePath() + "WheelieMosaic.staging/Home/good.txt";
    const std::string failures = "event->getEventCode():9";
    ResourceManager::getInstance()->updateAssets("project.manifest");
    // Stops between the fourth and the fifth failure, while a retry is still due and the good file
    // must stay staged.
    ASSERT_TRUE(stepUntil([&] { return h.logCount(failures) == 4; }));
    EXPECT_TRUE(std::filesystem::exists(staged)) << "kept for the retries";
    ASSERT_TRUE(stepUntil([&] { return h.logCount(failures) == 5; }));
    h.step(20);

    EXPECT_FALSE(std::filesystem::exists(h.writablePath() + "WheelieMosaic.staging"));
    // One request for the good file against five for the broken one: a retry fetches again just
    // what failed.
    EXPECT_EQ(server.requestCount("/pkg/Home/good.txt"), 1u);
    EXPECT_EQ(server.requestCount("/pkg/Home/broken.txt"), 5u);
}
} // namespace
