#pragma once

// Bridge to the host's connectivity check.
class Internet {
public:
    // True when the host reports the device online (its static "isConnected" "()Z").
    static bool checkInternet();
};
