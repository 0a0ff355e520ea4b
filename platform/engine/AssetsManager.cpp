/*
 * Brings the local version up to the remote one as a chain of requests, each started from the
 * callback of the one before. update() fetches the version file if there is one, then the
 * manifest; an accepted manifest fills queue_, and downloadNext() takes one asset at a time
 * through onAssetFetched() and storeAsset() until finishDownloads() commits or fails. state_
 * decides which public calls are accepted, while the remote manifest, failed_ and budget_ outlive
 * a failed run so that downloadFailedAssets() can go on from it. Results reach listeners as events
 * that raise() posts to the main loop.
 */
#include "engine/AssetsManager.h"

#include "AssetInstaller.h"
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
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

// These ids stand in events where an asset's path would be, for steps that concern the version
// file or the manifest.
const std::string AssetsManager::VERSION_ID = "@version";
const std::string AssetsManager::MANIFEST_ID = "@manifest";
const std::string AssetsManager::VERSION_FILE_NAME = "version.manifest";

namespace {

// Serial of the latest manager; 0 before the first.
unsigned long lastSerial = 0;

// Shared by all managers and read when a request or a deadline starts, so a change leaves running
// requests as they are.
AssetsManager::Timing timing;

std::string withTrailingSlash(const std::string& path)
{
    // An empty path stays empty: with a "/" added it would name the root folder.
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

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// The URLs a manifest names, the empty ones left out.
std::vector<std::string> urlsOf(const Manifest& manifest)
{
    std::vector<std::string> urls;
    for (const std::string* url :
         {&manifest.getPackageUrl(), &manifest.getManifestFileUrl(), &manifest.getVersionFileUrl()})
        if (!url->empty()) urls.push_back(*url);
    return urls;
}

bool isHttps(const std::string& url) { return startsWithIgnoringCase(url, "https://"); }

} // namespace

const AssetsManager::Timing& AssetsManager::getTiming() { return timing; }

void AssetsManager::setTiming(const Timing& value) { timing = value; }

AssetsManager* AssetsManager::create(const std::string& manifestPath, const std::string& storagePath)
{
    return createWith<AssetsManager>([&](AssetsManager* manager) { return manager->init(manifestPath, storagePath); });
}

// alive_ is shared with the callbacks given to requests and to the main loop. They hold their own
// reference to the flag, so they can still read it when the manager itself is gone.
AssetsManager::AssetsManager() : serial_(++lastSerial), alive_(std::make_shared<bool>(true)) {}

// Callbacks still pending find false here and return without touching the manager.
AssetsManager::~AssetsManager() { *alive_ = false; }

bool AssetsManager::init(const std::string& manifestPath, const std::string& storagePath)
{
    FileUtils* files = FileUtils::getInstance();
    bool absolute = !storagePath.empty() && storagePath.front() == '/';
    // A relative storage path is taken below the writable folder, an absolute one as it is.
    storagePath_ = withTrailingSlash(absolute ? storagePath : files->getWritablePath() + storagePath);
    // Staging lies beside the storage folder: "/data/assets/" gives "/data/assets.staging/". The
    // installer also needs both paths to end in "/".
    stagingPath_ = storagePath_.substr(0, storagePath_.size() - 1) + ".staging/";
    if (!files->createDirectory(storagePath_)) log("asset update: cannot create %s", storagePath_.c_str());
    manifestName_ = fileNameOf(manifestPath);
    // Must come before the manifest is loaded: finishing a cut install puts a new manifest into
    // the storage folder, and that is the one to read next.
    recoverStaged();
    loadLocalManifest(manifestPath);
    return true;
}

void AssetsManager::loadLocalManifest(const std::string& manifestPath)
{
    // The bundled manifest is read even when a stored one will be used, because its URLs decide
    // whether https is required.
    Manifest bundled;
    std::string bundledPath = bundledManifestPath(manifestPath);
    bool bundledRead = !bundledPath.empty() && readManifest(bundledPath, bundled);
    const std::vector<std::string> bundledUrls = urlsOf(bundled);
    // One https URL in the bundled manifest is enough to demand https of the URLs in stored and
    // remote manifests.
    httpsOnly_ = std::any_of(bundledUrls.begin(), bundledUrls.end(), isHttps);
    if (!manifestName_.empty() && readManifest(storagePath_ + manifestName_, localManifest_)) {
        std::string refused = urlRefusal(localManifest_);
        if (refused.empty()) {
            prependSearchPaths(localManifest_);
            return;
        }
        log("asset update: stored manifest %s refused: %s", localManifest_.getVersion().c_str(), refused.c_str());
        // Emptied so that the refused manifest does not pass for a loaded one when there is no
        // bundled manifest to replace it.
        localManifest_ = Manifest();
    }
    if (bundledRead) {
        localManifest_ = std::move(bundled);
        return;
    }
    log("asset update: no usable local manifest for %s", manifestPath.c_str());
}

std::string AssetsManager::bundledManifestPath(const std::string& manifestPath) const
{
    if (manifestPath.empty()) return "";
    std::error_code error;
    if (manifestPath.front() == '/') return fs::is_regular_file(manifestPath, error) ? manifestPath : "";
    for (const std::string& folder : FileUtils::getInstance()->getSearchPaths()) {
        // Folders inside the storage folder are passed over: an installed version adds them to the
        // search paths, and the stored manifest found there would be taken for the bundled one.
        if (folder.compare(0, storagePath_.size(), storagePath_) == 0) continue;
        if (fs::is_regular_file(folder + manifestPath, error)) return folder + manifestPath;
    }
    return "";
}

std::string AssetsManager::urlRefusal(const Manifest& manifest) const
{
    // An empty result means accepted. Without the https requirement no URL is looked at.
    if (!httpsOnly_) return "";
    for (const std::string& url : urlsOf(manifest))
        if (!isHttps(url)) return "names a URL that is not https: " + url;
    return "";
}

void AssetsManager::prependSearchPaths(const Manifest& manifest) const
{
    FileUtils* files = FileUtils::getInstance();
    AssetStorage storage(storagePath_);
    const std::vector<std::string>& paths = manifest.getSearchPaths();
    // Going from last to first keeps the manifest's order when each path is put in front of the
    // others: for "a" and "b", "b" goes in first and "a" ends up ahead of it. The storage folder
    // follows and so comes before both.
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

// Files are written to staging but must also fit the storage folder they move to, so names are
// checked against both. The reserved names keep an asset from posing as the manifest, whose
// presence marks a staged update as complete.
AssetStorage AssetsManager::staging() const { return AssetStorage(stagingPath_, storagePath_, reservedNames()); }

AssetInstaller AssetsManager::installer() const
{
    return AssetInstaller(storagePath_, stagingPath_, manifestName_, reservedNames());
}

void AssetsManager::clearLeftovers() const
{
    AssetInstaller install = installer();
    // With a staged manifest present, the backup may hold the only copy of old files and staging
    // the only copy of new ones, so nothing is removed.
    if (install.hasStagedUpdate()) {
        log("asset update: an unfinished install is kept for the next start");
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    install.clearLeftovers();
    if (files->isDirectoryExist(stagingPath_)) {
        if (files->removeDirectory(stagingPath_))
            log("asset update: removed the unfinished update");
        else
            log("asset update: cannot remove %s", stagingPath_.c_str());
    }
    std::error_code error;
    // Paths are collected first and removed after the walk, so that the folder does not change
    // under the iterator.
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

void AssetsManager::recoverStaged() const
{
    // Runs when a manager is made and again before each update. With no manifest staged there is
    // no install to finish, and only a backup or journal can be left to remove.
    AssetInstaller install = installer();
    Manifest staged;
    if (!install.hasStagedUpdate() || !readManifest(stagingPath_ + manifestName_, staged)) {
        install.clearLeftovers();
        return;
    }
    log("asset update: finishing the update to %s", staged.getVersion().c_str());
    install.install();
}

std::string AssetsManager::refusal(const Manifest& remote)
{
    const std::map<std::string, Manifest::Asset>& assets = remote.getAssets();
    // The count is checked first because the sum of sizes further down relies on it.
    if (assets.size() > MAX_ASSETS) return "too many assets: " + std::to_string(assets.size());
    std::string insecure = urlRefusal(remote);
    if (!insecure.empty()) return insecure;
    AssetStorage storage = staging();
    size_t unsafe = 0;
    // The loop does not stop at the first unsafe name: each one gets its own event before the
    // version is refused as a whole.
    for (const auto& [path, asset] : assets) {
        if (storage.isSafe(path)) continue;
        ++unsafe;
        raise(Code::ERROR_UPDATING, path, "unsafe path");
    }
    if (unsafe > 0) return std::to_string(unsafe) + " unsafe asset names";
    // No folder can hold one whole version where a file has to be.
    for (const auto& [path, asset] : assets)
        for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
            if (assets.count(path.substr(0, slash)) > 0) return "an asset inside another one: " + path;
    // At most MAX_ASSETS sizes, each capped just over the limit: the sum cannot overflow.
    uint64_t listed = 0;
    // Only assets that would be downloaded count, so a large version with few changes can pass.
    for (const std::string& path : changedAssets(remote))
        listed += std::min(assets.at(path).size, MAX_UPDATE_BYTES + 1);
    if (listed > MAX_UPDATE_BYTES) return "update too large: " + std::to_string(listed) + " bytes listed";
    // Asked last on purpose: roomRefusal() adds the sizes uncapped, which cannot overflow once the
    // capped sum is known to be within MAX_UPDATE_BYTES.
    return roomRefusal(remote, changedAssets(remote));
}

std::string AssetsManager::roomRefusal(const Manifest& remote, const std::vector<std::string>& paths) const
{
    uint64_t listed = 0;
    // Each path must be an asset of `remote`, since at() throws for an unknown one.
    for (const std::string& path : paths) listed += remote.getAssets().at(path).size;
    std::string message;
    return AssetStorage::hasRoomFor(storagePath_, listed, message) ? "" : message;
}

// --- the update ----------------------------------------------------------------------------------

void AssetsManager::update()
{
    if (!localManifest_.isLoaded()) {
        raise(Code::ERROR_NO_LOCAL_MANIFEST, "", "no usable local manifest");
        return;
    }
    // In these states a request is under way whose callback uses queue_, current_ and the remote
    // manifest; a second run would mix with it.
    if (state_ == State::DOWNLOADING_VERSION || state_ == State::DOWNLOADING_MANIFEST || state_ == State::UPDATING) {
        log("asset update: already running");
        return;
    }
    // An install a double failure left unfinished is finished before anything else.
    recoverStaged();
    // Files staged by an earlier failed update go too, so update() starts from nothing;
    // downloadFailedAssets() is the call that builds on them.
    clearLeftovers();
    startDeadline();
    remoteManifest_ = Manifest();
    remoteManifestText_.clear();
    failed_.clear();
    totalBytes_ = doneBytes_ = 0;
    totalFiles_ = doneFiles_ = 0;
    // The budget covers the whole update: a retry of failed assets goes on with what is left of
    // it.
    budget_ = MAX_UPDATE_BYTES;
    // The version file is only a cheap first check, so a manifest without its URL goes straight to
    // the full manifest.
    if (localManifest_.getVersionFileUrl().empty())
        fetchManifest();
    else
        fetchVersion();
}

void AssetsManager::downloadFailedAssets()
{
    // A retry needs the remote manifest that the failed run kept. After abandon() it is empty, and
    // only a new update() helps.
    if (state_ != State::FAIL_TO_UPDATE || !remoteManifest_.isLoaded()) {
        log("asset update: no failed assets to download again");
        return;
    }
    std::string noRoom = roomRefusal(remoteManifest_, failed_);
    if (!noRoom.empty()) {
        log("asset update: version %s refused: %s", remoteManifest_.getVersion().c_str(), noRoom.c_str());
        abandon();
        return fail(Code::UPDATE_FAILED, MANIFEST_ID, noRoom);
    }
    // A retry gets a full deadline of its own, as the old one may have been what made the assets
    // fail.
    startDeadline();
    startDownloads(failed_);
}

void AssetsManager::dropStaging()
{
    if (state_ == State::DOWNLOADING_VERSION || state_ == State::DOWNLOADING_MANIFEST || state_ == State::UPDATING) {
        log("asset update: the staging of a running update is kept");
        return;
    }
    // This also forgets the remote manifest, so downloadFailedAssets() has nothing to work on
    // afterwards.
    abandon();
}

// `small`: the version file or the manifest, with the short default timeout. `file`: where an
// asset's body goes.
void AssetsManager::fetch(const std::string& url, Handler handler, bool small, const std::string& file)
{
    HttpRequest* request = HttpRequest::create();
    if (!request) {
        log("asset update: out of memory for a request");
        return;
    }
    request->setUrl(url);
    // What is left of the update's deadline caps the timeout below: with 20 seconds left, a
    // request gets at most 20, however long its own limit.
    double left = std::chrono::duration<double>(deadline_ - Clock::now()).count();
    request->setStallLimit(timing.stallBytes, timing.stallSeconds);
    if (small) {
        request->setMaxBodySize(MAX_MANIFEST_BYTES);
        request->setTimeout(std::min(HttpRequest::DEFAULT_TIMEOUT, left));
    } else {
        // The budget shrinks with each stored asset, so a late download may get a lower cap than
        // MAX_DOWNLOAD_BYTES. A body over the cap comes back as too large, and onAssetFetched()
        // then refuses the version.
        request->setMaxBodySize(static_cast<size_t>(std::min<uint64_t>(MAX_DOWNLOAD_BYTES, budget_)));
        request->setTimeout(std::min(DOWNLOAD_TIMEOUT, left));
        request->setResponseFile(file);
    }
    // The flag is captured by value beside the raw pointer and tested first, because the response
    // may arrive after the manager is destroyed.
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
    // The version file is parsed as a manifest, but only its version is used.
    Manifest version;
    std::string why;
    if (!version.parse(bodyOf(response), &why)) return fail(Code::ERROR_PARSE_MANIFEST, VERSION_ID, why);
    raise(Code::UPDATE_PROGRESSION, VERSION_ID);
    // Versions are compared for equality only: any different one, even a lower number, counts as
    // an update.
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
    // Compared again because this is the first check when there is no version file, and the
    // manifest may differ from the version file when there is one.
    if (remote.getVersion() == localManifest_.getVersion()) return finish(State::UP_TO_DATE, Code::ALREADY_UP_TO_DATE);
    std::string refused = refusal(remote);
    if (!refused.empty()) {
        log("asset update: version %s refused: %s", remote.getVersion().c_str(), refused.c_str());
        // The remote manifest is not stored yet at this point, so a refused version cannot be
        // retried by downloadFailedAssets().
        return fail(Code::UPDATE_FAILED, MANIFEST_ID, refused);
    }
    remoteManifest_ = std::move(remote);
    // The text is kept as received, since commitUpdate() writes it out as the new stored manifest.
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
        // Content decides, by MD5: an asset that is new or has another MD5 is fetched. Assets that
        // only the local manifest has are not reported, so nothing here removes their files.
        if (known == local.end() || known->second.md5 != asset.md5) paths.push_back(path);
    }
    return paths;
}

// --- downloads -----------------------------------------------------------------------------------

void AssetsManager::startDeadline()
{
    deadline_ = Clock::now() +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timing.deadlineSeconds));
}

bool AssetsManager::deadlinePassed() const
{
    // True already when no more than MIN_TRANSFER_SECONDS remain, so that an asset's request is
    // not started with a timeout too short to be of use.
    return Clock::now() +
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(MIN_TRANSFER_SECONDS)) >=
           deadline_;
}

