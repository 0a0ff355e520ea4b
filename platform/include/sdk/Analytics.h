#pragma once

#include <cstdint>
#include <string>

namespace sdk {

class App;

// The analytics service: every call is recorded in order with its arguments unchanged (empty
// stays empty); nothing is sent anywhere. Safe from any thread.
namespace analytics {

void initialize(const App& app);
void setAnalyticsCollectionEnabled(bool enabled);
// Milliseconds of activity before a session counts.
void setMinimumSessionDuration(int64_t milliseconds);
void setCurrentScreen(const std::string& screenName, const std::string& screenClass);
// An event with one text parameter.
void logEvent(const std::string& name, const std::string& parameterName, const std::string& value);

} // namespace analytics
} // namespace sdk
