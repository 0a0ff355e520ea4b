/*
 * Runs AssetsManager against web servers on the loopback interface and a temporary disk, then
 * checks the events it raises, the requests it sends and the files it leaves. A test bundles
 * version 1, publishes another version, starts the update and steps the main loop until an event
 * ends it; the listener keeps the events for trace() and find(). Derived fixtures add https,
 * stalling replies, a nearly full disk, and file operations that fail or stop at a chosen count.
 * Where a reply must differ from its manifest entry, the test replaces it after publish().
 */
#include "EngineFixture.h"
#include "LoopbackServer.h"
#include "TestCertificate.h"
#include "TempDir.h"
#include "ZipArchive.h"

#include "engine/AssetsManager.h"
#include "engine/Director.h"
#include "engine/EventAssetsManager.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerAssetsManager.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpTransport.h"
#include "engine/Md5.h"
#include "engine/RefPtr.h"
#include "engine/testing/FileFaults.h"
#include "engine/testing/HttpTrust.h"

#include <minizip/zip.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AssetsManager;
using engine::EventAssetsManager;
using engine::EventListenerAssetsManager;
using engine::FileUtils;
using Code = EventAssetsManager::EventCode;

// One event as the listener saw it.
struct Seen {
    Code code;
    // Empty for events about the update as a whole; "@version" and "@manifest" stand for the two
    // manifest fetches.
    std::string assetId;
    std::string message;
    // Progress weighted by the sizes the manifest lists, while percentByFile counts assets. With
    // sizes 15 and 5, finishing the first gives 75 here and 50 there.
    float percent;
    float percentByFile;
};

// An asset on the test server: its manifest path and the bytes served; the manifest lists
// their MD5 and size.
struct Served {
    std::string path;
    std::string bytes;
    // Listed in the manifest as an archive, which the manager unpacks beside its own path and then
    // removes.
    bool compressed = false;
};

// Escapes quotes and backslashes, so the asset name a\b is written as "a\\b". Control characters
// would pass unchanged, so names and URLs given to it must hold none.
std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Tells the events after which nothing more comes without a new call. ERROR_UPDATING and
// ERROR_DECOMPRESS are left to the default: they concern one asset, and UPDATE_FAILED follows
// them.
bool isEnd(Code code)
{
    switch (code) {
    case Code::ERROR_NO_LOCAL_MANIFEST:
    case Code::ERROR_DOWNLOAD_MANIFEST:
    case Code::ERROR_PARSE_MANIFEST:
    case Code::ALREADY_UP_TO_DATE:
    case Code::UPDATE_FINISHED:
    case Code::UPDATE_FAILED: return true;
    default: return false;
    }
}

// Gives an empty string for a missing file as well as for an empty one, so tests that care about
// the difference also ask fs::exists().
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every regular file below `folder` (relative path -> contents); empty when there is none.
std::map<std::string, std::string> filesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    // The error_code overloads keep a missing folder from throwing: the error is set, the loop
    // does not run and the map stays empty. Tests rely on that to show that nothing was written.
    for (auto entry = fs::recursive_directory_iterator(folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
        if (entry->is_regular_file())
            files[entry->path().lexically_relative(folder).generic_string()] = readFile(entry->path().string());
    return files;
}

using harness::withListedSizes;
using harness::zipOf;

// Base of the fixtures below. It owns the bundled assets, the plain http server, the manager with
// its listener, and the events heard so far. The usual order is bundleVersion1(), publish(),
// changes to single replies, startUpdate(), runUntilEnd().
class AssetsManagerTest : public harness::EngineFixture {
protected:
    // The bundled folder plays the assets shipped with the app, and real networking is switched on
    // because the requests must reach the loopback server.
    harness::BootOptions options() const override
    {
        harness::BootOptions boot;
        boot.assetDir = bundled.path();
        boot.realNetwork = true;
        return boot;
    }

    // Releases the manager before the client that carries its requests, and ends the client before
    // the servers, which are members, are destroyed.
    void TearDown() override
    {
        manager.reset();
        engine::HttpClient::destroyInstance();
    }

    // Ends with a slash, and tests compare search paths with this exact text. The staging folder,
    // the backup and the journal lie beside it, named after it without that slash.
    std::string storage() const { return h.writablePath() + "Updates/"; }

    // A manifest of `version` listing `assets`, with URLs on the web server.
    std::string manifest(const std::string& version, const std::vector<Served>& assets) const
    {
        // Tests edit this text by searching it, so its spacing matters: "\"size\": 5" must be
        // found as written, and the last brace must be the one that closes the whole object.
        std::string text = "{\"version\": " + jsonString(version) +
                           ", \"packageUrl\": " + jsonString(web->url("/pkg/")) +
                           ", \"remoteManifestUrl\": " + jsonString(web->url("/project.manifest")) +
                           ", \"remoteVersionUrl\": " + jsonString(web->url("/version.manifest")) + ", \"assets\": {";
        for (size_t i = 0; i < assets.size(); ++i) {
            const Served& asset = assets[i];
            // The MD5 and size come from the bytes given here. A test that later serves other
            // bytes under the same path therefore gets a mismatch, which is how corrupt downloads
            // are made.
            text += (i ? ", " : "") + jsonString(asset.path) +
                    ": {\"md5\": " + jsonString(engine::Md5::hex(asset.bytes)) +
                    ", \"size\": " + std::to_string(asset.bytes.size()) +
                    (asset.compressed ? ", \"compressed\": true}" : "}");
        }
        return text + "}}";
    }

    // The app ships version 1 with a.txt and b.txt.
    void bundleVersion1()
    {
        // The manifest takes its URLs from `web`, so a fixture that uses another server must
        // switch that pointer before this call.
        bundled.write("a.txt", "A");
        bundled.write("b.txt", "old b");
        bundled.write("project.manifest", manifest("1", {{"a.txt", "A"}, {"b.txt", "old b"}}));
    }

    // The web server offers `version` with `assets` below /pkg/.
    void publish(const std::string& version, const std::vector<Served>& assets)
    {
        // The small version file lets the manager see that nothing changed without fetching the
        // whole manifest. Publishing again replaces the replies for the same paths, which is how
        // later versions are offered.
        web->serve("/version.manifest", 200, "{\"version\": " + jsonString(version) + "}");
        web->serve("/project.manifest", 200, manifest(version, assets));
        for (const Served& asset : assets) web->serve("/pkg/" + asset.path, 200, asset.bytes);
    }

    // Creates the manager as the game does, listens with priority 1 and starts the update.
    void startUpdate()
    {
        manager = AssetsManager::create("project.manifest", storage());
        // The event is copied into `events` before onEvent runs, so a hook that releases the
        // manager or starts a retry still finds its own event in the list.
        listener = EventListenerAssetsManager::create(manager.get(), [this](EventAssetsManager* event) {
            events.push_back(Seen{event->getEventCode(), event->getAssetId(), event->getMessage(), event->getPercent(),
                                  event->getPercentByFile()});
            if (onEvent) onEvent(event);
        });
        // Registered before update(), so that the first event is heard.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener.get(), 1);
        manager->update();
    }

    // Steps frames until `done` holds; a bounded wait for the worker thread and the server.
    static bool stepUntil(const std::function<bool()>& done)
    {
        // Real time bounds the wait, because the replies come from other threads; the frames just
        // let the main loop deliver them. After 10 s the result is false and the caller's ASSERT
        // fails instead of hanging.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine::Director::getInstance()->mainLoop(0.02f);
            // The short sleep leaves time to the worker thread and the server; it is skipped once
            // the condition holds.
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so a condition that came true in the last frame still counts.
        return done();
    }

    // Steps until an event that ends the update arrives after the ones seen so far.
    bool runUntilEnd()
    {
        // Looks just at events that arrive after the call. A test that expects a failure and then
        // a successful retry calls this twice, and the second call does not stop at the first end
        // again.
        size_t from = events.size();
        return stepUntil([&] {
            for (size_t i = from; i < events.size(); ++i)
                if (isEnd(events[i].code)) return true;
            return false;
        });
    }

    // "code asset-id" per event seen.
    std::vector<std::string> trace() const
    {
        // The numbers to read in the expected lists: 0 no local manifest, 1 manifest not
        // downloaded, 2 manifest not parsed, 3 new version, 4 up to date, 5 progress, 6 asset
        // accepted, 7 ERROR_UPDATING, 8 UPDATE_FINISHED, 9 UPDATE_FAILED, 10 ERROR_DECOMPRESS.
        std::vector<std::string> lines;
        for (const Seen& seen : events)
            lines.push_back(std::to_string(static_cast<int>(seen.code)) +
                            (seen.assetId.empty() ? "" : " " + seen.assetId));
        return lines;
    }

    // Gives the first match or null. The pointer leads into `events`, so it must not be kept
    // across further frames, where a new event may move the elements.
    const Seen* find(Code code, const std::string& assetId) const
    {
        for (const Seen& seen : events)
            if (seen.code == code && seen.assetId == assetId) return &seen;
        return nullptr;
    }

    harness::TempDir bundled;
    harness::LoopbackServer server;
    // The server of the manifests' URLs.
    harness::LoopbackServer* web = &server;
    engine::RefPtr<AssetsManager> manager;
    engine::RefPtr<EventListenerAssetsManager> listener;
    std::vector<Seen> events;
    // Runs after each event is recorded.
    std::function<void(EventAssetsManager*)> onEvent;
};

using Trace = std::vector<std::string>;

TEST_F(AssetsManagerTest, SameVersionIsUpToDate)
{
    bundleVersion1();
    publish("1", {{"a.txt", "A"}, {"b.txt", "old b"}});
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    EXPECT_EQ(trace(), (Trace{"5 @version", "4"}));
    // With equal versions the full manifest is never requested.
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/version.manifest"});
    EXPECT_EQ(manager->getState(), AssetsManager::State::UP_TO_DATE);
    // Nothing was stored, so the storage folder must not get ahead of the bundled one.
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(), bundled.path());
}

