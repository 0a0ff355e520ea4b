/*
 * Turns each analytics call into one entry of the shared analytics CallLog, with its arguments
 * converted to text and an empty result. The log's observer, if one is set, hears the call before
 * the function returns.
 */
#include "sdk/Analytics.h"

#include "CallLog.h"

namespace sdk::analytics {

void initialize(const App&) { CallLog::analytics().add({"initialize", {}, ""}); }

void setAnalyticsCollectionEnabled(bool enabled)
{
    CallLog::analytics().add({"setAnalyticsCollectionEnabled", {enabled ? "true" : "false"}, ""});
}

void setMinimumSessionDuration(int64_t milliseconds)
{
    CallLog::analytics().add({"setMinimumSessionDuration", {std::to_string(milliseconds)}, ""});
}

void setCurrentScreen(const std::string& screenName, const std::string& screenClass)
{
    CallLog::analytics().add({"setCurrentScreen", {screenName, screenClass}, ""});
}

void logEvent(const std::string& name, const std::string& parameterName, const std::string& value)
{
    CallLog::analytics().add({"logEvent", {name, parameterName, value}, ""});
}

} // namespace sdk::analytics