// By value: a retry passes failed_, which is cleared here.
void AssetsManager::startDownloads(std::vector<std::string> paths)
{
    state_ = State::UPDATING;
    if (!FileUtils::getInstance()->createDirectory(stagingPath_))
        log("asset update: cannot create %s", stagingPath_.c_str());
    queue_.assign(paths.begin(), paths.end());
    failed_.clear();
    // The counters cover this pass alone: when 2 of 10 assets are fetched again, progress starts
    // at 0 and one finished asset of the two makes 50 % by file.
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
    // One asset is under way at a time, and current_ is how onAssetFetched() knows which one the
    // response belongs to.
    current_ = queue_.front();
    queue_.pop_front();
    // Once the deadline is reached, the assets still queued fail here one after another without a
    // request, which puts them all into failed_ for a retry.
    if (deadlinePassed()) {
        assetFailed(current_, Code::ERROR_UPDATING, "the update's deadline passed");
        return downloadNext();
    }
    std::string message;
    std::string download = staging().prepareDownload(current_, message);
    if (download.empty()) {
        assetFailed(current_, Code::ERROR_UPDATING, message);
        return downloadNext();
    }
    // The new version may move its package; if it names none, the local manifest's address still
    // holds.
    std::string packageUrl =
        remoteManifest_.getPackageUrl().empty() ? localManifest_.getPackageUrl() : remoteManifest_.getPackageUrl();
    fetch(withTrailingSlash(packageUrl) + current_, &AssetsManager::onAssetFetched, false, download);
}

