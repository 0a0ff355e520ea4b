#include "app/ResourceManager.h"

#include "engine/AssetsManager.h"
#include "engine/Director.h"
#include "engine/EventAssetsManager.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerAssetsManager.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"

#include <new>

using engine::AssetsManager;
using engine::EventAssetsManager;
using Code = EventAssetsManager::EventCode;

const std::string ResourceManager::EVENT_PROGRESS = "__cc_Resource_Event_Progress";
const std::string ResourceManager::EVENT_FINISHED = "__cc_Resource_Event_Finished";

ResourceManager* ResourceManager::instance = nullptr;

namespace {

// Folder under the writable path that receives the downloads.
constexpr const char* kStorageFolder = "WheelieMosaic/";
// Priority of the update listener among the dispatcher's fixed priorities.
constexpr int kListenerPriority = 1;

// Failed updates retried in a row so far; back to 0 when a failure is not retried.
int retryCount = 0;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

} // namespace

ResourceManager* ResourceManager::getInstance()
{
    if (!instance) instance = new (std::nothrow) ResourceManager();
    return instance;
}

ResourceManager::~ResourceManager() { release(); }

void ResourceManager::updateAssets(const std::string& manifestPath)
{
    std::string storage = engine::FileUtils::getInstance()->getWritablePath() + kStorageFolder;
    engine::log("storage path = %s manifestPath=%s", storage.c_str(), manifestPath.c_str());
    release();
    manager_ = AssetsManager::create(manifestPath, storage);
    if (!manager_ || !manager_->isLocalManifestLoaded()) {
        engine::log("Fail to update assets, step skipped.");
        return;
    }
    listener_ = engine::EventListenerAssetsManager::create(manager_.get(),
                                                           [this](EventAssetsManager* event) { onUpdateEvent(event); });
    if (!listener_) {
        engine::log("asset update: no listener, update skipped");
        return;
    }
    dispatcher()->addEventListenerWithFixedPriority(listener_.get(), kListenerPriority);
    manager_->update();
}

void ResourceManager::onUpdateEvent(EventAssetsManager* event)
{
    Code code = event->getEventCode();
    engine::log("event->getEventCode():%d", static_cast<int>(code));
    switch (code) {
    case Code::ALREADY_UP_TO_DATE:
    case Code::UPDATE_FINISHED:
        // Releasing the manager inside its own event is safe; the listener goes with it. It
        // goes before the news, so that an update started on hearing it is kept.
        release();
        dispatcher()->dispatchCustomEvent(EVENT_FINISHED);
        break;
    case Code::UPDATE_PROGRESSION: {
        const std::string& asset = event->getAssetId();
        if (asset == AssetsManager::VERSION_ID || asset == AssetsManager::MANIFEST_ID) break;
        engine::log("%.2f Percent", event->getPercent());
        engine::Value percent(event->getPercent());
        dispatcher()->dispatchCustomEvent(EVENT_PROGRESS, &percent);
        break;
    }
    case Code::UPDATE_FAILED: retryFailed(event->getAssetsManager()); break;
    default: break;
    }
}

void ResourceManager::retryFailed(AssetsManager* manager)
{
    if (retryCount >= kMaxRetries) {
        retryCount = 0;
        // No retry follows: what this update staged would only keep room on the disk.
        manager->dropStaging();
        return;
    }
    ++retryCount;
    manager->downloadFailedAssets();
}

void ResourceManager::release()
{
    if (listener_) {
        if (engine::Director* director = engine::Director::getInstanceIfExists())
            director->getEventDispatcher()->removeEventListener(listener_.get());
        listener_.reset();
    }
    manager_.reset();
}