TEST_F(AssetsManagerTest, ChangedAssetIsDownloadedVerifiedAndServedFirst)
{
    bundleVersion1();
    publish("2", {{"a.txt", "A"}, {"b.txt", "new b"}});
    startUpdate();
    ASSERT_TRUE(manager->isLocalManifestLoaded());
    EXPECT_TRUE(events.empty()) << "events arrive on the main loop, not inside update()";
    ASSERT_TRUE(runUntilEnd());

    EXPECT_EQ(trace(), (Trace{"5 @version", "5 @manifest", "3", "6 b.txt", "5 b.txt", "8"}));
    // a.txt has the same MD5 in both manifests, so b.txt is the one asset fetched.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/version.manifest", "/project.manifest", "/pkg/b.txt"}));
    EXPECT_FLOAT_EQ(events[4].percent, 100.0f);
    EXPECT_EQ(readFile(storage() + "b.txt"), "new b");
    // A download is written under this temporary name and renamed when it is complete; nothing may
    // be left of it.
    EXPECT_FALSE(fs::exists(storage() + "b.txt.download"));
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->getSearchPaths().front(), storage());
    EXPECT_EQ(files->getStringFromFile("b.txt"), "new b");
    // a.txt is not in the storage folder, so the lookup has to fall through to the bundled folder.
    EXPECT_EQ(files->getStringFromFile("a.txt"), "A");
    EXPECT_EQ(manager->getLocalManifest()->getVersion(), "2");

    // The next start of the app finds the downloaded manifest and serves its files first.
    files->setSearchPaths({bundled.path()});
    // The search paths were just cut down to the bundled folder, so storage() at the front has to
    // come from this create().
    engine::RefPtr<AssetsManager> restarted = AssetsManager::create("project.manifest", storage());
    EXPECT_EQ(restarted->getLocalManifest()->getVersion(), "2");
    EXPECT_EQ(files->getSearchPaths().front(), storage());
    EXPECT_EQ(files->getStringFromFile("b.txt"), "new b");
}

TEST_F(AssetsManagerTest, BadMd5FailsAndARetryFetchesOnlyTheFailedAsset)
{
    bundleVersion1();
    publish("2", {{"a.txt", std::string(15, 'a')}, {"b.txt", "new b"}});
    // Set after publish(): the manifest still lists the MD5 of "new b", which these bytes do not
    // match.
    server.serve("/pkg/b.txt", 200, "corrupt");
    // Runs inside the failure event. By then the bad file must be gone and the storage folder not
    // yet served; the hook then repairs the reply and asks for the retry from within the callback.
    onEvent = [this](EventAssetsManager* event) {
        if (event->getEventCode() != Code::UPDATE_FAILED) return;
        EXPECT_FALSE(fs::exists(storage() + "b.txt"));
        EXPECT_FALSE(fs::exists(storage() + "b.txt.download"));
        EXPECT_NE(FileUtils::getInstance()->getSearchPaths().front(), storage());
        server.serve("/pkg/b.txt", 200, "new b");
        event->getAssetsManager()->downloadFailedAssets();
    };
    startUpdate();
    ASSERT_TRUE(runUntilEnd());
    // The first wait ends at the failure, this one at the end of the retry that the hook started.
    ASSERT_TRUE(runUntilEnd());

    EXPECT_EQ(trace(), (Trace{"5 @version", "5 @manifest", "3", "6 a.txt", "5 a.txt", "7 b.txt", "5 b.txt", "9",
                              "6 b.txt", "5 b.txt", "8"}));
    EXPECT_NE(find(Code::ERROR_UPDATING, "b.txt")->message.find("md5"), std::string::npos);
    // Event 4 is the progress after a.txt: 15 of 20 listed bytes are 75 percent, one of two files
    // is 50.
    EXPECT_FLOAT_EQ(events[4].percent, 75.0f) << "weighted by the listed sizes";
    EXPECT_FLOAT_EQ(events[4].percentByFile, 50.0f);
    EXPECT_FLOAT_EQ(events[9].percent, 100.0f) << "the retry counts its own assets";
    EXPECT_FLOAT_EQ(events[9].percentByFile, 100.0f);
    // The retry reuses the manifest it already has and the asset that passed, so just b.txt is
    // requested again.
    EXPECT_EQ(server.requestCount("/project.manifest"), 1u);
    EXPECT_EQ(server.requestCount("/pkg/a.txt"), 1u);
    EXPECT_EQ(server.requestCount("/pkg/b.txt"), 2u);
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("b.txt"), "new b");
}

TEST_F(AssetsManagerTest, UnsafeAndReservedNamesRefuseTheUpdateOnceBeforeAnyDownload)
{
    harness::TempDir outside;
    fs::create_directories(storage());
    // A plain-looking name below "link" would be written through the symbolic link into `outside`,
    // so checking the text of the name alone is not enough.
    fs::create_directory_symlink(outside.path(), storage() + "link");
    // A hijack attempt: a stored manifest naming another server.
    const std::string hijack = "{\"version\": \"9\", \"remoteManifestUrl\": \"http://elsewhere/m\"}";
    // Three kinds of names: those that leave the storage folder, such as "sub/../../up.txt"; those
    // that would replace the manager's own manifests; and those that look like its temporary
    // files, which a later start would clear away, even when just a folder is named so.
    const std::vector<std::string> unsafe = {"../outside.txt",
                                             "/etc/x",
                                             "a\\b",
                                             "",
                                             "sub/../../up.txt",
                                             "link/escape.txt",
                                             "project.manifest",
                                             "version.manifest",
                                             "b.txt.download",
                                             "sub/c.txt.download",
                                             "project.manifest.tmp-Ab12Cd",
                                             "part.download/d.txt"};
    // One acceptable asset is listed too, and must not be fetched either: the bad names refuse the
    // version as a whole.
    std::vector<Served> assets = {{"good.txt", "fine"}};
    for (const std::string& path : unsafe) assets.push_back({path, path == "project.manifest" ? hijack : "x"});
    bundleVersion1();
    publish("2", assets);
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    for (const std::string& path : unsafe) {
        const Seen* failed = find(Code::ERROR_UPDATING, path);
        ASSERT_NE(failed, nullptr) << path;
        EXPECT_EQ(failed->message, "unsafe path") << path;
    }
    EXPECT_EQ(events.back().code, Code::UPDATE_FAILED);
    // Each of the 12 names gets its own ERROR_UPDATING event, and a single UPDATE_FAILED with
    // their number closes the update.
    EXPECT_EQ(events.back().message, std::to_string(unsafe.size()) + " unsafe asset names");
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/version.manifest", "/project.manifest"}));

    // Nothing to retry: the refusal is final for this update.
    size_t seen = events.size();
    manager->downloadFailedAssets();
    engine::Director::getInstance()->mainLoop(0.02f);
    EXPECT_EQ(events.size(), seen);
    EXPECT_EQ(server.requests().size(), 2u);

    // Shows that the link was not followed.
    EXPECT_TRUE(fs::is_empty(outside.path()));
    EXPECT_FALSE(fs::exists(storage() + "project.manifest"));
    engine::RefPtr<AssetsManager> restarted = AssetsManager::create("project.manifest", storage());
    EXPECT_EQ(restarted->getLocalManifest()->getVersion(), "1");
    // The address of the next check is still the bundled one and not the one in `hijack`.
    EXPECT_EQ(restarted->getLocalManifest()->getManifestFileUrl(), server.url("/project.manifest"));
}

