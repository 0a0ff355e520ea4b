/*
 * Boots the engine into a fixed state, drives it frame by frame and reads back its node tree and
 * log. Nearly all state lives in engine singletons; the harness itself holds a temporary folder,
 * the asset path and a borrowed application pointer. Booting clears the singletons before
 * configuring them, and shutdown and destruction clear them again. Input goes to the event
 * dispatcher, frames advance through the director's main loop, and lookups start at the running
 * scene.
 */
#include "Harness.h"

#include "engine/Application.h"
#include "engine/AssetsManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/MainLoop.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/BitmapFontReset.h"
#include "engine/testing/FileUtilsReset.h"
#include "engine/testing/GraphicsReset.h"
#include "engine/testing/HttpTrust.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestHttpTransport.h"
#include "engine/testing/RandomScript.h"
#include "engine/testing/UserDefaultHooks.h"
#include "sdk/testing/BridgeScript.h"
#include "sdk/testing/SdkReset.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <stdexcept>

namespace harness {

using engine::Node;
using engine::Vec2;

namespace {

constexpr int kBackKey = 6;

// Parents come before their children in `out`, and the starting node is tested too. The null check
// lets callers pass a missing running scene and get an empty list.
void collect(Node* node, const std::function<bool(Node*)>& match, std::vector<Node*>& out)
{
    if (!node) return;
    if (match(node)) out.push_back(node);
    for (Node* child : node->getChildren()) collect(child, match, out);
}

// Never tests `root` itself. Each child's whole subtree is searched before the next sibling, so a
// deep match under the first child wins over a direct second child.
Node* firstBelow(Node* root, const std::string& name)
{
    for (Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (Node* found = firstBelow(child, name)) return found;
    }
    return nullptr;
}

// Name, tag and "hidden" appear only when they differ from the default, which keeps ordinary nodes
// short.
void dumpNode(const Node* node, int depth, std::ostringstream& out)
{
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << node->getDescription();
    if (!node->getName().empty()) out << " name=" << node->getName();
    if (node->getTag() != Node::INVALID_TAG) out << " tag=" << node->getTag();
    out << " pos=(" << node->getPositionX() << "," << node->getPositionY() << ")"
        << " size=(" << node->getContentSize().width << "," << node->getContentSize().height << ")";
    if (!node->isVisible()) out << " hidden";
    out << "\n";
    for (const Node* child : node->getChildren()) dumpNode(child, depth + 1, out);
}

} // namespace

Harness::Harness() = default;

// Runs before the members are destroyed, so the temporary folder still exists during the reset.
// After an explicit shutdown the reset simply runs a second time.
Harness::~Harness() { resetEngine(); }

void Harness::shutdown()
{
    resetEngine();
    app_ = nullptr;
}

std::string Harness::generatedAssetDir()
{
    const char* dir = std::getenv("WHEELIE_ASSETS");
    std::string path = dir ? dir : "";
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The pool is drained after the director, HTTP client, SDK and main loop are torn down, so
// whatever they autorelease on the way out is released here and not in the next run.
void Harness::resetEngine()
{
    engine::Director::destroyInstance();
    engine::HttpClient::destroyInstance();
    sdk::testing::SdkReset::reset();
    engine::MainLoop::clear();
    engine::AutoreleasePool::getInstance().drain();
    engine::testing::GraphicsReset::reset();
    engine::testing::BitmapFontReset::reset();
    engine::testing::UserDefaultHooks::reset();
    engine::testing::FileUtilsReset::reset();
    engine::testing::HttpTrust::reset();
    engine::AssetsManager::setTiming(engine::AssetsManager::Timing());
    engine::testing::RandomScript::clear();
    engine::testing::AudioLog::reset();
    engine::Device::reset();
}

void Harness::bootEngine(const BootOptions& options)
{
    resetEngine();
    setenv("TZ", "UTC", 1);
    tzset();
    // Replacing the pointer destroys the previous boot's folder, which is why the engine reset
    // comes first.
    writable_ = std::make_unique<TempDir>();
    assetDir_ = options.assetDir.empty() ? generatedAssetDir() : options.assetDir;
    if (!assetDir_.empty() && assetDir_.back() != '/') assetDir_ += '/';

    engine::testing::LogCapture::clear();
    engine::testing::LogCapture::start();
    // Clock, seeds and device values are set before the director is created below, so anything it
    // reads at creation is already fixed.
    engine::Clock::setFixed(options.clockStart);
    engine::Random::srand(static_cast<unsigned>(options.clockStart));
    engine::Random::seedShared(options.sharedSeed);
    engine::Random::setDeviceSeed(options.deviceSeed);
    engine::Device::setFrameSize(options.frameSize);
    engine::Device::setDPI(options.dpi);
    engine::Device::setLanguageCode(options.language);
    sdk::testing::BridgeScript::setConnected(options.online);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(writable_->path());
    files->setSearchPaths(assetDir_.empty() ? std::vector<std::string>() : std::vector<std::string>{assetDir_});
    if (!options.settings.empty()) engine::testing::UserDefaultHooks::preload(options.settings);
    engine::Director::getInstance();
    if (!options.realNetwork) engine::testing::TestHttpTransport::install();
}

// Keeps only a pointer to `app`, so the application must outlive its use by the harness. The
// pointer is stored before the launch hooks run.
bool Harness::bootGame(engine::Application& app, const BootOptions& options)
{
    bootEngine(options);
    app_ = &app;
    app.initGLContextAttrs();
    return app.applicationDidFinishLaunching();
}

// --- time -------------------------------------------------------------------------------------

void Harness::step(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
}

void Harness::run(float seconds)
{
    // Rounds to the nearest frame: 0.025 s steps one frame, 0.035 s steps two.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    step(frames);
}

void Harness::runExactly(float seconds)
{
    // A hair below a whole frame still counts as one, so 0.06 s is three frames, not two.
    constexpr float kSlack = 1e-4f;
    const int frames = static_cast<int>(seconds / kFrame + kSlack);
    step(frames);
    const float rest = seconds - static_cast<float>(frames) * kFrame;
    // For 0.05 s, two whole frames leave 0.01 s, stepped as one short frame. A remainder within
    // the slack, or slightly negative from the rounding above, is dropped.
    if (rest > kSlack) step(1, rest);
}

bool Harness::runUntil(const std::function<bool()>& predicate, float maxSeconds)
{
    int limit = static_cast<int>(std::lround(maxSeconds / kFrame));
    // The extra pass checks the predicate once more after the last frame: 0.1 s allows five frames
    // and six checks, and zero seconds gives one check without stepping.
    for (int i = 0; i <= limit; ++i) {
        if (predicate()) return true;
        if (i < limit) step();
    }
    return false;
}

// --- lifecycle and input ----------------------------------------------------------------------

void Harness::background()
{
    // After an engine-only boot there is no application, so this does nothing.
    if (app_) app_->enterBackground();
}

void Harness::foreground()
{
    if (app_) app_->enterForeground();
}

void Harness::touchDown(const Vec2& point, int id)
{
    engine::Director::getInstance()->getEventDispatcher()->injectTouchBegan(id, point);
}

void Harness::touchMove(const Vec2& point, int id)
{
    engine::Director::getInstance()->getEventDispatcher()->injectTouchMoved(id, point);
}

void Harness::touchUp(const Vec2& point, int id)
{
    engine::Director::getInstance()->getEventDispatcher()->injectTouchEnded(id, point);
}

void Harness::touchCancel(const Vec2& point, int id)
{
    engine::Director::getInstance()->getEventDispatcher()->injectTouchCancelled(id, point);
}

// No frame runs between press and release.
void Harness::tap(const Vec2& point, int id)
{
    touchDown(point, id);
    touchUp(point, id);
}

void Harness::drag(const Vec2& from, const Vec2& to, float seconds, int id)
{
    touchDown(from, id);
    // At least one frame keeps the division below valid. A 0.2 s drag takes ten frames, each
    // moving a tenth of the way, and the last move lands on `to`.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 1; i <= frames; ++i) {
        step();
        float t = static_cast<float>(i) / static_cast<float>(frames);
        touchMove(from + (to - from) * t, id);
    }
    touchUp(to, id);
}

void Harness::keyDown(int keyCode) { engine::Director::getInstance()->getEventDispatcher()->injectKey(keyCode, true); }

void Harness::keyUp(int keyCode) { engine::Director::getInstance()->getEventDispatcher()->injectKey(keyCode, false); }

void Harness::back()
{
    keyDown(kBackKey);
    keyUp(kBackKey);
}

engine::Scene* Harness::runScene(engine::Scene* scene)
{
    engine::Director* director = engine::Director::getInstance();
    // With no running scene there is nothing to replace, so the first one has to be started
    // instead.
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    step();
    return scene;
}

// --- inspection -------------------------------------------------------------------------------

engine::Scene* Harness::runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

// An empty path returns the running scene itself. There is no backtracking: if two nodes are named
// "a" and only the second contains "b", "a/b" yields nullptr.
Node* Harness::find(const std::string& path) const
{
    Node* node = runningScene();
    std::stringstream parts(path);
    std::string part;
    while (node && std::getline(parts, part, '/')) node = firstBelow(node, part);
    return node;
}

void Harness::throwMissing(const std::string& path)
{
    throw std::runtime_error("no node \"" + path + "\" of the expected type in the running scene");
}

// Unlike `find`, this can return the running scene itself, since collection starts there.
Node* Harness::findByTag(int tag) const
{
    std::vector<Node*> found;
    collect(
        runningScene(), [tag](Node* n) { return n->getTag() == tag; }, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<Node*> Harness::findAll(const std::string& name) const
{
    std::vector<Node*> found;
    collect(
        runningScene(), [&name](Node* n) { return n->getName() == name; }, found);
    return found;
}

engine::Rect Harness::worldBox(const Node* node)
{
    const engine::Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
}

Vec2 Harness::worldCentre(const Node* node)
{
    engine::Rect box = worldBox(node);
    return Vec2(box.getMidX(), box.getMidY());
}

// Says nothing about whether the node is attached to the running scene; a null node counts as
// visible.
bool Harness::visibleInTree(const Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

std::string Harness::dumpTree(const Node* root)
{
    std::ostringstream out;
    if (root) dumpNode(root, 0, out);
    return out.str();
}

std::vector<std::string> Harness::logLines() const { return engine::testing::LogCapture::lines(); }

bool Harness::logged(const std::string& text) const { return engine::testing::LogCapture::contains(text); }

// Counts matching lines, not occurrences: a line containing the text twice adds one.
size_t Harness::logCount(const std::string& text) const
{
    size_t count = 0;
    for (const std::string& line : logLines())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

void Harness::clearLog() { engine::testing::LogCapture::clear(); }

} // namespace harness
