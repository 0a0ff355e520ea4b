/*
 * Runs the game on the desktop: sets up the engine from the options, launches the app delegate,
 * then drives frames, input and captures through the engine's shared director. boot() has to come
 * first, because it configures the engine and creates the app that the background and foreground
 * calls use. Injected input runs no frame by itself; time moves on through step() and wait(). With
 * a script, each step also waits for network requests to settle.
 */
#include "HostSession.h"

#include "SettlingTransport.h"
#include "TreeWriter.h"

#include "app/AppDelegate.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/FrameRenderer.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "sdk/testing/BridgeScript.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int kBackKey = 6;

std::string withSlash(std::string path)
{
    // An empty path stays empty; adding a slash would turn it into the root folder.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string executableDir()
{
    // On Linux this link leads to the running binary, so the result does not depend on the current
    // folder unless reading it fails.
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

std::string defaultAssetDir()
{
    std::string beside = executableDir() + "/assets";
    if (std::filesystem::is_directory(beside)) return beside;
    // This fallback is not checked here; boot() reports it if the folder does not exist.
    return executableDir() + "/../assets";
}

std::string defaultDataDir()
{
    // A variable that is set but empty counts as unset. Without either variable the folder is
    // relative to the current one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wheelie";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wheelie";
    return "wheelie-data";
}

// Two-letter code of the environment's language ("de_DE.UTF-8" gives "de"); "en" without one.
std::string environmentLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An unusable value passes the choice on to the next name: LC_ALL=C with LANG=de_DE.UTF-8
        // gives "de".
        const char* value = std::getenv(name);
        if (!value || std::string(value).size() < 2 || std::string(value) == "C" || std::string(value) == "POSIX")
            continue;
        return std::string(value).substr(0, 2);
    }
    return "en";
}

} // namespace

HostSession::HostSession(const HostOptions& options) : options_(options) {}

// The app goes before the director and the HTTP client, so both singletons still exist while it is
// destroyed.
HostSession::~HostSession()
{
    trace_.close();
    app_.reset();
    engine::Director::destroyInstance();
    engine::HttpClient::destroyInstance();
}

void HostSession::configureEngine()
{
    // The defaults are stored in options_, because boot() later checks and reports the asset
    // folder from there.
    if (options_.assetDir.empty()) options_.assetDir = defaultAssetDir();
    if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
    if (options_.language.empty()) options_.language = environmentLanguage();
    std::error_code ignored;
    std::filesystem::create_directories(options_.dataDir, ignored);

    engine::Device::setFrameSize(
        engine::Size(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight)));
    engine::Device::setLanguageCode(options_.language);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(withSlash(options_.dataDir));
    files->setSearchPaths({withSlash(options_.assetDir)});
    sdk::testing::BridgeScript::setAlbumRoot(withSlash(options_.dataDir));
    if (!options_.script.empty()) {
        auto transport = std::make_unique<SettlingTransport>(engine::HttpTransport::createDefault());
        // The plain pointer is taken before the move, which leaves the local one empty; step()
        // needs it to wait on the transport.
        transport_ = transport.get();
        engine::HttpClient::getInstance()->setTransport(std::move(transport));
    }
    // Clock and random sources are fixed together, before boot() creates the app, so that launch
    // code already runs on the seeded values.
    if (options_.seeded) {
        engine::Clock::setFixed();
        engine::Random::srand(options_.seed);
        engine::Random::seedShared(options_.seed);
        engine::Random::setDeviceSeed(options_.seed);
    }
}

bool HostSession::boot(std::string& error)
{
    configureEngine();
    if (!std::filesystem::is_directory(options_.assetDir)) {
        error = "asset folder not found: " + options_.assetDir;
        return false;
    }
    // Opening the trace before the app exists makes a bad path fail without launching the game.
    if (!options_.traceFile.empty() && !trace_.open(options_.traceFile)) {
        error = "cannot write the trace " + options_.traceFile;
        return false;
    }
    app_ = std::make_unique<AppDelegate>();
    app_->initGLContextAttrs();
    if (!app_->applicationDidFinishLaunching()) {
        error = "the game did not launch";
        return false;
    }
    return true;
}

void HostSession::step(float dt)
{
    engine::Director::getInstance()->mainLoop(dt);
    // Past the client's own 30 s limit a request has failed anyway.
    if (transport_) transport_->waitUntilSettled(35.0);
}

void HostSession::wait(float seconds)
{
    // Time is rounded to the nearest whole number of frames, so less than half a frame, zero or a
    // negative time runs none. The loop also stops early once the director has ended.
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames && !ended(); ++i) step(kFrame);
}

void HostSession::touchDown(const engine::Vec2& point, int id)
{
    engine::Director::getInstance()->getEventDispatcher()->injectTouchBegan(id, point);
}

void HostSession::touchMove(const engine::Vec2& point, int id)
{
    engine::Director::getInstance()->getEventDispatcher()->injectTouchMoved(id, point);
}

void HostSession::touchUp(const engine::Vec2& point, int id)
{
    engine::Director::getInstance()->getEventDispatcher()->injectTouchEnded(id, point);
}

void HostSession::back()
{
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Press and release are sent together, with no frame between them.
    dispatcher->injectKey(kBackKey, true);
    dispatcher->injectKey(kBackKey, false);
}

// Uses app_ directly, so boot() must have got as far as creating it.
void HostSession::background() { app_->enterBackground(); }

void HostSession::foreground() { app_->enterForeground(); }

bool HostSession::ended() const { return engine::Director::getInstance()->hasEnded(); }

engine::Vec2 HostSession::visibleSize() const
{
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(size.width, size.height);
}

std::string HostSession::outputPath(const std::string& file) const
{
    // Absolute and empty names pass unchanged. With "shots" as the output folder, "a.png" becomes
    // "shots/a.png"; the folder is not created here.
    if (file.empty() || file[0] == '/' || options_.outDir.empty()) return file;
    return withSlash(options_.outDir) + file;
}

bool HostSession::screenshot(const std::string& file, std::string& error)
{
    engine::RefPtr<engine::Image> frame = engine::FrameRenderer::render();
    std::string path = outputPath(file);
    // A frame that could not be rendered gives the same error as a file that could not be written.
    if (frame && frame->saveToFile(path)) return true;
    error = "cannot write the screenshot " + path;
    return false;
}

bool HostSession::writeTree(const std::string& file, std::string& error)
{
    std::string path = outputPath(file);
    std::ofstream out(path);
    out << TreeWriter::toJson(engine::Director::getInstance()->getRunningScene());
    // A failed open also leaves the stream in a failed state, so this one test covers it.
    if (out) return true;
    error = "cannot write the tree " + path;
    return false;
}