TEST_F(AssetsManagerTest, FailedUpdateLeavesThePreviousVersionWhole)
{
    bundleVersion1();
    publish("2", {{"a.txt", "A2"}, {"b.txt", "B2"}});
    startUpdate();
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(events.back().code, Code::UPDATE_FINISHED);
    const std::string manifest2 = readFile(storage() + "project.manifest");

    // Version 3 changes both files; the second arrives corrupt, also when retried.
    publish("3", {{"a.txt", "A3"}, {"b.txt", "B3"}});
    // The manifest of version 3 lists the MD5 of "B3", so this reply fails each time it is
    // fetched.
    server.serve("/pkg/b.txt", 200, "corrupt");
    // The same manager updates again after a finished update, now from version 2.
    manager->update();
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(events.back().code, Code::UPDATE_FAILED);
    manager->downloadFailedAssets();
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(events.back().code, Code::UPDATE_FAILED);

    // A3 did arrive intact, but it waits in the staging folder. Files move into the storage folder
    // when the whole version is there, so version 2 stays unmixed.
    EXPECT_EQ(readFile(storage() + "a.txt"), "A2");
    EXPECT_EQ(readFile(storage() + "b.txt"), "B2");
    EXPECT_EQ(readFile(storage() + "project.manifest"), manifest2);
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("a.txt"), "A2");
    EXPECT_EQ(manager->getLocalManifest()->getVersion(), "2");

    // The half-staged version 3 is dropped when the next update starts, which then succeeds.
    engine::RefPtr<AssetsManager> restarted = AssetsManager::create("project.manifest", storage());
    EXPECT_EQ(restarted->getLocalManifest()->getVersion(), "2");
    EXPECT_EQ(readFile(storage() + "a.txt"), "A2");
    server.serve("/pkg/b.txt", 200, "B3");
    restarted.reset();
    startUpdate();
    ASSERT_TRUE(runUntilEnd());
    EXPECT_EQ(events.back().code, Code::UPDATE_FINISHED);
    EXPECT_EQ(readFile(storage() + "a.txt"), "A3");
    EXPECT_EQ(readFile(storage() + "b.txt"), "B3");
    // The staging folder must be gone once its files are installed.
    EXPECT_FALSE(fs::exists(manager->getStagingPath()));
}

TEST_F(AssetsManagerTest, AnAssetInsideAnotherIsRefusedBeforeAnyDownload)
{
    bundleVersion1();
    // "top.txt" would have to be a file and a folder at once, so no disk could hold this version.
    publish("2", {{"top.txt", "T"}, {"top.txt/inner.txt", "I"}});
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    // The failure carries the manifest's id, since it is the list that is refused and not one
    // asset.
    EXPECT_EQ(trace(), (Trace{"5 @version", "5 @manifest", "9 @manifest"}));
    EXPECT_EQ(events.back().message, "an asset inside another one: top.txt/inner.txt");
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/version.manifest", "/project.manifest"}));
}

// A remote manifest over a limit of one update.
struct CapCase {
    const char* name;
    size_t assets;
    // The sum over all assets; the test divides it evenly among them.
    uint64_t listedBytes;
    const char* message;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const CapCase& c, std::ostream* out) { *out << c.name; }

class AssetsManagerCapTest : public AssetsManagerTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(AssetsManagerCapTest, RefusesBeforeDownloading)
{
    const CapCase& c = GetParam();
    bundleVersion1();
    // Written by hand rather than with manifest(), which would need real bytes behind the listed
    // sizes. The MD5 "00" matches nothing, which does not matter as the update must end before a
    // download.
    std::string remote = "{\"version\": \"2\", \"packageUrl\": " + jsonString(server.url("/pkg/")) + ", \"assets\": {";
    for (size_t i = 0; i < c.assets; ++i)
        remote += (i ? ", \"" : "\"") + std::to_string(i) +
                  ".txt\": {\"md5\": \"00\", \"size\": " + std::to_string(c.listedBytes / c.assets) + "}";
    server.serve("/version.manifest", 200, R"({"version": "2"})");
    server.serve("/project.manifest", 200, remote + "}}");
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    EXPECT_EQ(trace(), (Trace{"5 @version", "5 @manifest", "9 @manifest"}));
    // rfind() from position 0 gives 0 just when the message starts with the expected text.
    EXPECT_EQ(events.back().message.rfind(c.message, 0), 0u) << events.back().message;
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/version.manifest", "/project.manifest"}));
    EXPECT_FALSE(fs::exists(manager->getStagingPath()));
}

// Each case is over one limit alone: MAX_ASSETS + 1 assets of 0 bytes, or three assets. Dividing
// MAX_UPDATE_BYTES + 3 by 3 rounds away at most 2 bytes, so the three sizes still add up to at
// least MAX_UPDATE_BYTES + 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsManagerCapTest,
    ::testing::Values(CapCase{"TooManyAssets", AssetsManager::MAX_ASSETS + 1, 0, "too many assets"},
                      CapCase{"TooManyBytes", 3, AssetsManager::MAX_UPDATE_BYTES + 3, "update too large"}),
    [](const ::testing::TestParamInfo<CapCase>& info) { return info.param.name; });

TEST_F(AssetsManagerTest, KilledUpdateLeftoversAreFinishedOrRemovedAtTheNextStart)
{
    bundleVersion1();
    // ".../Updates/" loses its slash and becomes ".../Updates.staging/".
    const std::string staging = storage().substr(0, storage().size() - 1) + ".staging/";
    // Killed while downloading: a half-written download, a temporary file and a staged asset.
    fs::create_directories(storage() + "sub");
    std::ofstream(storage() + "b.txt.download") << "half";
    std::ofstream(storage() + "sub/project.manifest.tmp-Xy12Zw") << "half";
    fs::create_directories(staging);
    // A staged asset without a staged project.manifest: the download never got to its end, so this
    // folder is thrown away.
    std::ofstream(staging + "b.txt") << "staged";
    // The server offers the bundled version, so the cleaning has to happen even though there is
    // nothing to download.
    publish("1", {{"a.txt", "A"}, {"b.txt", "old b"}});
    startUpdate();
    ASSERT_TRUE(runUntilEnd());
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_FALSE(fs::exists(storage() + "b.txt.download"));
    EXPECT_FALSE(fs::exists(storage() + "sub/project.manifest.tmp-Xy12Zw"));
    EXPECT_FALSE(fs::exists(storage() + "b.txt"));
    EXPECT_TRUE(h.logged("asset update: removed the unfinished update"));

    // Killed while installing a complete update: the next start finishes it.
    manager.reset();
    fs::create_directories(staging + "deep");
    std::ofstream(staging + "b.txt") << "new b";
    std::ofstream(staging + "deep/c.txt") << "C";
    // This time the staging folder holds a manifest as well, which marks it as complete. The
    // create() below installs it without a call to update() or a request.
    std::ofstream(staging + "project.manifest") << manifest("2", {{"b.txt", "new b"}, {"deep/c.txt", "C"}});
    engine::RefPtr<AssetsManager> restarted = AssetsManager::create("project.manifest", storage());
    EXPECT_EQ(restarted->getLocalManifest()->getVersion(), "2");
    EXPECT_EQ(readFile(storage() + "b.txt"), "new b");
    EXPECT_EQ(readFile(storage() + "deep/c.txt"), "C");
    EXPECT_FALSE(fs::exists(staging));
}

