// The asset-update state machine against a hostile server. The input is the server's answers,
// in the order the requests arrive (version file, manifest, then each asset), separated by lines
// "@@"; an answer beginning with "!" is a failed transfer, a missing one a 404. A fresh manager
// runs each input from the same bundled version to its end, with one retry after a failure.
// Nothing may be written outside the writable folder, and the bundled files stay as they are.
#include "ScratchFolder.h"
#include "engine/AssetsManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventAssetsManager.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerAssetsManager.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/testing/TestHttpTransport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::EventAssetsManager;
using engine::testing::TestHttpTransport;
using Code = EventAssetsManager::EventCode;

const std::string kBundled = R"({"version": "1", "packageUrl": "http://fuzz/pkg/",
 "remoteManifestUrl": "http://fuzz/project.manifest", "remoteVersionUrl": "http://fuzz/version.manifest",
 "assets": {"a.txt": {"md5": "7fc56270e7a70fa81a5935b72eacbe29", "size": 1}}})";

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace fs = std::filesystem;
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
    }
    engine::Director::getInstance()->mainLoop(0.02f);
    engine::AutoreleasePool::getInstance().drain();

    for (const fs::directory_entry& entry : fs::directory_iterator(root.path()))
        if (entry.path().filename() != "bundled" && entry.path().filename() != "writable")
            fail("a file was written beside the writable folder");
    for (const fs::directory_entry& entry : fs::directory_iterator(bundled))
        if (entry.path().filename() != "project.manifest" && entry.path().filename() != "a.txt")
            fail("a file was written into the bundled folder");
    std::error_code ignored;
    fs::remove_all(writable + "Updates", ignored);
    fs::remove_all(writable + "Updates.staging", ignored);
    return 0;
}