void AssetsManager::onAssetFetched(HttpResponse* response)
{
    // A copy, because downloadNext() gives current_ the next asset while this path may still be in
    // use.
    const std::string path = current_;
    std::string error = response->getErrorBuffer();
    if (response->isSucceed()) return storeAsset(path);
    // A full disk and a body over its limit end the whole update, so they are told apart before
    // the general case, which only marks this asset as failed and goes on.
    if (response->isDiskFull()) return dropForLackOfRoom(path, Code::ERROR_UPDATING, error);
    if (response->isBodyTooLarge()) return refuseAsset(path, Code::ERROR_UPDATING, error);
    assetFailed(path, Code::ERROR_UPDATING, "download failed: " + error);
    downloadNext();
}

void AssetsManager::storeAsset(const std::string& path)
{
    // The reference points into the remote manifest, which refuseAsset() empties, so it must not
    // be used after the outcome is handled.
    const Manifest::Asset& asset = remoteManifest_.getAssets().at(path);
    std::string message;
    AssetStorage::Outcome outcome = staging().store(path, asset.md5, asset.compressed, budget_, message);
    Code code = outcome == AssetStorage::Outcome::UNZIP_FAILED ? Code::ERROR_DECOMPRESS : Code::ERROR_UPDATING;
    // Stored and plainly failed assets both fall through to the next download. A refusal or a full
    // disk returns instead, as going on cannot complete this version.
    if (outcome == AssetStorage::Outcome::STORED)
        assetStored(path);
    else if (AssetStorage::isRefusal(outcome))
        return refuseAsset(path, code, message);
    else if (outcome == AssetStorage::Outcome::DISK_FULL)
        return dropForLackOfRoom(path, code, message);
    else
        assetFailed(path, code, message);
    downloadNext();
}

