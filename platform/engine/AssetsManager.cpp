#include "engine/AssetsManager.h"

#include "AssetStorage.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/RefPtr.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

const std::string AssetsManager::VERSION_ID = "@version";
const std::string AssetsManager::MANIFEST_ID = "@manifest";
const std::string AssetsManager::VERSION_FILE_NAME = "version.manifest";

namespace {

// Serial of the latest manager; 0 before the first.
unsigned long lastSerial = 0;

std::string withTrailingSlash(const std::string& path)
{
    return path.empty() || path.back() == '/' ? path : path + "/";
}

std::string fileNameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string bodyOf(HttpResponse* response)
{
    const std::vector<char>* body = response->getResponseData();
    return std::string(body->begin(), body->end());
}

// Loads `path` into `manifest` when it exists and is valid; logs why an existing one is not.
bool readManifest(const std::string& path, Manifest& manifest)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    std::string why;
    if (manifest.parse(files->getStringFromFile(path), &why)) return true;
    log("asset update: bad manifest %s: %s", path.c_str(), why.c_str());
    return false;
}

// Replaces `target` (a file, or a folder in the way) with the file `source`, through the file
// utilities like every other change to the disk.
bool moveFile(const fs::path& source, const fs::path& target)
{
    FileUtils* files = FileUtils::getInstance();
    files->createDirectory(target.parent_path().string());
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(target, error))) files->removeDirectory(target.string());
    bool moved = files->renameFile(source.string(), target.string());
    if (!moved) log("asset update: cannot install %s", target.c_str());
    return moved;
}

} // namespace

AssetsManager* AssetsManager::create(const std::string& manifestPath, const std::string& storagePath)
{
    return createWith<AssetsManager>([&](AssetsManager* manager) { return manager->init(manifestPath, storagePath); });
}

AssetsManager::AssetsManager() : serial_(++lastSerial), alive_(std::make_shared<bool>(true)) {}

AssetsManager::~AssetsManager() { *alive_ = false; }

bool AssetsManager::init(const std::string& manifestPath, const std::string& storagePath)
{
    FileUtils* files = FileUtils::getInstance();
    bool absolute = !storagePath.empty() && storagePath.front() == '/';
    storagePath_ = withTrailingSlash(absolute ? storagePath : files->getWritablePath() + storagePath);
    stagingPath_ = storagePath_.substr(0, storagePath_.size() - 1) + ".staging/";
    if (!files->createDirectory(storagePath_)) log("asset update: cannot create %s", storagePath_.c_str());
    manifestName_ = fileNameOf(manifestPath);
    recoverStaged();
    loadLocalManifest(manifestPath);
    return true;
}

void AssetsManager::loadLocalManifest(const std::string& manifestPath)
{
    if (!manifestName_.empty() && readManifest(storagePath_ + manifestName_, localManifest_)) {
        prependSearchPaths(localManifest_);
        return;
    }
    std::string bundled = FileUtils::getInstance()->fullPathForFilename(manifestPath);
    if (!manifestPath.empty() && readManifest(bundled, localManifest_)) return;
    log("asset update: no usable local manifest for %s", manifestPath.c_str());
}

void AssetsManager::prependSearchPaths(const Manifest& manifest) const
{
    FileUtils* files = FileUtils::getInstance();
    AssetStorage storage(storagePath_);
    const std::vector<std::string>& paths = manifest.getSearchPaths();
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        if (!storage.isSafe(*path)) {
            log("asset update: unsafe search path skipped: %s", path->c_str());
            continue;
        }
        files->addSearchPath(storagePath_ + *path, true);
    }
    files->addSearchPath(storagePath_, true);
    files->purgeCachedEntries();
}

// --- staging -------------------------------------------------------------------------------------

std::vector<std::string> AssetsManager::reservedNames() const { return {manifestName_, VERSION_FILE_NAME}; }

AssetStorage AssetsManager::staging() const { return AssetStorage(stagingPath_, storagePath_, reservedNames()); }

