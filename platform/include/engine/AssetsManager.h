#pragma once

#include "engine/EventAssetsManager.h"
#include "engine/Manifest.h"
#include "engine/Ref.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetInstaller;
class AssetStorage;
class HttpResponse;

// Brings the downloadable assets up to the version of a remote manifest. It compares the
// remote version string with the local manifest's (the storage folder's copy when valid, else
// the bundled one), downloads new and changed assets one at a time, straight into files of a
// staging folder beside the storage folder, and only once all are staged installs them whole
// (AssetInstaller): the storage folder holds one whole version at every moment, and a failed
// install puts the previous one back. A remote manifest with an unsafe or reserved asset name,
// more than MAX_ASSETS assets, more than MAX_UPDATE_BYTES listed, more than the disk has room
// for, or (when the bundled manifest names an https URL) any URL that is not https, is refused
// before any download; so is a stored one naming such a URL (the bundled one is used instead).
// An asset refused for what it holds (a bad archive entry, an archive over a limit, more than
// fits) refuses the whole update at once, with nothing left to fetch again; a failed transfer
// (network, stall, cut, deadline) is fetched again by downloadFailedAssets(). A write that
// fails for lack of room drops the staging at once. Staging left by a killed process is
// finished at the next start when it was complete (its manifest staged), else removed when the
// next update starts, with any stray download or temporary file in the storage folder. Events
// go to its listeners through the main-loop queue; releasing the manager inside its own event
// is safe, and destroying it drops its undelivered events and ignores replies still in flight.
// Main thread only.
class AssetsManager : public Ref {
public:
    enum class State { UNCHECKED, DOWNLOADING_VERSION, DOWNLOADING_MANIFEST, UPDATING, UP_TO_DATE, FAIL_TO_UPDATE };

    // Asset ids of the events about the version file and the remote manifest.
    static const std::string VERSION_ID;
    static const std::string MANIFEST_ID;
    // Limits of every asset download; the version file and the manifest have the client's
    // default timeout and MAX_MANIFEST_BYTES. Both within the update's deadline.
    static constexpr size_t MAX_DOWNLOAD_BYTES = 64u << 20;
    static constexpr double DOWNLOAD_TIMEOUT = 120.0;
    static constexpr size_t MAX_MANIFEST_BYTES = 4u << 20;
    // No asset download starts with less than this left of the update's deadline, in seconds: it
    // could not finish, and a timeout of a few milliseconds would race the transfer itself.
    static constexpr double MIN_TRANSFER_SECONDS = 0.5;

    // How long an update's transfers may take. Process-wide; read when an update or a retry
    // starts.
    struct Timing {
        // A transfer that moves fewer than `stallBytes` within `stallSeconds` fails as stalled.
        size_t stallBytes = 1024;
        double stallSeconds = 20;
        // Seconds one update, or one retry of its failed assets, may take in all.
        double deadlineSeconds = 180;
    };
    static const Timing& getTiming();
    static void setTiming(const Timing& timing);
    // Limits of one update: assets a remote manifest may list, and bytes its downloads may
    // store (listed sizes and what actually arrives, archives counted unpacked).
    static constexpr size_t MAX_ASSETS = 10000;
    static constexpr uint64_t MAX_UPDATE_BYTES = 256ull << 20;
    // Conventional name of the version file, reserved like the manifest's.
    static const std::string VERSION_FILE_NAME;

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
    // Absolute, end in "/".
    const std::string& getStoragePath() const { return storagePath_; }
    const std::string& getStagingPath() const { return stagingPath_; }
    State getState() const { return state_; }
    // Unique for the process, never reused (listeners tell managers apart by it).
    unsigned long getSerial() const { return serial_; }

    // Checks for a new version and downloads it. Without a local manifest it only raises
    // ERROR_NO_LOCAL_MANIFEST; while an update runs it does nothing.
    void update();
    // After UPDATE_FAILED: downloads again only the assets that failed, then finishes.
    void downloadFailedAssets();
    // After UPDATE_FAILED, when no retry follows: removes the staged files, so that a failed
    // update keeps no room on the disk; the next update starts afresh. An install left
    // unfinished stays for the next start.
    void dropStaging();

private:
    using Code = EventAssetsManager::EventCode;
    using Handler = void (AssetsManager::*)(HttpResponse*);
    using Clock = std::chrono::steady_clock;

    bool init(const std::string& manifestPath, const std::string& storagePath);
    void loadLocalManifest(const std::string& manifestPath);
    // The bundled manifest's full path: found through the search paths, the storage folder's
    // excepted; empty when there is none.
    std::string bundledManifestPath(const std::string& manifestPath) const;
    // Why `manifest` may not be used for its URLs: the first one that is not https when https
    // is required; empty when it may.
    std::string urlRefusal(const Manifest& manifest) const;
    // Storage folder, then the manifest's search paths below it, in front of the search paths.
    void prependSearchPaths(const Manifest& manifest) const;

    // The staging folder as download storage, checked against the storage folder too.
    AssetStorage staging() const;
    AssetInstaller installer() const;
    std::vector<std::string> reservedNames() const;
    // Removes the staging folder, what an install left and stray download and temporary files
    // of the storage folder; an unfinished install is kept.
    void clearLeftovers() const;
    // Finishes a staged update that a killed process left complete.
    void recoverStaged() const;
    // Why `remote` may not be installed, raising ERROR_UPDATING for each unsafe asset; empty
    // when it may.
    std::string refusal(const Manifest& remote);
    // Why the disk cannot take the listed sizes of `remote`'s `paths`; empty when it can.
    std::string roomRefusal(const Manifest& remote, const std::vector<std::string>& paths) const;

    void fetch(const std::string& url, Handler handler, bool small, const std::string& file = "");
    void fetchVersion();
    void onVersionFetched(HttpResponse* response);
    void fetchManifest();
    void onManifestFetched(HttpResponse* response);
    // Paths of `remote`'s assets that are new or whose md5 changed.
    std::vector<std::string> changedAssets(const Manifest& remote) const;

    void startDeadline();
    // True once less than MIN_TRANSFER_SECONDS is left of the deadline.
    bool deadlinePassed() const;
    void startDownloads(std::vector<std::string> paths);
    void downloadNext();
    void onAssetFetched(HttpResponse* response);
    void storeAsset(const std::string& path);
    void assetStored(const std::string& path);
    void assetFailed(const std::string& path, Code code, const std::string& message);
    // Ends the update for good: `path` was refused for what it holds.
    void refuseAsset(const std::string& path, Code code, const std::string& message);
    // Ends the pass: the disk is full, so the staging goes and every asset is to fetch again.
    void dropForLackOfRoom(const std::string& path, Code code, const std::string& message);
    // Forgets the remote manifest and the staging: nothing is left to fetch again.
    void abandon();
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
    // Absolute, end in "/": where the live files are, and where an update is staged.
    std::string storagePath_;
    std::string stagingPath_;
    // File name of the downloaded manifest inside the storage folder: the bundled one's name.
    std::string manifestName_;
    // Whether every later manifest must name https URLs only: the bundled one names one.
    bool httpsOnly_ = false;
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
    // Bytes the current update may still store.
    uint64_t budget_ = 0;
    // When the current update or retry must be over.
    Clock::time_point deadline_;

    // Shared with queued events and in-flight reply handlers; false once the manager is gone.
    std::shared_ptr<bool> alive_;
};

} // namespace engine