// The install's moves and removals go through the file utilities: stopped at each of their
// file operations, nothing after that step changes the disk, and the next start finishes the
// install (an emptied staging folder may stay until the next update removes it).
TEST_F(AssetsManagerTest, AnInstallStoppedAtEveryFileOperationIsFinishedAtTheNextStart)
{
    using engine::testing::FileFaults;
    bundleVersion1();
    const std::string staging = storage().substr(0, storage().size() - 1) + ".staging/";
    // Puts the disk back to the same complete staging and no storage folder before each round. It
    // uses std::filesystem directly, so its own work is neither counted nor stopped by FileFaults.
    auto stage = [&] {
        fs::remove_all(storage());
        fs::create_directories(staging + "deep");
        std::ofstream(staging + "b.txt") << "new b";
        std::ofstream(staging + "deep/c.txt") << "C";
        std::ofstream(staging + "project.manifest") << manifest("2", {{"b.txt", "new b"}, {"deep/c.txt", "C"}});
    };
    stage();
    FileFaults::reset();
    AssetsManager::create("project.manifest", storage());
    // The first run goes through undisturbed and just counts the file operations; the loop then
    // stops a new run at each of them.
    const int steps = FileFaults::operations();
    // Guards the loop below: with no operations counted it would pass without testing a thing.
    ASSERT_GT(steps, 3);
    for (int stop = 0; stop < steps; ++stop) {
        SCOPED_TRACE(stop);
        stage();
        FileFaults::reset();
        FileFaults::crashAfter(stop);
        AssetsManager::create("project.manifest", storage());
        // The counter stays at the stopping point, which shows that the operations after it were
        // not carried out.
        EXPECT_EQ(FileFaults::operations(), stop);
        if (stop == 0) {
            // Stopped before the first operation, so the staged files must be untouched.
            EXPECT_TRUE(fs::exists(staging + "b.txt"));
        }
        // Lifts the stop, or the next start could not change the disk either.
        FileFaults::reset();
        engine::RefPtr<AssetsManager> restarted = AssetsManager::create("project.manifest", storage());
        EXPECT_EQ(restarted->getLocalManifest()->getVersion(), "2");
        EXPECT_EQ(readFile(storage() + "b.txt"), "new b");
        EXPECT_EQ(readFile(storage() + "deep/c.txt"), "C");
    }
}

TEST_F(AssetsManagerTest, ManifestSearchPathsFollowTheStorageFolderAndUnsafeOnesAreSkipped)
{
    harness::TempDir outside;
    fs::create_directories(storage());
    fs::create_directory_symlink(outside.path(), storage() + "link");
    bundleVersion1();
    publish("2", {{"b.txt", "new b"}});
    std::string remote = manifest("2", {{"b.txt", "new b"}});
    // Inserted before the last brace, so that the list becomes a member of the outer object and
    // not one of the assets.
    remote.insert(remote.size() - 1, ", \"searchPaths\": [\"extra\", \"../up\", \"/etc\", \"link\", \"\", "
                                     "\"extra/deeper\"]");
    server.serve("/project.manifest", 200, remote);
    startUpdate();
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(events.back().code, Code::UPDATE_FINISHED);

    // The accepted entries come after the storage folder in their listed order, each with a slash
    // added. "link" is dropped although it lies inside the folder, because it points outside.
    const std::vector<std::string> expected = {storage(), storage() + "extra/", storage() + "extra/deeper/",
                                               bundled.path()};
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), expected);
    EXPECT_TRUE(h.logged("asset update: unsafe search path skipped: ../up"));

    // The next start reads the stored manifest and sets up the same paths.
    FileUtils::getInstance()->setSearchPaths({bundled.path()});
    // The stored manifest has to be enough for this; no update() is called here.
    engine::RefPtr<AssetsManager> restarted = AssetsManager::create("project.manifest", storage());
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), expected);
}

TEST_F(AssetsManagerTest, NoLocalManifestOnlyRaisesCode0)
{
    startUpdate();
    EXPECT_FALSE(manager->isLocalManifestLoaded());
    ASSERT_TRUE(runUntilEnd());
    EXPECT_EQ(trace(), Trace{"0"});
    // Without a local manifest there is no URL to ask.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(fs::is_directory(storage())) << "the storage folder is created anyway";
}

