#pragma once

#include "sdk/testing/AdEvent.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sdk::testing {

// Test and host control of the ads stand-in. DESKTOP (the default) answers on its own in the
// engine's virtual time: initialisations and loads complete 0.5 s after the call, a show
// completes on the next frame with the ad covering the screen and hides 2 s later; each of these
// is delivered from a helper thread that the frame waits for. Calls that break the order
// (load before initialisation, show before load, twice) fail on the next frame in both modes.
// In MANUAL mode everything else waits for complete() and firePresentationChange().
class AdsScript {
public:
    enum class Mode { DESKTOP, MANUAL };
    // What desktop loads from now on do: succeed, fail with AD_ERROR_NO_FILL, or never complete.
    enum class LoadOutcome { FILL, FAIL, NONE };
    enum class Call { INITIALIZE, LOAD, SHOW };
    // Where an outcome is delivered; both return only after delivery.
    enum class Delivery { THIS_THREAD, HELPER_THREAD };

    // Message of the scripted failing loads.
    static constexpr const char* kNoFillMessage = "No ad to show.";

    // Applies to calls made afterwards.
    static void setMode(Mode mode);
    static Mode mode();
    static void setLoadOutcome(LoadOutcome outcome);
    static LoadOutcome loadOutcome();

    // Results of this kind not yet complete, on live ads.
    static size_t pendingCount(Call call);
    // Completes the oldest pending result of this kind (error 0 = success); false when none.
    static bool complete(Call call, int error = 0, const std::string& message = std::string(),
                         Delivery delivery = Delivery::THIS_THREAD);
    // Moves the newest live ad to `state` and tells its listener; false when there is no ad.
    static bool firePresentationChange(int state, Delivery delivery = Delivery::THIS_THREAD);

    static size_t liveAdCount();
    // Everything recorded since the last reset, oldest first.
    static std::vector<AdEvent> events();
    // Called with each event as it is recorded, on the thread that caused it (host trace). An
    // empty function removes it.
    static void setObserver(std::function<void(const AdEvent&)> observer);

    // DESKTOP, FILL, no pending results, no events, no observer. Live ads stay usable.
    static void reset();
};

} // namespace sdk::testing
