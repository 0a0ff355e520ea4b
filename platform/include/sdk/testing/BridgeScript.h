#pragma once

#include "sdk/testing/CallRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace sdk::testing {

// Test and host control of the app bridges: the connectivity switch, where album copies go, and
// the record of every bridge call. Calls are named after AppBridge's functions; a static call's
// arguments are class, method, signature, then its own arguments; routed static calls also
// record the entry point they reach. Outcomes: saveToAlbum "copied", "refused", "missing" or
// "failed"; boolean calls "true" or "false".
class BridgeScript {
public:
    static void setConnected(bool connected);
    // Folder that receives "album/<album>/<file>"; empty: the engine's writable folder.
    static void setAlbumRoot(const std::string& root);
    // Oldest first.
    static std::vector<CallRecord> calls();
    // Hears each call as it is recorded, on the calling thread (host trace); empty removes it.
    static void setObserver(std::function<void(const CallRecord&)> observer);
    // Connected, album root back to the writable folder, no record, no observer.
    static void reset();
};

} // namespace sdk::testing
