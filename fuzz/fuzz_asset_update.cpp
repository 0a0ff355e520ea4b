// The asset-update state machine against a hostile server. The input is the server's answers,
// in the order the requests arrive (version file, manifest, then each asset), separated by lines
// "@@"; an answer beginning with "!" is a failed transfer, a missing one a 404. Each input
// starts from version 2 installed in the storage folder (over the bundled version 1) and runs a
// fresh manager to its end, with one retry after a failure; then the app starts again.
// Nothing may be written outside the writable folder, the bundled files stay as they are, and
// the storage folder holds exactly one whole version: version 2 as it was, or the installed
// manifest's version, each of whose files has its listed MD5 (files unpacked from its archives,
// which may replace listed ones in their folders, and version 2's files it no longer lists, may
// stay beside them).
#include "ScratchFolder.h"
#include "engine/AssetsManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventAssetsManager.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerAssetsManager.h"
#include "engine/FileUtils.h"
#include "engine/Manifest.h"
#include "engine/Md5.h"
#include "engine/RefPtr.h"
#include "engine/testing/TestHttpTransport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::EventAssetsManager;
using engine::testing::TestHttpTransport;
using Code = EventAssetsManager::EventCode;

const std::string kUrls = R"("packageUrl": "http://fuzz/pkg/", "remoteManifestUrl": "http://fuzz/project.manifest",
 "remoteVersionUrl": "http://fuzz/version.manifest")";
const std::string kBundled = R"({"version": "1", )" + kUrls +
                             R"(, "assets": {"a.txt": {"md5": "7fc56270e7a70fa81a5935b72eacbe29", "size": 1}}})";

// Version 2 as installed: its files, and its manifest.
const std::map<std::string, std::string> kVersion2 = {{"a.txt", "A2"}, {"top.txt", "T2"}, {"dir/old.txt", "D2"}};

std::string version2Manifest()
{
    std::string text = R"({"version": "2", )" + kUrls + R"(, "assets": {)";
    const char* separator = "";
    for (const auto& [path, bytes] : kVersion2) {
        text += separator + ("\"" + path + "\": {\"md5\": \"" + engine::Md5::hex(bytes) + "\"}");
        separator = ", ";
    }
    return text + "}}";
}

std::vector<std::string> answersIn(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> answers;
    size_t start = 0;
    for (size_t at = text.find("\n@@\n"); at != std::string::npos; at = text.find("\n@@\n", start)) {
        answers.push_back(text.substr(start, at - start));
        start = at + 4;
    }
    answers.push_back(text.substr(start));
    return answers;
}

bool isEnd(Code code)
{
    return code == Code::ERROR_NO_LOCAL_MANIFEST || code == Code::ERROR_DOWNLOAD_MANIFEST ||
           code == Code::ERROR_PARSE_MANIFEST || code == Code::ALREADY_UP_TO_DATE || code == Code::UPDATE_FINISHED ||
           code == Code::UPDATE_FAILED;
}

// Steps frames until an update ends after `from`; false when it stalls: every request is
// answered at once, so ten frames without a new request and without the end is a hang.
bool runToEnd(const std::vector<Code>& seen, size_t from, const size_t& requests)
{
    size_t lastRequests = requests;
    for (int quiet = 0; quiet < 10; ++quiet) {
        engine::Director::getInstance()->mainLoop(0.02f);
        for (size_t i = from; i < seen.size(); ++i)
            if (isEnd(seen[i])) return true;
        if (requests != lastRequests) {
            lastRequests = requests;
            quiet = 0;
        }
    }
    return false;
}

void fail(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

// Every regular file below `folder`, relative path -> contents.
std::map<std::string, std::string> filesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).generic_string()] =
                engine::FileUtils::getInstance()->getStringFromFile(entry.path().string());
    return files;
}

// Whether `path` lies in the folder that one of the manifest's archives unpacks into.
bool isUnpacked(const engine::Manifest& manifest, const std::string& path)
{
    for (const auto& [archive, asset] : manifest.getAssets()) {
        if (!asset.compressed) continue;
        size_t slash = archive.rfind('/');
        std::string folder = slash == std::string::npos ? "" : archive.substr(0, slash + 1);
        if (path.compare(0, folder.size(), folder) == 0) return true;
    }
    return false;
}

