/*
 * Asks the host class over the bridge whether it is connected.
 */
#include "app/Internet.h"

#include "app/GameConstants.h"

#include "sdk/AppBridge.h"

bool Internet::checkInternet() { return sdk::AppBridge::callStaticBool(HOST_BRIDGE_CLASS, "isConnected", "()Z"); }
