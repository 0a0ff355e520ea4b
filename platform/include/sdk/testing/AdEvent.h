#pragma once

#include "sdk/AdRequest.h"

#include <string>

namespace sdk {
class App;
}

namespace sdk::testing {

// One thing that happened in the ads stand-in: a call of the game or an outcome it was given.
// Only the fields of its kind are set.
struct AdEvent {
    enum class Kind {
        APP_INITIALIZE,      // ads::initialize: app
        INITIALIZE,          // InterstitialAd::initialize: parent, adUnitId
        REQUEST,             // InterstitialAd::loadAd: request
        SHOW,                // InterstitialAd::show
        INITIALIZE_COMPLETE, // error, message
        LOAD_COMPLETE,       // error, message
        SHOW_COMPLETE,       // error, message
        COVERED,             // state (not 0)
        HIDDEN,              // state 0
    };

    Kind kind = Kind::APP_INITIALIZE;
    // Serial number of the ad; 0 for APP_INITIALIZE.
    int ad = 0;
    const App* app = nullptr;
    const void* parent = nullptr;
    std::string adUnitId;
    ads::AdRequest request;
    int error = 0;
    std::string message;
    int state = 0;

    // Lower-case name for traces: "app-initialize", "initialize", "request", "show",
    // "initialized", "loaded", "shown", "covered", "hidden".
    static const char* name(Kind kind);
};

} // namespace sdk::testing