void AssetsManager::assetStored(const std::string& path)
{
    // Counted before the events are raised, because raise() takes the percentages at the moment of
    // the call.
    countDone(path);
    raise(Code::ASSET_UPDATED, path);
    raise(Code::UPDATE_PROGRESSION, path);
}

void AssetsManager::assetFailed(const std::string& path, Code code, const std::string& message)
{
    log("asset update: %s failed: %s", path.c_str(), message.c_str());
    failed_.push_back(path);
    // A failed asset counts as done too, so progress reaches the end of the pass; failed_ is what
    // stops the commit later.
    countDone(path);
    raise(code, path, message);
    raise(Code::UPDATE_PROGRESSION, path);
}

void AssetsManager::refuseAsset(const std::string& path, Code code, const std::string& message)
{
    log("asset update: version %s refused: %s: %s", remoteManifest_.getVersion().c_str(), path.c_str(),
        message.c_str());
    // The log, the count and the events need the remote manifest, so they come before abandon()
    // empties it. The path must not refer into that manifest or into failed_, as it is used again
    // in the last line.
    countDone(path);
    raise(code, path, message);
    raise(Code::UPDATE_PROGRESSION, path);
    abandon();
    fail(Code::UPDATE_FAILED, "", path + " refused: " + message);
}

void AssetsManager::dropForLackOfRoom(const std::string& path, Code code, const std::string& message)
{
    log("asset update: %s failed: the disk is full, the staged update is dropped", path.c_str());
    countDone(path);
    raise(code, path, message);
    raise(Code::UPDATE_PROGRESSION, path);
    queue_.clear();
    clearLeftovers();
    // clearLeftovers() has removed the assets already staged, so all changed assets are listed as
    // failed, not just this one, and the budget is whole again. The remote manifest stays, which
    // lets downloadFailedAssets() start over once there is room.
    failed_ = changedAssets(remoteManifest_);
    budget_ = MAX_UPDATE_BYTES;
    fail(Code::UPDATE_FAILED, "", "the disk is full");
}

