#pragma once

namespace sdk::ads {

// Error codes an ad call completes with (Future::error()); NONE = success.
enum AdError : int {
    AD_ERROR_NONE = 0,
    // Load before a successful initialisation.
    AD_ERROR_UNINITIALIZED = 1,
    // A second initialisation of the same ad.
    AD_ERROR_ALREADY_INITIALIZED = 2,
    // No ad to fill the request (the scripted failing loads).
    AD_ERROR_NO_FILL = 3,
    // Show before a successful load.
    AD_ERROR_NOT_LOADED = 4,
    // A second show of the same ad.
    AD_ERROR_ALREADY_SHOWN = 5,
};

} // namespace sdk::ads
