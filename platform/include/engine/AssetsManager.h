#pragma once

#include "engine/EventAssetsManager.h"
#include "engine/Manifest.h"
#include "engine/Ref.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpResponse;

// Brings the downloadable assets up to the version of a remote manifest. It compares the
// remote version string with the local manifest's (the storage folder's copy when valid, else
// the bundled one), downloads new and changed assets one at a time into the storage folder,
// and once all are stored saves the remote manifest there and puts the folder in front of the
// search paths. Events go to its listeners through the main-loop queue; releasing the manager
// inside its own event is safe, and destroying it drops its undelivered events and ignores
// replies still in flight. Main thread only.
class AssetsManager : public Ref {
public:
    enum class State { UNCHECKED, DOWNLOADING_VERSION, DOWNLOADING_MANIFEST, UPDATING, UP_TO_DATE, FAIL_TO_UPDATE };

    // Asset ids of the events about the version file and the remote manifest.
    static const std::string VERSION_ID;
    static const std::string MANIFEST_ID;
    // Limits of every download.
    static constexpr size_t MAX_DOWNLOAD_BYTES = 64u << 20;
    static constexpr double DOWNLOAD_TIMEOUT = 120.0;

    // `manifestPath` names the bundled manifest (through the search paths); `storagePath` is
    // the folder for downloads (a relative one lies under the writable path), created when
    // missing. When it already holds a valid downloaded manifest, it goes in front of the
    // search paths at once. Autoreleased; nullptr only when allocation fails.
    static AssetsManager* create(const std::string& manifestPath, const std::string& storagePath);

    AssetsManager();
    ~AssetsManager() override;

    // Never nullptr; not loaded when neither manifest was usable.
    const Manifest* getLocalManifest() const { return &localManifest_; }
    bool isLocalManifestLoaded() const { return localManifest_.isLoaded(); }
    // Absolute, ends in "/".
    const std::string& getStoragePath() const { return storagePath_; }
    State getState() const { return state_; }
    // Unique for the process, never reused (listeners tell managers apart by it).
    unsigned long getSerial() const { return serial_; }

    // Checks for a new version and downloads it. Without a local manifest it only raises
    // ERROR_NO_LOCAL_MANIFEST; while an update runs it does nothing.
    void update();
    // After UPDATE_FAILED: downloads again only the assets that failed, then finishes.
    void downloadFailedAssets();

private:
    using Code = EventAssetsManager::EventCode;
    using Handler = void (AssetsManager::*)(HttpResponse*);

    bool init(const std::string& manifestPath, const std::string& storagePath);
    void loadLocalManifest(const std::string& manifestPath);
    // Storage folder, then the manifest's search paths below it, in front of the search paths.
    void prependSearchPaths(const Manifest& manifest) const;

    void fetch(const std::string& url, Handler handler);
    void fetchVersion();
    void onVersionFetched(HttpResponse* response);
    void fetchManifest();
    void onManifestFetched(HttpResponse* response);
    // Paths of the remote manifest's assets that are new or whose md5 changed.
    std::vector<std::string> changedAssets() const;

    void startDownloads(std::vector<std::string> paths);
    void downloadNext();
    void onAssetFetched(HttpResponse* response);
    void assetStored(const std::string& path);
    void assetFailed(const std::string& path, Code code, const std::string& message);
    void countDone(const std::string& path);
    void finishDownloads();
    void commitUpdate();

    // Ends the update with `state` and one event.
    void finish(State state, Code code, const std::string& assetId = "", const std::string& message = "");
    // finish() with FAIL_TO_UPDATE.
    void fail(Code code, const std::string& assetId, const std::string& message);
    // Queues an event for the next frame, with the progress as it is now.
    void raise(Code code, const std::string& assetId = "", const std::string& message = "");
    float percent() const;
    float percentByFile() const;

    unsigned long serial_;
    // Absolute, ends in "/".
    std::string storagePath_;
    // File name of the downloaded manifest inside the storage folder: the bundled one's name.
    std::string manifestName_;
    Manifest localManifest_;
    // The remote manifest being installed and its text as downloaded; not loaded when no
    // update is in progress or retryable.
    Manifest remoteManifest_;
    std::string remoteManifestText_;
    State state_ = State::UNCHECKED;

    // Assets of the current pass not yet requested, in order.
    std::deque<std::string> queue_;
    // The asset whose download is in flight.
    std::string current_;
    // Assets of the current pass that failed, in order.
    std::vector<std::string> failed_;
    // Progress of the current pass: listed bytes and files, in total and done.
    uint64_t totalBytes_ = 0;
    uint64_t doneBytes_ = 0;
    size_t totalFiles_ = 0;
    size_t doneFiles_ = 0;

    // Shared with queued events and in-flight reply handlers; false once the manager is gone.
    std::shared_ptr<bool> alive_;
};

} // namespace engine
