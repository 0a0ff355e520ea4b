#pragma once

#include <string>

// The thin layer between the game and the analytics service: collection is switched on once,
// screens and events are passed on unchanged. Only GameManager calls it, and only online.
class FirebaseAnalyticsManager {
public:
    // The one instance, created on first use; a failed allocation is retried at the next call.
    static FirebaseAnalyticsManager* getInstance();

    // The first call enables collection and sets the minimum session duration to 1000 ms;
    // later calls do nothing.
    void init();
    void setCurrentScreen(const std::string& screenName, const std::string& screenClass);
    // An event with one text parameter.
    void setLogEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);

private:
    FirebaseAnalyticsManager() = default;

    bool initialised_ = false;
};