TEST_F(AssetsManagerTest, ReleasingTheManagerInsideItsOwnEventDropsTheRest)
{
    bundleVersion1();
    publish("2", {{"b.txt", "new b"}});
    // 5 @manifest and 3 are raised together; 3 must never arrive once the manager is gone.
    onEvent = [this](EventAssetsManager* event) {
        // The first event with this id is the progress of the manifest, so the manager goes away
        // while its own event is being delivered and the next one is already waiting.
        if (event->getAssetId() == AssetsManager::MANIFEST_ID) manager.reset();
    };
    startUpdate();
    ASSERT_TRUE(stepUntil([&] { return !manager; }));
    // Waits until the client has no request left, then runs one more frame, in which a late reply
    // would be delivered.
    ASSERT_TRUE(stepUntil([&] { return engine::HttpClient::getInstance()->getPendingCount() == 0; }));
    engine::Director::getInstance()->mainLoop(0.02f);

    EXPECT_EQ(trace(), (Trace{"5 @version", "5 @manifest"}));
    // The listener outlives its manager and stays registered; it must simply hear nothing more.
    EXPECT_TRUE(listener->isRegistered());
    EXPECT_FALSE(fs::exists(storage() + "b.txt")) << "the reply in flight is ignored";

    // A later manager (maybe at the same address) is not heard by the old listener.
    std::vector<Code> heard;
    engine::RefPtr<AssetsManager> next = AssetsManager::create("project.manifest", storage());
    auto* nextListener = EventListenerAssetsManager::create(
        next.get(), [&](EventAssetsManager* event) { heard.push_back(event->getEventCode()); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(nextListener, 1);
    next->update();
    // These events go to `heard`, so runUntilEnd(), which looks at `events`, cannot be used.
    ASSERT_TRUE(stepUntil([&] { return !heard.empty() && isEnd(heard.back()); }));
    EXPECT_EQ(heard.back(), Code::UPDATE_FINISHED);
    // Still the two events from before: the old listener took none of the new manager's.
    EXPECT_EQ(events.size(), 2u);
}

// Passes requests on to the real transport and keeps a copy of each.
class RecordingTransport : public engine::HttpTransport {
public:
    // Keeps a reference, so the vector must exist for as long as requests are started.
    explicit RecordingTransport(std::vector<Request>& seen) : seen_(seen), real_(createDefault()) {}
    void start(const Request& request, Completion done) override
    {
        // Copied before the request is passed on, so it is on record whatever becomes of the
        // transfer.
        seen_.push_back(request);
        real_->start(request, std::move(done));
    }

private:
    std::vector<Request>& seen_;
    std::unique_ptr<engine::HttpTransport> real_;
};

TEST_F(AssetsManagerTest, SmallFetchesUseTheDefaultTimeoutAndAssetsTheLongOne)
{
    std::vector<engine::HttpTransport::Request> sent;
    engine::HttpClient::getInstance()->setTransport(std::make_unique<RecordingTransport>(sent));
    bundleVersion1();
    publish("2", {{"b.txt", "new b"}});
    startUpdate();
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(events.back().code, Code::UPDATE_FINISHED);

    // In order: the version file, the manifest and b.txt. The first two get the small body limit,
    // the third the limit for downloads.
    ASSERT_EQ(sent.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(sent[i].timeout, engine::HttpRequest::DEFAULT_TIMEOUT) << sent[i].url;
        EXPECT_EQ(sent[i].maxBodyBytes, AssetsManager::MAX_MANIFEST_BYTES) << sent[i].url;
    }
    EXPECT_EQ(sent[2].timeout, AssetsManager::DOWNLOAD_TIMEOUT);
    EXPECT_EQ(sent[2].maxBodyBytes, AssetsManager::MAX_DOWNLOAD_BYTES);
}

// --- remote failures -----------------------------------------------------------------------------

struct RemoteFailureCase {
    const char* name;
    // The HTTP status and body of the version file; the next two fields are the same for the
    // manifest.
    int versionStatus;
    std::string versionBody;
    int manifestStatus;
    std::string manifestBody;
    Trace trace;
};

void PrintTo(const RemoteFailureCase& c, std::ostream* out) { *out << c.name; }

// A reply that is not 200 ends with code 1, one that cannot be read as a manifest with code 2. The
// id tells which of the two fetches it was. When the version file fails, the manifest is not
// reached, so its reply in the first two rows plays no part.
const RemoteFailureCase kRemoteFailures[] = {
    {"VersionFileMissing", 404, "", 200, "", {"1 @version"}},
    {"VersionFileGarbage", 200, "<html>", 200, "", {"2 @version"}},
    {"ManifestMissing", 200, R"({"version": "2"})", 404, "", {"5 @version", "1 @manifest"}},
    {"ManifestWrongTypes", 200, R"({"version": "2"})", 200, R"({"version": 2})", {"5 @version", "2 @manifest"}},
    {"ManifestTruncated",
     200,
     R"({"version": "2"})",
     200,
     R"({"version": "2", "assets": {)",
     {"5 @version", "2 @manifest"}},
};

class AssetsManagerRemoteFailureTest : public AssetsManagerTest,
                                       public ::testing::WithParamInterface<RemoteFailureCase> {};

TEST_P(AssetsManagerRemoteFailureTest, EndsWithItsCode)
{
    const RemoteFailureCase& c = GetParam();
    bundleVersion1();
    server.serve("/version.manifest", c.versionStatus, c.versionBody);
    server.serve("/project.manifest", c.manifestStatus, c.manifestBody);
    startUpdate();
    ASSERT_TRUE(runUntilEnd());
    EXPECT_EQ(trace(), c.trace);
    EXPECT_EQ(manager->getState(), AssetsManager::State::FAIL_TO_UPDATE);
    // A manifest that failed must not be stored, or the next start would read it.
    EXPECT_FALSE(fs::exists(storage() + "project.manifest"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AssetsManagerRemoteFailureTest, ::testing::ValuesIn(kRemoteFailures),
                         [](const ::testing::TestParamInfo<RemoteFailureCase>& info) { return info.param.name; });

// --- compressed packages -------------------------------------------------------------------------

struct ZipCase {
    const char* name;
    std::string archive;
    // Just the events after "3", the new version; the test puts the three common ones in front.
    Trace trace;
    // Relative to the storage folder: files expected with their contents, and paths expected
    // missing (relative to the writable folder).
    std::vector<std::pair<std::string, std::string>> present;
    // Counted from the writable folder, one level above the storage folder, so that a file that
    // escaped, such as "evil.txt", can be named too.
    std::vector<std::string> absent;
};

void PrintTo(const ZipCase& c, std::ostream* out) { *out << c.name; }

class AssetsManagerZipTest : public AssetsManagerTest, public ::testing::WithParamInterface<ZipCase> {};

TEST_P(AssetsManagerZipTest, UnpacksIntoTheArchiveFolder)
{
    const ZipCase& c = GetParam();
    bundleVersion1();
    // The archive lies in "dl/", and its entries are unpacked there.
    publish("2", {{"dl/pack.zip", c.archive, true}});
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    Trace expected = {"5 @version", "5 @manifest", "3"};
    expected.insert(expected.end(), c.trace.begin(), c.trace.end());
    EXPECT_EQ(trace(), expected);
    for (const auto& [path, bytes] : c.present) EXPECT_EQ(readFile(storage() + path), bytes) << path;
    for (const std::string& path : c.absent) EXPECT_FALSE(fs::exists(h.writablePath() + path)) << path;
}

// From "Updates/dl/" the entry "../../evil.txt" would reach the writable folder itself. That
// archive ends with code 7 for its name, while broken archives and those over a limit end with
// code 10. The harmless "ok.txt" beside the bad entry must be missing as well, so the names are
// judged before unpacking begins. The archive itself stays in none of the cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsManagerZipTest,
    ::testing::Values(
        ZipCase{"Unpacked",
                zipOf({{"pack/", ""}, {"pack/one.txt", "1"}, {"pack/two.txt", std::string("2\0", 2)}}),
                {"6 dl/pack.zip", "5 dl/pack.zip", "8"},
                {{"dl/pack/one.txt", "1"}, {"dl/pack/two.txt", std::string("2\0", 2)}},
                {"Updates/dl/pack.zip"}},
        ZipCase{"EntryOutsideTheStorage",
                zipOf({{"ok.txt", "x"}, {"../../evil.txt", "e"}}),
                {"7 dl/pack.zip", "5 dl/pack.zip", "9"},
                {},
                {"evil.txt", "Updates/dl/ok.txt", "Updates/dl/pack.zip"}},
        ZipCase{"NotAnArchive", "garbage", {"10 dl/pack.zip", "5 dl/pack.zip", "9"}, {}, {"Updates/dl/pack.zip"}},
        // Five entries of 60 MiB each pass the limit per entry, not the one per archive.
        ZipCase{"ListedSizesOverTheTotal",
                withListedSizes(zipOf({{"1.txt", "1"}, {"2.txt", "2"}, {"3.txt", "3"}, {"4.txt", "4"}, {"5.txt", "5"}}),
                                60u << 20),
                {"10 dl/pack.zip", "5 dl/pack.zip", "9"},
                {},
                {"Updates/dl/1.txt", "Updates/dl/pack.zip"}},
        // Unpacking stops at the listed size, so the limits above bound what is written.
        ZipCase{"ContentBeyondItsListedSize",
                withListedSizes(zipOf({{"big.txt", std::string(5000, 'b')}}), 10),
                {"10 dl/pack.zip", "5 dl/pack.zip", "9"},
                {},
                {"Updates/dl/big.txt", "Updates/dl/pack.zip"}}),
    [](const ::testing::TestParamInfo<ZipCase>& info) { return info.param.name; });

// Built here rather than in the table above: the table is built in every test process.
TEST_F(AssetsManagerTest, ArchiveOfMoreEntriesThanTheLimitIsRefusedBeforeUnpacking)
{
    bundleVersion1();
    // The entries are empty and share one name, so neither their sizes nor their contents can be
    // the reason for the refusal, just their number.
    std::vector<std::pair<std::string, std::string>> entries(10001, {"same.txt", ""});
    publish("2", {{"dl/pack.zip", zipOf(entries), true}});
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    EXPECT_EQ(trace(), (Trace{"5 @version", "5 @manifest", "3", "10 dl/pack.zip", "5 dl/pack.zip", "9"}));
    const Seen* refused = find(Code::ERROR_DECOMPRESS, "dl/pack.zip");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message, "too many entries");
    EXPECT_FALSE(fs::exists(storage() + "dl/same.txt"));
    EXPECT_FALSE(fs::exists(storage() + "dl/pack.zip"));
}

// --- https only ----------------------------------------------------------------------------------

// The bundled manifest and the server speak https; a plain http server stands by.
class AssetsManagerHttpsTest : public AssetsManagerTest {
protected:
    void SetUp() override
    {
        AssetsManagerTest::SetUp();
        // A failed ASSERT in SetUp skips the test body, so a server that could not start is
        // reported here and not as a strange update error.
        ASSERT_FALSE(certificate.pem().empty());
        ASSERT_NE(secure.port(), 0);
        engine::testing::HttpTrust::trustOnly(certificate.pem());
        // From here on manifest() and publish() use https URLs and the https server, while
        // `server` stays the plain one.
        web = &secure;
    }

    void TearDown() override
    {
        // The base ends the HTTP client first; the trust setting is put back after that.
        AssetsManagerTest::TearDown();
        engine::testing::HttpTrust::reset();
    }

    // `text` with the URL of `field` replaced by the plain server's.
    std::string downgraded(std::string text, const std::string& field) const
    {
        // Steps over the quoted field name, the colon, the space and the opening quote: the
        // field's length plus 5, which makes 15 for packageUrl. The field must be in the text.
        size_t start = text.find("\"" + field + "\": \"") + field.size() + 5;
        size_t end = text.find('"', start);
        // Cuts off the https server's base address and keeps the path, such as "/pkg/", which is
        // then put behind the plain server's address. The URL must therefore be one of the https
        // server's.
        std::string path = text.substr(start, end - start).substr(secure.url("").size());
        return text.replace(start, end - start, server.url(path));
    }

    // Declared before `secure`, whose construction needs it.
    harness::TestCertificate certificate;
    harness::LoopbackServer secure{&certificate};
};

class AssetsManagerDowngradeTest : public AssetsManagerHttpsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AssetsManagerDowngradeTest, AManifestNamingPlainHttpIsRefusedWhole)
{
    const std::string field = GetParam();
    bundleVersion1();
    publish("2", {{"b.txt", "new b"}});
    // The plain server would answer all three paths, so an empty request list at the end means
    // that it was not asked, not that it had nothing to give.
    for (const char* path : {"/version.manifest", "/project.manifest", "/pkg/b.txt"}) server.serve(path, 200, "x");
    // One field is changed, and the other two URLs stay https; that must be enough to refuse the
    // version.
    secure.serve("/project.manifest", 200, downgraded(manifest("2", {{"b.txt", "new b"}}), field));
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    EXPECT_EQ(trace(), (Trace{"5 @version", "5 @manifest", "9 @manifest"}));
    // The message ends with the offending URL. For packageUrl that is "/pkg/" on the plain server,
    // for the others "/" followed by the manifest's file name.
    EXPECT_EQ(events.back().message,
              "names a URL that is not https: " + server.url(field == "packageUrl" ? "/pkg/" : "/") +
                  (field == "remoteManifestUrl"  ? "project.manifest"
                   : field == "remoteVersionUrl" ? "version.manifest"
                                                 : ""));
    EXPECT_TRUE(h.logged("asset update: version 2 refused: names a URL that is not https"));
    // A version refused this way leaves nothing to retry, so a few more frames must bring no new
    // request.
    manager->downloadFailedAssets();
    h.step(3);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(secure.requests(), (std::vector<std::string>{"/version.manifest", "/project.manifest"}));
    EXPECT_FALSE(fs::exists(storage() + "project.manifest"));
    EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1");
}

INSTANTIATE_TEST_SUITE_P(Fields, AssetsManagerDowngradeTest,
                         ::testing::Values("packageUrl", "remoteManifestUrl", "remoteVersionUrl"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(AssetsManagerHttpsTest, AnHttpsUpdateInstallsAndAStoredPlainHttpManifestFallsBackToTheBundledOne)
{
    bundleVersion1();
    publish("2", {{"b.txt", "new b"}});
    startUpdate();
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(events.back().code, Code::UPDATE_FINISHED);
    EXPECT_EQ(readFile(storage() + "b.txt"), "new b");
    EXPECT_EQ(secure.requestCount("/pkg/b.txt"), 1u);

    // Someone on the path of an earlier plain check stored version 9 with plain URLs.
    manager.reset();
    fs::create_directories(storage());
    // Two of the URLs are made plain. The log line expected below names the manifest URL, the
    // first of the two in the text.
    std::ofstream(storage() + "project.manifest")
        << downgraded(downgraded(manifest("9", {{"b.txt", "evil"}}), "remoteVersionUrl"), "remoteManifestUrl");
    // The file stored beside the refused manifest must not be served either, which the lookup of
    // b.txt checks.
    std::ofstream(storage() + "b.txt") << "evil";
    FileUtils::getInstance()->setSearchPaths({bundled.path()});
    // Removes the events of the first update, so that the list holds just those of the restart.
    events.clear();
    startUpdate();
    EXPECT_TRUE(h.logged("asset update: stored manifest 9 refused: names a URL that is not https: " +
                         server.url("/project.manifest")));
    // Version 9 was stored, but once refused it counts for nothing, and the bundled version 1 is
    // the base of the next update.
    EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1");
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("b.txt"), "old b");
    ASSERT_TRUE(runUntilEnd());
    EXPECT_EQ(events.back().code, Code::UPDATE_FINISHED);
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("b.txt"), "new b");
    EXPECT_TRUE(server.requests().empty());
    // One request for each of the two updates.
    EXPECT_EQ(secure.requestCount("/version.manifest"), 2u);
}

// --- archive entries -----------------------------------------------------------------------------

// Entry names no archive may hold, wherever the archive lies.
const std::pair<const char*, const char*> kBadEntryNames[] = {
    {"Absolute", "/abs/x"}, {"Climbing", "../x"},       {"ClimbingFromBelow", "sub/../../x"},
    {"Backslash", "a\\b"},  {"Drive", "C:/x"},          {"Empty", ""},
    {"Dot", "./"},          {"EmptyComponent", "a//b"},
};

using EntryNameCase = std::tuple<std::pair<const char*, const char*>, const char*>;

// Pairs each bad entry name with an archive at the top of the storage folder and with one in
// "pack/". The folder must make no difference: "../x" from "pack/" would still land inside the
// storage folder, and is refused all the same.
class AssetsManagerEntryNameTest : public AssetsManagerTest, public ::testing::WithParamInterface<EntryNameCase> {};

TEST_P(AssetsManagerEntryNameTest, IsJudgedOnItsOwnAndRefusesTheUpdateOnce)
{
    const std::string entry = std::get<0>(GetParam()).second;
    const std::string archive = std::string(std::get<1>(GetParam())) + "z.zip";
    bundleVersion1();
    // The good entry "ok.txt" comes first, so the empty folders checked below show that it was not
    // unpacked before the bad name was met.
    publish("2", {{archive, zipOf({{"ok.txt", "fine"}, {entry, "x"}}), true}});
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    EXPECT_EQ(trace(), (Trace{"5 @version", "5 @manifest", "3", "7 " + archive, "5 " + archive, "9"}));
    EXPECT_EQ(find(Code::ERROR_UPDATING, archive)->message, "unsafe path: " + entry);
    manager->downloadFailedAssets();
    h.step(3);
    // The archive arrived intact and would hold the same names again, so it is not fetched a
    // second time.
    EXPECT_EQ(server.requestCount("/pkg/" + archive), 1u);
    EXPECT_TRUE(h.logged("asset update: no failed assets to download again"));
    EXPECT_TRUE(filesIn(storage()).empty());
    EXPECT_FALSE(fs::exists(manager->getStagingPath()));
    // The writable folder contains the storage folder and its surroundings, so a file that climbed
    // out by one level would be seen here.
    EXPECT_TRUE(filesIn(h.writablePath()).empty());
}

// Eight names in two folders make 16 tests. The first character of the folder picks the ending of
// the test's name; for the empty folder it is the terminating zero.
INSTANTIATE_TEST_SUITE_P(Names, AssetsManagerEntryNameTest,
                         ::testing::Combine(::testing::ValuesIn(kBadEntryNames), ::testing::Values("", "pack/")),
                         [](const ::testing::TestParamInfo<EntryNameCase>& info) {
                             return std::string(std::get<0>(info.param).first) +
                                    (*std::get<1>(info.param) ? "InASubfolder" : "AtTheTop");
                         });

// --- stalls and the deadline ---------------------------------------------------------------------

struct StallCase {
    const char* name;
    // How the server sends b.txt (100 KiB): bytes per step and seconds between steps; 0 bytes:
    // it never answers.
    size_t chunkBytes;
    // Not used when chunkBytes is 0, since that server never answers.
    double seconds;
    // A part of the message expected for b.txt.
    const char* error;
};

void PrintTo(const StallCase& c, std::ostream* out) { *out << c.name; }

class AssetsManagerStallTest : public AssetsManagerTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(AssetsManagerStallTest, EndsTheTransferSoonAndARetryGetsANewDeadline)
{
    const StallCase& c = GetParam();
    // Fewer than 1024 bytes within 1 s count as a stall, and the whole update gets 3 s. The short
    // times keep the test well within the 10 s that stepUntil() waits.
    AssetsManager::setTiming({1024, 1, 3});
    const std::string body(100 << 10, 'b');
    bundleVersion1();
    publish("2", {{"b.txt", body}, {"c.txt", "C"}});
    if (c.chunkBytes == 0)
        server.hang("/pkg/b.txt");
    else
        server.trickle("/pkg/b.txt", body, c.chunkBytes, c.seconds);
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    EXPECT_EQ(events.back().code, Code::UPDATE_FAILED);
    const Seen* failed = find(Code::ERROR_UPDATING, "b.txt");
    ASSERT_NE(failed, nullptr);
    EXPECT_NE(failed->message.find(c.error), std::string::npos) << failed->message;
    // After a stall there can be time left for c.txt. Here b.txt has used up the 3 s, so c.txt
    // must fail without being requested.
    if (std::string(c.name) == "OverTheDeadline") {
        const Seen* late = find(Code::ERROR_UPDATING, "c.txt");
        ASSERT_NE(late, nullptr) << "c.txt was fetched after b.txt used up the deadline";
        EXPECT_EQ(late->message, "the update's deadline passed");
        EXPECT_EQ(server.requestCount("/pkg/c.txt"), 0u);
    }

    // The server now sends b.txt at once. If the retry kept the old deadline, it would fail again
    // without fetching a thing.
    server.serve("/pkg/b.txt", 200, body);
    manager->downloadFailedAssets();
    ASSERT_TRUE(runUntilEnd());
    EXPECT_EQ(events.back().code, Code::UPDATE_FINISHED);
    EXPECT_EQ(readFile(storage() + "b.txt"), body);
}

// One byte a second is under the stall limit. 2048 bytes every 0.5 s are 4096 a second and well
// above it, but the 102400 bytes would take 25 s, so the 3 s deadline ends that transfer.
INSTANTIATE_TEST_SUITE_P(Cases, AssetsManagerStallTest,
                         ::testing::Values(StallCase{"NeverAnswers", 0, 0, "stalled"},
                                           StallCase{"OneByteASecond", 1, 1.0, "stalled"},
                                           StallCase{"OverTheDeadline", 2048, 0.5, "timed out"}),
                         [](const ::testing::TestParamInfo<StallCase>& info) { return info.param.name; });

TEST_F(AssetsManagerTest, TransfersStallAfterOneKibibyteIn20SecondsAndAnUpdateEndsWithinMinutes)
{
    // Checks the built-in values, which the test above replaces with shorter ones. The deadline is
    // held to a range and not to one number.
    const AssetsManager::Timing& timing = AssetsManager::getTiming();
    EXPECT_EQ(timing.stallBytes, 1024u);
    EXPECT_EQ(timing.stallSeconds, 20.0);
    EXPECT_GE(timing.deadlineSeconds, 120.0);
    EXPECT_LE(timing.deadlineSeconds, 300.0);

    std::vector<engine::HttpTransport::Request> sent;
    engine::HttpClient::getInstance()->setTransport(std::make_unique<RecordingTransport>(sent));
    bundleVersion1();
    publish("2", {{"b.txt", "new b"}});
    startUpdate();
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(sent.size(), 3u);
    // The stall limit applies to the version file and the manifest as well as to the asset.
    for (const engine::HttpTransport::Request& request : sent) {
        EXPECT_EQ(request.stallBytes, 1024u) << request.url;
        EXPECT_EQ(request.stallSeconds, 20.0) << request.url;
    }
}

// --- free space ----------------------------------------------------------------------------------

struct RoomCase {
    const char* name;
    // The size the manifest lists for b.txt (served as "new b"), and the disk's free room.
    uint64_t listed;
    int64_t room;
    // Whether the listed size with its spare fits into `room`.
    bool fits;
};

void PrintTo(const RoomCase& c, std::ostream* out) { *out << c.name; }

class AssetsManagerRoomTest : public AssetsManagerTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(AssetsManagerRoomTest, TheListedBytesWithTenPercentAndAtLeast8MiBSpareMustFit)
{
    const RoomCase& c = GetParam();
    bundleVersion1();
    publish("2", {{"b.txt", "new b"}});
    std::string remote = manifest("2", {{"b.txt", "new b"}});
    // "new b" has 5 bytes, so the 9 characters of its size entry are replaced with the listed
    // size. The server still sends 5 bytes: the check has to go by the list, before the download.
    remote.replace(remote.find("\"size\": 5"), 9, "\"size\": " + std::to_string(c.listed));
    server.serve("/project.manifest", 200, remote);
    engine::testing::FileFaults::fillDisk(c.room);
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    if (c.fits) {
        // When the room is enough, the small reply is installed as usual; the listed size decides
        // about space here and not about the contents.
        EXPECT_EQ(events.back().code, Code::UPDATE_FINISHED);
        return;
    }
    EXPECT_EQ(trace(), (Trace{"5 @version", "5 @manifest", "9 @manifest"}));
    EXPECT_EQ(events.back().message.rfind("not enough free space", 0), 0u) << events.back().message;
    EXPECT_TRUE(h.logged("asset update: version 2 refused: not enough free space"));
    manager->downloadFailedAssets();
    h.step(3);
    EXPECT_EQ(server.requestCount("/pkg/b.txt"), 0u);
}

// The spare is the larger of a tenth and 8 MiB. 1 MiB needs 1 + 8 = 9 MiB, and 100 MiB need 100 +
// 10 = 110 MiB. Each pair of cases lies on the limit and one byte below it.
INSTANTIATE_TEST_SUITE_P(Cases, AssetsManagerRoomTest,
                         ::testing::Values(RoomCase{"TheMinimumSpareFits", 1 << 20, 9 << 20, true},
                                           RoomCase{"ShortOfTheMinimumSpare", 1 << 20, (9 << 20) - 1, false},
                                           RoomCase{"TenPercentFits", 100ull << 20, 110ll << 20, true},
                                           RoomCase{"ShortOfTenPercent", 100ull << 20, (110ll << 20) - 1, false}),
                         [](const ::testing::TestParamInfo<RoomCase>& info) { return info.param.name; });

TEST_F(AssetsManagerTest, AnArchiveWhoseEntriesDoNotFitIsRefusedBeforeUnpacking)
{
    bundleVersion1();
    // The archive itself is tiny and fits into 12 MiB with its spare, so it is downloaded. Its
    // entry is listed with 20 MiB, which does not fit.
    publish("2", {{"dl/pack.zip", withListedSizes(zipOf({{"big.txt", "b"}}), 20u << 20), true}});
    engine::testing::FileFaults::fillDisk(12 << 20);
    startUpdate();
    ASSERT_TRUE(runUntilEnd());

    EXPECT_EQ(trace(), (Trace{"5 @version", "5 @manifest", "3", "7 dl/pack.zip", "5 dl/pack.zip", "9"}));
    EXPECT_EQ(find(Code::ERROR_UPDATING, "dl/pack.zip")->message.rfind("not enough free space", 0), 0u);
    manager->downloadFailedAssets();
    h.step(3);
    // Fetching the same archive again would not make room, so it is not retried.
    EXPECT_EQ(server.requestCount("/pkg/dl/pack.zip"), 1u);
    EXPECT_TRUE(filesIn(h.writablePath()).empty());
}

TEST_F(AssetsManagerTest, AWriteThatFindsTheDiskFullDropsTheStagingAtOnce)
{
    bundleVersion1();
    const std::string big(9 << 20, 'z');
    publish("2", {{"a.txt", "new a"}, {"z.txt", big}});
    std::string remote = manifest("2", {{"a.txt", "new a"}, {"z.txt", big}});
    // Replaces the 8 characters before the number and its 7 digits (9437184), so that z.txt is
    // listed as 1 byte.
    remote.replace(remote.find("\"size\": " + std::to_string(big.size())), 8 + std::to_string(big.size()).size(),
                   "\"size\": 1");
    server.serve("/project.manifest", 200, remote);
    // The listed 5 + 1 bytes and the spare of 8 MiB fit, so the check before the download passes.
    // The 9 MiB that really arrive do not, and the write itself runs out of room.
    engine::testing::FileFaults::fillDisk((8 << 20) + 100);
    onEvent = [this](EventAssetsManager* event) {
        if (event->getEventCode() != Code::UPDATE_FAILED) return;
        // The space must be given back before the failure is reported, so the hook already finds
        // the staging folder gone. It then frees the disk and starts the retry.
        EXPECT_FALSE(fs::exists(manager->getStagingPath()));
        engine::testing::FileFaults::reset();
        event->getAssetsManager()->downloadFailedAssets();
    };
    startUpdate();
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(events.back().code, Code::UPDATE_FAILED);
    EXPECT_TRUE(h.logged("asset update: z.txt failed: the disk is full, the staged update is dropped"));
    ASSERT_TRUE(runUntilEnd());

    EXPECT_EQ(events.back().code, Code::UPDATE_FINISHED);
    // After a bad MD5 the asset that passed is kept for the retry; here it went with the staging
    // folder, so a.txt is fetched again too.
    EXPECT_EQ(server.requestCount("/pkg/a.txt"), 2u) << "the dropped staging is fetched again";
    EXPECT_EQ(readFile(storage() + "z.txt"), big);
}

// --- a whole version at every moment ---------------------------------------------------------------

// Version 2 of the storage folder, and version 3, which turns the file "top.txt" into a folder
// and the folder "dir" into a file.
const std::vector<Served> kVersion2 = {{"top.txt", "T2"}, {"dir/old.txt", "D2"}, {"keep.txt", "K"}};
// "keep.txt" is the same in both versions and must come through the change untouched.
const std::vector<Served> kVersion3 = {{"top.txt/inner.txt", "I3"}, {"dir", "D3"}, {"keep.txt", "K"}};

class AssetsManagerInstallTest : public AssetsManagerTest {
protected:
    // Installs version 2 through an update, then offers version 3.
    void SetUp() override
    {
        AssetsManagerTest::SetUp();
        bundleVersion1();
        publish("2", kVersion2);
        startUpdate();
        ASSERT_TRUE(runUntilEnd());
        ASSERT_EQ(events.back().code, Code::UPDATE_FINISHED);
        publish("3", kVersion3);
        // The tests look at the events of version 3, not at those of this preparation.
        events.clear();
    }

    // The storage folder's files as `assets` and the manifest of `version` make them.
    std::map<std::string, std::string> versionFiles(const std::string& version, const std::vector<Served>& assets) const
    {
        // The expected contents include the manifest, byte for byte as it was served. Compared
        // with filesIn(), a file left over from another version fails as surely as a missing one.
        std::map<std::string, std::string> files = {{"project.manifest", manifest(version, assets)}};
        for (const Served& asset : assets) files[asset.path] = asset.bytes;
        return files;
    }
};

TEST_F(AssetsManagerInstallTest, FilesTurningIntoFoldersAndBackInstallWhole)
{
    manager->update();
    // Both old names stand in the way of new ones: the file "top.txt" must make room for a folder,
    // and the folder "dir" for a file.
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(events.back().code, Code::UPDATE_FINISHED);
    EXPECT_EQ(filesIn(storage()), versionFiles("3", kVersion3));
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("top.txt/inner.txt"), "I3");
    EXPECT_FALSE(fs::exists(manager->getStagingPath()));

    // Turns both changes round again, so each kind of replacement is tried on both names.
    const std::vector<Served> version4 = {{"top.txt", "T4"}, {"dir/new.txt", "N4"}, {"keep.txt", "K"}};
    publish("4", version4);
    manager->update();
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(events.back().code, Code::UPDATE_FINISHED);
    EXPECT_EQ(filesIn(storage()), versionFiles("4", version4));
    engine::RefPtr<AssetsManager> restarted = AssetsManager::create("project.manifest", storage());
    EXPECT_EQ(restarted->getLocalManifest()->getVersion(), "4");
    // A restart after a finished install must leave the files as they are.
    EXPECT_EQ(filesIn(storage()), versionFiles("4", version4));
}

