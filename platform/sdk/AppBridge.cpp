/*
 * Acts as the host side of the bridge: calls are written to CallLog::bridge(), and apart from the
 * album copy and the connectivity answer they have no further effect. The generic callStaticVoid()
 * and callStaticBool() each recognise one host method and log the rest as unknown, so a recognised
 * call leaves two records, the generic one first. The settings behind the answers, the connected
 * switch and the album root, are process-wide and changing them is not recorded.
 */
#include "sdk/AppBridge.h"

#include "CallLog.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <atomic>
#include <mutex>

namespace sdk {

namespace {

// Name and JNI descriptor must both match exactly: this one takes two strings and returns nothing,
// "()Z" takes nothing and returns a boolean.
constexpr const char* kSaveToAlbum = "saveToAlbum";
constexpr const char* kSaveToAlbumSignature = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kIsConnected = "isConnected";
constexpr const char* kIsConnectedSignature = "()Z";

// A lone flag can be atomic; the root below is a string, which needs the mutex against a read
// during assignment.
std::atomic<bool> connectedSwitch{true};
std::mutex albumRootMutex;
// Empty: the engine's writable folder.
std::string albumRootFolder;

const char* text(bool value) { return value ? "true" : "false"; }

void record(const std::string& call, std::vector<std::string> args, const std::string& result = "")
{
    CallLog::bridge().add({call, std::move(args), result});
}

std::vector<std::string> staticCallArgs(const std::string& className, const std::string& method,
                                        const std::string& signature, const std::vector<std::string>& args)
{
    std::vector<std::string> all{className, method, signature};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// A bare, non-empty name that cannot leave its folder.
bool isSafeName(const std::string& name)
{
    // The ".." test looks anywhere in the name, so "a..b" is refused as well.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// Copies the file; returns the outcome recorded for it.
std::string copyToAlbum(const std::string& fileName, const std::string& albumName, const std::string& root)
{
    if (!isSafeName(fileName) || !isSafeName(albumName)) {
        engine::log("album copy refused: unsafe name \"%s\" in album \"%s\"", fileName.c_str(), albumName.c_str());
        return "refused";
    }
    // Both names have passed the check by now, before either becomes part of a path.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string source = files->getWritablePath() + fileName;
    if (!files->isFileExist(source)) {
        engine::log("album copy failed: missing file %s", source.c_str());
        return "missing";
    }
    // `root` must end in '/': "out/" with album "Trip" and file "a.png" gives
    // "out/album/Trip/a.png".
    std::string folder = root + "album/" + albumName + "/";
    // When the folder cannot be made, the write is not attempted.
    if (!files->createDirectory(folder) || !files->writeDataToFile(files->getDataFromFile(source), folder + fileName)) {
        engine::log("album copy failed: cannot write %s%s", folder.c_str(), fileName.c_str());
        return "failed";
    }
    return "copied";
}

} // namespace

void AppBridge::callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                               const std::vector<std::string>& args)
{
    // Recorded before the method is looked at, so unknown calls appear too and this entry precedes
    // the one from saveToAlbum().
    record("callStaticVoid", staticCallArgs(className, method, signature, args));
    if (method == kSaveToAlbum && signature == kSaveToAlbumSignature && args.size() == 2) {
        // The result has no way back through a void call; the outcome stays visible in the record
        // only.
        saveToAlbum(args[0], args[1]);
        return;
    }
    engine::log("unknown host method: %s.%s%s", className.c_str(), method.c_str(), signature.c_str());
}

bool AppBridge::callStaticBool(const std::string& className, const std::string& method, const std::string& signature,
                               const std::vector<std::string>& args)
{
    bool known = method == kIsConnected && signature == kIsConnectedSignature && args.empty();
    // The switch is read once, so both records and the returned value agree even if another thread
    // flips it meanwhile.
    bool result = known && connectedSwitch.load();
    record("callStaticBool", staticCallArgs(className, method, signature, args), text(result));
    if (!known) {
        engine::log("unknown host method: %s.%s%s", className.c_str(), method.c_str(), signature.c_str());
        return false;
    }
    record("isConnected", {}, text(result));
    return result;
}

bool AppBridge::saveToAlbum(const std::string& fileName, const std::string& albumName)
{
    // albumRoot() returns a copy, so no lock is held during the file work.
    std::string outcome = copyToAlbum(fileName, albumName, albumRoot());
    record("saveToAlbum", {fileName, albumName}, outcome);
    return outcome == "copied";
}

bool AppBridge::isConnected()
{
    bool connected = connectedSwitch.load();
    record("isConnected", {}, text(connected));
    return connected;
}

void AppBridge::shareSheet(const std::string& title, const std::string& link, const std::string& picture)
{
    record("shareSheet", {title, link, picture});
}

bool AppBridge::openUrl(const std::string& url)
{
    record("openUrl", {url}, "true");
    return true;
}

void AppBridge::logAppEvent(const std::string& name) { record("logAppEvent", {name}); }

void AppBridge::setUpPlatform() { record("setUpPlatform", {}); }

void AppBridge::setDispatchInterval(int seconds) { record("setDispatchInterval", {std::to_string(seconds)}); }

void AppBridge::setKeepScreenOn(bool on) { record("setKeepScreenOn", {text(on)}); }

void AppBridge::setConnected(bool connected) { connectedSwitch.store(connected); }

void AppBridge::setAlbumRoot(const std::string& root)
{
    std::lock_guard<std::mutex> lock(albumRootMutex);
    albumRootFolder = root;
    // Adds the slash that copyToAlbum() relies on; an empty root stays empty, as that selects the
    // writable folder.
    if (!albumRootFolder.empty() && albumRootFolder.back() != '/') albumRootFolder += '/';
}

std::string AppBridge::albumRoot()
{
    {
        // The inner block releases the lock before the engine is called.
        std::lock_guard<std::mutex> lock(albumRootMutex);
        if (!albumRootFolder.empty()) return albumRootFolder;
    }
    return engine::FileUtils::getInstance()->getWritablePath();
}

void AppBridge::resetSwitches()
{
    setConnected(true);
    setAlbumRoot("");
}

} // namespace sdk