// The storage folder holds one whole version, as described at the top.
void checkOneWholeVersion(const std::string& storage)
{
    std::map<std::string, std::string> files = filesIn(storage);
    auto manifestFile = files.find("project.manifest");
    if (manifestFile == files.end()) fail("the installed manifest is gone");
    engine::Manifest installed;
    if (!installed.parse(manifestFile->second)) fail("the installed manifest does not parse");
    files.erase(manifestFile);
    if (installed.getVersion() == "2") {
        if (files != kVersion2) fail("version 2 is not whole");
        return;
    }
    for (const auto& [path, asset] : installed.getAssets()) {
        if (asset.compressed || isUnpacked(installed, path)) continue;
        auto file = files.find(path);
        if (file == files.end() || engine::Md5::hex(file->second) != asset.md5)
            fail("a file of the installed version is missing or not its own");
    }
    for (const auto& [path, bytes] : files) {
        bool listed = installed.getAssets().count(path) > 0;
        auto old = kVersion2.find(path);
        bool oldAndLeft = old != kVersion2.end() && old->second == bytes && !listed;
        if (!listed && !oldAndLeft && !isUnpacked(installed, path)) fail("a file of neither version is in the storage");
    }
}

// Version 2 installed over the bundled version, nothing staged.
void installVersion2(const ScratchFolder& root, const std::string& writable)
{
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(writable, ignored))
        fs::remove_all(entry.path(), ignored);
    for (const auto& [path, bytes] : kVersion2)
        root.write("writable/Updates/" + path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::string manifest = version2Manifest();
    root.write("writable/Updates/project.manifest", reinterpret_cast<const uint8_t*>(manifest.data()), manifest.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder root;
    static const std::string bundled = root.path() + "bundled/";
    static const std::string writable = root.path() + "writable/";
    static const bool setUp = [] {
        root.write("bundled/project.manifest", reinterpret_cast<const uint8_t*>(kBundled.data()), kBundled.size());
        root.write("bundled/a.txt", reinterpret_cast<const uint8_t*>("A"), 1);
        fs::create_directories(writable);
        engine::FileUtils::getInstance()->setWritablePath(writable);
        return true;
    }();
    (void)setUp;

    installVersion2(root, writable);
    engine::FileUtils::getInstance()->setSearchPaths({bundled});
    std::vector<std::string> answers = answersIn(data, size);
    size_t requests = 0;
    TestHttpTransport* transport = TestHttpTransport::install();
    transport->setResponder([&](const engine::HttpTransport::Request&) {
        size_t index = requests++;
        if (index >= answers.size()) return TestHttpTransport::response(404, "");
        const std::string& answer = answers[index];
        if (!answer.empty() && answer[0] == '!') return TestHttpTransport::failure(answer.substr(1));
        return TestHttpTransport::response(200, answer);
    });

    std::vector<Code> seen;
    {
        engine::RefPtr<engine::AssetsManager> manager(engine::AssetsManager::create("project.manifest", "Updates/"));
        if (manager->getLocalManifest()->getVersion() != "2") fail("version 2 is not the local version");
        engine::RefPtr<engine::EventListenerAssetsManager> listener(engine::EventListenerAssetsManager::create(
            manager.get(), [&](EventAssetsManager* event) { seen.push_back(event->getEventCode()); }));
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithFixedPriority(listener.get(), 1);
        manager->update();
        if (!runToEnd(seen, 0, requests)) fail("the update stalled");
        if (seen.back() == Code::UPDATE_FAILED) {
            size_t from = seen.size();
            manager->downloadFailedAssets();
            runToEnd(seen, from, requests);
        }
        dispatcher->removeEventListener(listener.get());
        checkOneWholeVersion(manager->getStoragePath());
    }
    engine::Director::getInstance()->mainLoop(0.02f);
    engine::AutoreleasePool::getInstance().drain();
    {
        // The next start finishes whatever is staged and still finds one whole version.
        engine::FileUtils::getInstance()->setSearchPaths({bundled});
        engine::RefPtr<engine::AssetsManager> restarted(engine::AssetsManager::create("project.manifest", "Updates/"));
        checkOneWholeVersion(restarted->getStoragePath());
    }
    engine::AutoreleasePool::getInstance().drain();

    for (const fs::directory_entry& entry : fs::directory_iterator(root.path()))
        if (entry.path().filename() != "bundled" && entry.path().filename() != "writable")
            fail("a file was written beside the writable folder");
    for (const fs::directory_entry& entry : fs::directory_iterator(bundled))
        if (entry.path().filename() != "project.manifest" && entry.path().filename() != "a.txt")
            fail("a file was written into the bundled folder");
    return 0;
}
