/*
 * Passes each ad operation to AdsService and keeps the latest Future of each kind in the ad.
 * Construction registers the ad and destruction unregisters it, so registration follows the
 * object's lifetime.
 */
#include "sdk/InterstitialAd.h"

#include "AdsService.h"

#include <atomic>

namespace sdk::ads {

namespace {

int nextAdId()
{
    static std::atomic<int> counter{0};
    // The first id is 1, and the atomic increment keeps ids distinct across threads.
    return ++counter;
}

} // namespace

InterstitialAd::InterstitialAd() : id_(nextAdId()) { AdsService::instance().registerAd(*this); }

InterstitialAd::~InterstitialAd() { AdsService::instance().unregisterAd(*this); }

Future<void> InterstitialAd::initialize(AdParent parent, const std::string& adUnitId)
{
    initializeResult_ = AdsService::instance().initialize(*this, parent, adUnitId);
    return initializeResult_;
}

Future<void> InterstitialAd::loadAd(const AdRequest& request)
{
    loadResult_ = AdsService::instance().load(*this, request);
    return loadResult_;
}

Future<void> InterstitialAd::show()
{
    showResult_ = AdsService::instance().show(*this);
    return showResult_;
}

} // namespace sdk::ads