void AssetsManager::clearLeftovers() const
{
    FileUtils* files = FileUtils::getInstance();
    if (files->removeDirectory(stagingPath_)) log("asset update: removed the unfinished update");
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (auto entry = fs::recursive_directory_iterator(storagePath_, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
        if (entry->is_regular_file(error) && AssetStorage::isTransientName(entry->path().filename().string()))
            leftovers.push_back(entry->path());
    for (const fs::path& path : leftovers) {
        log("asset update: removed the leftover %s", path.c_str());
        files->removeFile(path.string());
    }
}

bool AssetsManager::installStaged() const
{
    std::error_code error;
    std::vector<std::string> staged;
    for (auto entry = fs::recursive_directory_iterator(stagingPath_, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::string relative = entry->path().lexically_relative(stagingPath_).generic_string();
        if (entry->is_regular_file(error) && relative != manifestName_) staged.push_back(relative);
    }
    if (error) {
        log("asset update: cannot read the staged update: %s", error.message().c_str());
        return false;
    }
    AssetStorage live(storagePath_, "", reservedNames());
    bool moved = true;
    for (const std::string& relative : staged) {
        if (!live.isSafe(relative)) {
            log("asset update: unsafe staged file skipped: %s", relative.c_str());
            continue;
        }
        moved = moveFile(stagingPath_ + relative, storagePath_ + relative) && moved;
    }
    if (!moved || !moveFile(stagingPath_ + manifestName_, storagePath_ + manifestName_)) return false;
    FileUtils::getInstance()->removeDirectory(stagingPath_);
    return true;
}

void AssetsManager::recoverStaged() const
{
    Manifest staged;
    if (manifestName_.empty() || !readManifest(stagingPath_ + manifestName_, staged)) return;
    log("asset update: finishing the update to %s", staged.getVersion().c_str());
    installStaged();
}

std::string AssetsManager::refusal(const Manifest& remote)
{
    const std::map<std::string, Manifest::Asset>& assets = remote.getAssets();
    if (assets.size() > MAX_ASSETS) return "too many assets: " + std::to_string(assets.size());
    AssetStorage storage = staging();
    size_t unsafe = 0;
    for (const auto& [path, asset] : assets) {
        if (storage.isSafe(path)) continue;
        ++unsafe;
        raise(Code::ERROR_UPDATING, path, "unsafe path");
    }
    if (unsafe > 0) return std::to_string(unsafe) + " unsafe asset names";
    // At most MAX_ASSETS sizes, each capped just over the limit: the sum cannot overflow.
    uint64_t listed = 0;
    for (const std::string& path : changedAssets(remote))
        listed += std::min(assets.at(path).size, MAX_UPDATE_BYTES + 1);
    if (listed > MAX_UPDATE_BYTES) return "update too large: " + std::to_string(listed) + " bytes listed";
    return "";
}

// --- the update ----------------------------------------------------------------------------------

void AssetsManager::update()
{
    if (!localManifest_.isLoaded()) {
        raise(Code::ERROR_NO_LOCAL_MANIFEST, "", "no usable local manifest");
        return;
    }
    if (state_ == State::DOWNLOADING_VERSION || state_ == State::DOWNLOADING_MANIFEST || state_ == State::UPDATING) {
        log("asset update: already running");
        return;
    }
    clearLeftovers();
    remoteManifest_ = Manifest();
    remoteManifestText_.clear();
    failed_.clear();
    totalBytes_ = doneBytes_ = 0;
    totalFiles_ = doneFiles_ = 0;
    budget_ = MAX_UPDATE_BYTES;
    if (localManifest_.getVersionFileUrl().empty())
        fetchManifest();
    else
        fetchVersion();
}

void AssetsManager::downloadFailedAssets()
{
    if (state_ != State::FAIL_TO_UPDATE || !remoteManifest_.isLoaded()) {
        log("asset update: no failed assets to download again");
        return;
    }
    startDownloads(failed_);
}

// `small`: the version file or the manifest, with the short default timeout.
void AssetsManager::fetch(const std::string& url, Handler handler, bool small)
{
    HttpRequest* request = HttpRequest::create();
    if (!request) {
        log("asset update: out of memory for a request");
        return;
    }
    request->setUrl(url);
    if (small) {
        request->setMaxBodySize(MAX_MANIFEST_BYTES);
    } else {
        request->setMaxBodySize(static_cast<size_t>(std::min<uint64_t>(MAX_DOWNLOAD_BYTES, budget_)));
        request->setTimeout(DOWNLOAD_TIMEOUT);
    }
    std::shared_ptr<bool> alive = alive_;
    AssetsManager* self = this;
    request->setResponseCallback([self, alive, handler](HttpClient*, HttpResponse* response) {
        if (*alive) (self->*handler)(response);
    });
    HttpClient::getInstance()->send(request);
}

void AssetsManager::fetchVersion()
{
    state_ = State::DOWNLOADING_VERSION;
    fetch(localManifest_.getVersionFileUrl(), &AssetsManager::onVersionFetched, true);
}

void AssetsManager::onVersionFetched(HttpResponse* response)
{
    if (!response->isSucceed()) return fail(Code::ERROR_DOWNLOAD_MANIFEST, VERSION_ID, response->getErrorBuffer());
    Manifest version;
    std::string why;
    if (!version.parse(bodyOf(response), &why)) return fail(Code::ERROR_PARSE_MANIFEST, VERSION_ID, why);
    raise(Code::UPDATE_PROGRESSION, VERSION_ID);
    if (version.getVersion() == localManifest_.getVersion()) return finish(State::UP_TO_DATE, Code::ALREADY_UP_TO_DATE);
    fetchManifest();
}

void AssetsManager::fetchManifest()
{
    const std::string& url = localManifest_.getManifestFileUrl();
    if (url.empty()) return fail(Code::ERROR_DOWNLOAD_MANIFEST, MANIFEST_ID, "no remote manifest URL");
    state_ = State::DOWNLOADING_MANIFEST;
    fetch(url, &AssetsManager::onManifestFetched, true);
}

void AssetsManager::onManifestFetched(HttpResponse* response)
{
    if (!response->isSucceed()) return fail(Code::ERROR_DOWNLOAD_MANIFEST, MANIFEST_ID, response->getErrorBuffer());
    std::string text = bodyOf(response);
    Manifest remote;
    std::string why;
    if (!remote.parse(text, &why)) return fail(Code::ERROR_PARSE_MANIFEST, MANIFEST_ID, why);
    raise(Code::UPDATE_PROGRESSION, MANIFEST_ID);
    if (remote.getVersion() == localManifest_.getVersion()) return finish(State::UP_TO_DATE, Code::ALREADY_UP_TO_DATE);
    std::string refused = refusal(remote);
    if (!refused.empty()) {
        log("asset update: version %s refused: %s", remote.getVersion().c_str(), refused.c_str());
        return fail(Code::UPDATE_FAILED, MANIFEST_ID, refused);
    }
    remoteManifest_ = std::move(remote);
    remoteManifestText_ = std::move(text);
    raise(Code::NEW_VERSION_FOUND);
    startDownloads(changedAssets(remoteManifest_));
}

std::vector<std::string> AssetsManager::changedAssets(const Manifest& remote) const
{
    std::vector<std::string> paths;
    const std::map<std::string, Manifest::Asset>& local = localManifest_.getAssets();
    for (const auto& [path, asset] : remote.getAssets()) {
        auto known = local.find(path);
        if (known == local.end() || known->second.md5 != asset.md5) paths.push_back(path);
    }
    return paths;
}

// --- downloads -----------------------------------------------------------------------------------

// By value: a retry passes failed_, which is cleared here.
void AssetsManager::startDownloads(std::vector<std::string> paths)
{
    state_ = State::UPDATING;
    if (!FileUtils::getInstance()->createDirectory(stagingPath_))
        log("asset update: cannot create %s", stagingPath_.c_str());
    queue_.assign(paths.begin(), paths.end());
    failed_.clear();
    totalFiles_ = paths.size();
    doneFiles_ = 0;
    totalBytes_ = 0;
    doneBytes_ = 0;
    for (const std::string& path : paths) totalBytes_ += remoteManifest_.getAssets().at(path).size;
    downloadNext();
}

void AssetsManager::downloadNext()
{
    if (queue_.empty()) return finishDownloads();
    current_ = queue_.front();
    queue_.pop_front();
    std::string packageUrl =
        remoteManifest_.getPackageUrl().empty() ? localManifest_.getPackageUrl() : remoteManifest_.getPackageUrl();
    fetch(withTrailingSlash(packageUrl) + current_, &AssetsManager::onAssetFetched, false);
}

void AssetsManager::onAssetFetched(HttpResponse* response)
{
    std::string path = current_;
    if (!response->isSucceed()) {
        assetFailed(path, Code::ERROR_UPDATING, std::string("download failed: ") + response->getErrorBuffer());
        return downloadNext();
    }
    const Manifest::Asset& asset = remoteManifest_.getAssets().at(path);
    std::string message;
    AssetStorage::Outcome outcome =
        staging().store(path, *response->getResponseData(), asset.md5, asset.compressed, budget_, message);
    if (outcome == AssetStorage::Outcome::STORED)
        assetStored(path);
    else
        assetFailed(path,
                    outcome == AssetStorage::Outcome::UNZIP_FAILED ? Code::ERROR_DECOMPRESS : Code::ERROR_UPDATING,
                    message);
    downloadNext();
}

void AssetsManager::assetStored(const std::string& path)
{
    countDone(path);
    raise(Code::ASSET_UPDATED, path);
    raise(Code::UPDATE_PROGRESSION, path);
}

void AssetsManager::assetFailed(const std::string& path, Code code, const std::string& message)
{
    log("asset update: %s failed: %s", path.c_str(), message.c_str());
    failed_.push_back(path);
    countDone(path);
    raise(code, path, message);
    raise(Code::UPDATE_PROGRESSION, path);
}

void AssetsManager::countDone(const std::string& path)
{
    ++doneFiles_;
    doneBytes_ += remoteManifest_.getAssets().at(path).size;
}

void AssetsManager::finishDownloads()
{
    if (!failed_.empty()) return fail(Code::UPDATE_FAILED, "", std::to_string(failed_.size()) + " assets failed");
    commitUpdate();
}

void AssetsManager::commitUpdate()
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->createDirectory(stagingPath_) ||
        !files->writeStringToFile(remoteManifestText_, stagingPath_ + manifestName_))
        return fail(Code::UPDATE_FAILED, "", "cannot save the manifest");
    // From here on the staged update is complete: a cut install is finished at the next start.
    if (!installStaged()) return fail(Code::UPDATE_FAILED, "", "cannot install the update");
    localManifest_ = std::move(remoteManifest_);
    remoteManifest_ = Manifest();
    remoteManifestText_.clear();
    prependSearchPaths(localManifest_);
    finish(State::UP_TO_DATE, Code::UPDATE_FINISHED);
}

// --- events --------------------------------------------------------------------------------------

void AssetsManager::finish(State state, Code code, const std::string& assetId, const std::string& message)
{
    state_ = state;
    raise(code, assetId, message);
}

void AssetsManager::fail(Code code, const std::string& assetId, const std::string& message)
{
    finish(State::FAIL_TO_UPDATE, code, assetId, message);
}

void AssetsManager::raise(Code code, const std::string& assetId, const std::string& message)
{
    std::shared_ptr<bool> alive = alive_;
    AssetsManager* self = this;
    float overall = percent();
    float byFile = percentByFile();
    MainLoop::post([self, alive, code, assetId, message, overall, byFile]() {
        Director* director = Director::getInstanceIfExists();
        if (!*alive || !director) return;
        // Listeners may release the manager; it lives until the dispatch is over.
        RefPtr<AssetsManager> guard(self);
        EventAssetsManager event(self, code, assetId, message, overall, byFile);
        director->getEventDispatcher()->dispatchEvent(&event);
    });
}

float AssetsManager::percent() const
{
    if (totalBytes_ > 0) return 100.0f * static_cast<float>(doneBytes_) / static_cast<float>(totalBytes_);
    return percentByFile();
}

float AssetsManager::percentByFile() const
{
    return totalFiles_ > 0 ? 100.0f * static_cast<float>(doneFiles_) / static_cast<float>(totalFiles_) : 0.0f;
}

} // namespace engine
