#pragma once

#include <string>
#include <vector>

namespace sdk {

namespace testing {
class BridgeScript;
}

// The app's host side (album, connectivity, share sheet, links, app events, screen) as the game
// reaches it: static host calls by class, method and signature, and direct entry points. Every
// call is recorded in full and answers at once; nothing is sent to a real host. Known static
// methods are routed to their entry points: "saveToAlbum" "(Ljava/lang/String;Ljava/lang/String;)V"
// and "isConnected" "()Z". Safe from any thread.
class AppBridge {
public:
    // Calls a static host method that returns nothing, with text arguments.
    static void callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                               const std::vector<std::string>& args = {});
    // As callStaticVoid for a method returning a boolean; false for an unknown method.
    static bool callStaticBool(const std::string& className, const std::string& method, const std::string& signature,
                               const std::vector<std::string>& args = {});

    // Copies `fileName` (a bare name) from the engine's writable folder into
    // <album root>album/<albumName>/<fileName>; false when the file is missing, a name is empty
    // or holds a path separator or "..", or the copy cannot be written (each logged).
    static bool saveToAlbum(const std::string& fileName, const std::string& albumName);
    // The connectivity switch (default on).
    static bool isConnected();
    static void shareSheet(const std::string& title, const std::string& link, const std::string& picture);
    // Always true: the link counts as opened.
    static bool openUrl(const std::string& url);
    static void logAppEvent(const std::string& name);
    static void setUpPlatform();
    // Seconds between analytics dispatches.
    static void setDispatchInterval(int seconds);
    static void setKeepScreenOn(bool on);

private:
    friend class testing::BridgeScript;

    static void setConnected(bool connected);
    // Folder (ending in "/") that holds "album/"; empty means the engine's writable folder.
    static void setAlbumRoot(const std::string& root);
    static std::string albumRoot();
    static void resetSwitches();
};

} // namespace sdk
