#pragma once

#include "engine/RefPtr.h"

#include <string>

namespace engine {
class AssetsManager;
class EventAssetsManager;
class EventListenerAssetsManager;
} // namespace engine

// Runs the downloadable-asset update of the game: one asset-update manager at a time, with its
// event listener, both held from the start of an update until it ends or a new one starts.
// Invariant: the listener is registered only while the manager it hears is held. Raises
// EVENT_PROGRESS (user data: an engine Value holding the overall percent as a float) and
// EVENT_FINISHED (no data). Main thread only.
class ResourceManager {
public:
    static const std::string EVENT_PROGRESS;
    static const std::string EVENT_FINISHED;
    // Failed updates retried in a row before the retry count starts again.
    static constexpr int kMaxRetries = 4;

    // The one instance, created on first use and never destroyed.
    static ResourceManager* getInstance();
    virtual ~ResourceManager();

    // Starts updating the assets listed by the bundled manifest `manifestPath` into
    // "<writable path>WheelieMosaic/", dropping any update still held.
    void updateAssets(const std::string& manifestPath);
    // The manager of the update held now; nullptr when none.
    engine::AssetsManager* getAssetsManager() const { return manager_.get(); }

private:
    ResourceManager() = default;
    void onUpdateEvent(engine::EventAssetsManager* event);
    // Asks the manager to fetch the failed assets again, until kMaxRetries retries in a row;
    // after the last one it asks the manager to drop what it staged.
    void retryFailed(engine::AssetsManager* manager);
    // Removes the listener and drops the hold on the manager.
    void release();

    static ResourceManager* instance;

    // One retain while an update is held.
    engine::RefPtr<engine::AssetsManager> manager_;
    // Registered with the director's dispatcher while manager_ is held.
    engine::RefPtr<engine::EventListenerAssetsManager> listener_;
};