// The downloads of version 3 take two renames per asset (the download takes its name, then the
// asset its own), the staged manifest and the install's journal one each: the install's renames
// come after those six. It takes five: "dir" kept aside and moved in, "top.txt" kept aside and
// "top.txt/inner.txt" moved in, the manifest moved in.
class AssetsManagerRefusedRenameTest : public AssetsManagerInstallTest, public ::testing::WithParamInterface<int> {};

TEST_P(AssetsManagerRefusedRenameTest, PutsThePreviousVersionBackAndARetryInstalls)
{
    onEvent = [](EventAssetsManager* event) {
        // Armed when the new version is announced, before the first download, so that the count
        // begins with the downloads' renames. With parameter 0 the first rename of the install
        // fails, with 4 the last.
        if (event->getEventCode() == Code::NEW_VERSION_FOUND) engine::testing::FileFaults::failRename(6 + GetParam());
    };
    manager->update();
    ASSERT_TRUE(runUntilEnd());
    ASSERT_EQ(events.back().code, Code::UPDATE_FAILED);
    EXPECT_EQ(events.back().message, "cannot install the update");
    EXPECT_TRUE(h.logged("asset update: the install failed, the previous version is put back"));
    // The old version is whole again as soon as the failure is reported; the restart below must
    // find nothing left to repair.
    EXPECT_EQ(filesIn(storage()), versionFiles("2", kVersion2));
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("top.txt"), "T2");
    engine::RefPtr<AssetsManager> restarted = AssetsManager::create("project.manifest", storage());
    EXPECT_EQ(restarted->getLocalManifest()->getVersion(), "2");
    EXPECT_EQ(filesIn(storage()), versionFiles("2", kVersion2));

    // Removes the hook, so that the retry cannot arm the fault again.
    onEvent = nullptr;
    // No download failed this time, just the install, and the retry has to carry it out again.
    manager->downloadFailedAssets();
    ASSERT_TRUE(runUntilEnd());
    EXPECT_EQ(events.back().code, Code::UPDATE_FINISHED);
    EXPECT_EQ(filesIn(storage()), versionFiles("3", kVersion3));
}