void AssetsManager::abandon()
{
    queue_.clear();
    failed_.clear();
    remoteManifest_ = Manifest();
    remoteManifestText_.clear();
    // With no staged manifest this removes the staging folder, the backup, the journal and stray
    // temporary files; with one, clearLeftovers() keeps them all.
    clearLeftovers();
}

void AssetsManager::countDone(const std::string& path)
{
    ++doneFiles_;
    // The path must belong to the remote manifest, or at() throws. The size is the listed one, as
    // in totalBytes_, not the number of bytes received.
    doneBytes_ += remoteManifest_.getAssets().at(path).size;
}

void AssetsManager::finishDownloads()
{
    // One failed asset is enough to hold back the commit. Those that succeeded stay staged, so a
    // retry fetches only the failed ones.
    if (!failed_.empty()) return fail(Code::UPDATE_FAILED, "", std::to_string(failed_.size()) + " assets failed");
    commitUpdate();
}

void AssetsManager::commitUpdate()
{
    FileUtils* files = FileUtils::getInstance();
    AssetInstaller install = installer();
    // What an earlier install left must not be taken for this one's backup.
    install.clearLeftovers();
    // Checked again after the clean-up, because a stale journal would replace the list of staged
    // files and a stale backup could be restored over live ones. The manifest is written last,
    // since its presence makes the staged update count as complete.
    if (files->isDirectoryExist(install.backupPath()) || files->isFileExist(install.journalPath()) ||
        !files->createDirectory(stagingPath_) ||
        !files->writeStringToFile(remoteManifestText_, stagingPath_ + manifestName_))
        return fail(Code::UPDATE_FAILED, "", "cannot save the manifest");
    // From here on the staged update is complete: a cut install is finished at the next start.
    AssetInstaller::Result installed = install.install();
    // The staged manifest is still there for recoverStaged() to finish. Forgetting the remote
    // manifest blocks downloadFailedAssets() from working in that folder. After a roll-back it is
    // kept instead: failed_ is empty then, so a retry downloads nothing and comes straight back to
    // this commit.
    if (installed == AssetInstaller::Result::UNFINISHED) {
        remoteManifest_ = Manifest();
        remoteManifestText_.clear();
    }
    if (installed != AssetInstaller::Result::INSTALLED)
        return fail(Code::UPDATE_FAILED, "", "cannot install the update");
    localManifest_ = std::move(remoteManifest_);
    // A moved-from manifest has no defined content, so it is replaced by an empty one for the
    // isLoaded() test of a later retry.
    remoteManifest_ = Manifest();
    remoteManifestText_.clear();
    prependSearchPaths(localManifest_);
    finish(State::UP_TO_DATE, Code::UPDATE_FINISHED);
}

