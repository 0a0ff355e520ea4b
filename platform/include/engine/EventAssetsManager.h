#pragma once

#include "engine/Event.h"

#include <string>

namespace engine {

class AssetsManager;

// One step of an asset update, raised on the main loop to the listeners of its manager.
// The manager pointer is valid for the length of the dispatch.
class EventAssetsManager : public Event {
public:
    enum class EventCode {
        ERROR_NO_LOCAL_MANIFEST = 0,
        // The version file or the remote manifest could not be fetched.
        ERROR_DOWNLOAD_MANIFEST = 1,
        ERROR_PARSE_MANIFEST = 2,
        NEW_VERSION_FOUND = 3,
        ALREADY_UP_TO_DATE = 4,
        UPDATE_PROGRESSION = 5,
        ASSET_UPDATED = 6,
        ERROR_UPDATING = 7,
        UPDATE_FINISHED = 8,
        UPDATE_FAILED = 9,
        ERROR_DECOMPRESS = 10,
    };

    EventAssetsManager(AssetsManager* manager, EventCode code, const std::string& assetId, const std::string& message,
                       float percent, float percentByFile);

    EventCode getEventCode() const { return code_; }
    AssetsManager* getAssetsManager() const { return manager_; }
    // The asset concerned: a relative path, AssetsManager::VERSION_ID or MANIFEST_ID; empty
    // for events about the whole update.
    const std::string& getAssetId() const { return assetId_; }
    // Why something failed; empty otherwise.
    const std::string& getMessage() const { return message_; }
    // Overall progress of the downloads, 0..100, weighted by the listed asset sizes (by file
    // count when the sizes are not listed).
    float getPercent() const { return percent_; }
    // Share of the assets to download that are done (stored or failed), 0..100.
    float getPercentByFile() const { return percentByFile_; }

private:
    // Not owned.
    AssetsManager* manager_;
    EventCode code_;
    std::string assetId_;
    std::string message_;
    float percent_;
    float percentByFile_;
};

} // namespace engine