// Range() leaves out its end, so this gives 0 to 4, one for each of the install's five renames.
INSTANTIATE_TEST_SUITE_P(Renames, AssetsManagerRefusedRenameTest, ::testing::Range(0, 5));

// --- stopped at every file operation ---------------------------------------------------------------

// Copies of the writable folder (the storage folder, its staging, backup and journal) taken
// and put back by the test itself, outside the file utilities and their crash point.
class DiskImage {
public:
    explicit DiskImage(const std::string& folder) : folder_(folder) { copyAll(folder_, image_.path()); }
    void restore() const
    {
        // Empties the folder but keeps the folder itself. Without this, files made after the image
        // would survive, and copying onto existing ones would be an error.
        for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
        copyAll(image_.path(), folder_);
    }

private:
    static void copyAll(const std::string& from, const std::string& to)
    {
        // Works on the top entries and lets fs::copy go deeper. The target is joined as plain
        // text, so it has to end with a slash.
        for (const auto& entry : fs::directory_iterator(from))
            fs::copy(entry.path(), to + entry.path().filename().string(),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }

    std::string folder_;
    harness::TempDir image_;
};

class AssetsManagerCrashTest : public AssetsManagerInstallTest {
protected:
    // Starts the app again: a new manager (which finishes what it finds staged) after the
    // writable folder is set, as the host does at every start.
    void restart()
    {
        // Takes the old listener out of the dispatcher, since runUpdate() adds a new one in each
        // round.
        if (listener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        listener.reset();
        manager.reset();
        FileUtils::getInstance()->setWritablePath(h.writablePath());
        FileUtils::getInstance()->setSearchPaths({bundled.path()});
        // Recovery happens inside create(), so whatever the last stop left on the disk has been
        // dealt with when this returns.
        manager = AssetsManager::create("project.manifest", storage());
    }

    // The storage folder holds version 2 or version 3 whole, and the manager serves it.
    void expectOneWholeVersion()
    {
        const std::string version = manager->getLocalManifest()->getVersion();
        // Version 1 would mean that the stored manifest was lost and the bundled one took over.
        ASSERT_TRUE(version == "2" || version == "3") << version;
        // The manifest says which version it is, and the files must then match that version
        // exactly; a mix of the two fails whichever one is named.
        EXPECT_EQ(filesIn(storage()), version == "2" ? versionFiles("2", kVersion2) : versionFiles("3", kVersion3));
        EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("keep.txt"), "K");
        EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(version == "2" ? "top.txt" : "top.txt/inner.txt"),
                  version == "2" ? "T2" : "I3");
    }

