/*
 * Keeps one guard flag between the game and the analytics SDK: init configures the service once,
 * while screens and events go straight through.
 */
#include "ads/FirebaseAnalyticsManager.h"

#include "sdk/Analytics.h"

#include <new>

namespace {

// Milliseconds of activity before a session counts.
constexpr int64_t kMinimumSessionMs = 1000;

} // namespace

FirebaseAnalyticsManager* FirebaseAnalyticsManager::getInstance()
{
    static FirebaseAnalyticsManager* instance = nullptr;
    // A failed allocation gives null here instead of an exception, so the caller can receive a
    // null pointer.
    if (!instance) instance = new (std::nothrow) FirebaseAnalyticsManager();
    return instance;
}

void FirebaseAnalyticsManager::init()
{
    if (initialised_) return;
    initialised_ = true;
    sdk::analytics::setAnalyticsCollectionEnabled(true);
    sdk::analytics::setMinimumSessionDuration(kMinimumSessionMs);
}

// initialised_ is not checked here or in setLogEvent, so calling init first is the caller's job.
void FirebaseAnalyticsManager::setCurrentScreen(const std::string& screenName, const std::string& screenClass)
{
    sdk::analytics::setCurrentScreen(screenName, screenClass);
}

void FirebaseAnalyticsManager::setLogEvent(const std::string& eventName, const std::string& parameterName,
                                           const std::string& parameterValue)
{
    sdk::analytics::logEvent(eventName, parameterName, parameterValue);
}