// --- events --------------------------------------------------------------------------------------

void AssetsManager::finish(State state, Code code, const std::string& assetId, const std::string& message)
{
    // Set before the event is posted, so a listener that starts a retry or a new update finds the
    // final state.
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
    // Taken now and not at dispatch: several events may be posted before the loop runs, and each
    // should carry the progress of its own moment.
    float overall = percent();
    float byFile = percentByFile();
    MainLoop::post([self, alive, code, assetId, message, overall, byFile]() {
        Director* director = Director::getInstanceIfExists();
        // By the time this runs the manager may be destroyed or the director gone; the event is
        // then dropped.
        if (!*alive || !director) return;
        // Listeners may release the manager; it lives until the dispatch is over.
        RefPtr<AssetsManager> guard(self);
        EventAssetsManager event(self, code, assetId, message, overall, byFile);
        director->getEventDispatcher()->dispatchEvent(&event);
    });
}

float AssetsManager::percent() const
{
    // 30 of 120 bytes give 25 %. A manifest that lists no sizes has a total of 0, so progress goes
    // by file count instead.
    if (totalBytes_ > 0) return 100.0f * static_cast<float>(doneBytes_) / static_cast<float>(totalBytes_);
    return percentByFile();
}

float AssetsManager::percentByFile() const
{
    // Before any downloads are set up the total is 0, and the result is 0 instead of a division by
    // zero.
    return totalFiles_ > 0 ? 100.0f * static_cast<float>(doneFiles_) / static_cast<float>(totalFiles_) : 0.0f;
}

} // namespace engine