    // Runs the update to version 3 to its end from a fresh start.
    void runUpdate()
    {
        // Included in the count of file operations, so a crash point can also fall into the start
        // before the update.
        restart();
        events.clear();
        listener = EventListenerAssetsManager::create(manager.get(), [this](EventAssetsManager* event) {
            events.push_back(Seen{event->getEventCode(), event->getAssetId(), event->getMessage(), 0, 0});
        });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener.get(), 1);
        manager->update();
        // Holds for a stopped run too: the manager must still report an end when its file
        // operations no longer take effect, and not wait for ever.
        ASSERT_TRUE(runUntilEnd());
    }
};

// The update from version 2 to version 3 is stopped at each of its file operations in turn, as
// a kill would stop it; the next start is stopped at each of its own in turn too, and then a
// start runs whole. At every one of these points the storage folder holds version 2 or version
// 3 whole, and the next update brings version 3.
TEST_F(AssetsManagerCrashTest, AnUpdateStoppedAtEveryFileOperationLeavesOneWholeVersion)
{
    restart();
    // Each round starts from this image, so the stopping points do not influence one another.
    DiskImage version2(h.writablePath());
    // Sets the counter to 0, so that `steps` covers exactly one run of runUpdate().
    engine::testing::FileFaults::reset();
    runUpdate();
    ASSERT_EQ(events.back().code, Code::UPDATE_FINISHED);
    const int steps = engine::testing::FileFaults::operations();
    // A very low count would mean that the update's file work bypasses the counted utilities, and
    // the loop would then prove little.
    ASSERT_GT(steps, 20);

    for (int crash = 0; crash < steps; ++crash) {
        SCOPED_TRACE("update stopped after " + std::to_string(crash) + " of " + std::to_string(steps));
        version2.restore();
        engine::testing::FileFaults::reset();
        engine::testing::FileFaults::crashAfter(crash);
        runUpdate();
        // Lifts the stop and sets the counter to 0 for the recovery. Taking the image below does
        // not add to the count.
        engine::testing::FileFaults::reset();
        // The disk as the stopped update left it, taken before the recovery changes it; the inner
        // loop goes back to it each time.
        DiskImage stopped(h.writablePath());
        restart();
        // How many operations this recovery took. It can be 0 when the stop left nothing to do,
        // and the inner loop is then skipped.
        const int recoverySteps = engine::testing::FileFaults::operations();
        expectOneWholeVersion();

        for (int again = 0; again < recoverySteps; ++again) {
            SCOPED_TRACE("next start stopped after " + std::to_string(again));
            stopped.restore();
            engine::testing::FileFaults::reset();
            engine::testing::FileFaults::crashAfter(again);
            restart();
            engine::testing::FileFaults::reset();
            // The second start runs without a stop and must cope with a half-done recovery as well
            // as with the half-done update.
            restart();
            expectOneWholeVersion();
        }

        runUpdate();
        // When the recovery has already finished version 3, there is nothing left to update, so
        // both ends are right.
        EXPECT_TRUE(events.back().code == Code::UPDATE_FINISHED || events.back().code == Code::ALREADY_UP_TO_DATE);
        EXPECT_EQ(filesIn(storage()), versionFiles("3", kVersion3));
        EXPECT_FALSE(fs::exists(manager->getStagingPath()));
        EXPECT_FALSE(fs::exists(h.writablePath() + "Updates.backup"));
        EXPECT_FALSE(fs::exists(h.writablePath() + "Updates.journal"));
        // An ASSERT in a helper just leaves that helper, so the loop asks for failures itself and
        // ends after the first bad stopping point instead of repeating the error for the rest.
        if (HasFailure()) break;
    }
}
} // namespace
