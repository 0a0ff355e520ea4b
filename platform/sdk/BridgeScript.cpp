/*
 * Lets tests steer the bridge: the switches are passed to AppBridge, while records and observer
 * belong to the bridge CallLog. A full reset has to cover both, as neither clears the other.
 */
#include "sdk/testing/BridgeScript.h"

#include "CallLog.h"

#include "sdk/AppBridge.h"

namespace sdk::testing {

void BridgeScript::setConnected(bool connected) { AppBridge::setConnected(connected); }

void BridgeScript::setAlbumRoot(const std::string& root) { AppBridge::setAlbumRoot(root); }

std::vector<CallRecord> BridgeScript::calls() { return CallLog::bridge().records(); }

void BridgeScript::setObserver(std::function<void(const CallRecord&)> observer)
{
    CallLog::bridge().setObserver(std::move(observer));
}

void BridgeScript::reset()
{
    AppBridge::resetSwitches();
    CallLog::bridge().reset();
}

} // namespace sdk::testing
