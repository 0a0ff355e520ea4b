#pragma once

#include "TempDir.h"

#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Value.h"
#include "engine/ValueMap.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
class Scene;
} // namespace engine

namespace harness {

// What a headless boot fixes: every input that would otherwise come from the machine.
struct BootOptions {
    // Frame in pixels; the game's fixed-width design turns it into the visible size.
    engine::Size frameSize{1334, 750};
    int dpi = 320;
    std::string language = "en";
    // Asset folder; empty means the generated pack (environment WHEELIE_ASSETS).
    std::string assetDir;
    // Wall clock start, epoch seconds (2024-01-01 00:00:00 UTC).
    int64_t clockStart = 1704067200;
    // Seeds of the shared Mersenne Twister and the device-seed sequence.
    uint32_t sharedSeed = 5489;
    uint32_t deviceSeed = 12345;
    bool online = true;
    // False: HTTP requests go to a test transport that holds them until the test answers, so
    // no test reaches the network; true: the real libcurl transport (loopback servers).
    bool realNetwork = false;
    // Settings as if stored and flushed by an earlier run.
    engine::ValueMap settings;
};

// Drives the engine headless for tests: boots with fixed inputs, steps frames of virtual time,
// injects input through the real dispatcher and inspects what a player would see.
// One harness at a time; it resets the engine's singletons when it boots and when it ends.
class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Ends the run and resets every engine singleton (also done on destruction).
    void shutdown();
    // Engine only: temporary writable folder, asset search path, fixed clock, seeds, device.
    void bootEngine(const BootOptions& options = BootOptions());
    // Engine boot, then the application's context-attributes and launch hooks; returns what
    // launch returned.
    bool bootGame(engine::Application& app, const BootOptions& options = BootOptions());

    const std::string& writablePath() const { return writable_->path(); }
    const std::string& assetDir() const { return assetDir_; }
    // The default asset folder: the generated pack.
    static std::string generatedAssetDir();

    // --- time -----------------------------------------------------------------------------------
    static constexpr float kFrame = 0.02f;
    void step(int frames = 1, float dt = kFrame);
    // Steps whole frames until `seconds` of unscaled time have passed.
    void run(float seconds);
    // Steps exactly `seconds` of unscaled time: whole frames, then one shorter frame for the rest.
    void runExactly(float seconds);
    // Steps until `predicate` holds (checked before each frame); false if `maxSeconds` passed.
    bool runUntil(const std::function<bool()>& predicate, float maxSeconds);

    // --- lifecycle and input --------------------------------------------------------------------
    // The host's pause: the enter-background hook, then a settings flush.
    void background();
    void foreground();
    void touchDown(const engine::Vec2& point, int id = 0);
    void touchMove(const engine::Vec2& point, int id = 0);
    void touchUp(const engine::Vec2& point, int id = 0);
    void touchCancel(const engine::Vec2& point, int id = 0);
    void tap(const engine::Vec2& point, int id = 0);
    // Down at `from`, moves each frame along the line for `seconds`, up at `to`.
    void drag(const engine::Vec2& from, const engine::Vec2& to, float seconds = 0.2f, int id = 0);
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    // Press and release of the back key.
    void back();

    // Makes `scene` the running scene (run, or replace without a transition) and steps one
    // frame so that it has entered. Returns it.
    engine::Scene* runScene(engine::Scene* scene);

    // --- inspection -----------------------------------------------------------------------------
    engine::Scene* runningScene() const;
    // A node of the running scene by a name path "a/b/c": each part is the first match in a
    // depth-first search below the previous one. nullptr if any part is missing.
    engine::Node* find(const std::string& path) const;
    // The node `find` gives, as a T. A missing node, or one of another type, throws
    // std::runtime_error naming the path, so the test stops there with that message instead of
    // crashing on a null node.
    template <class T = engine::Node> T& get(const std::string& path) const
    {
        T* node = dynamic_cast<T*>(find(path));
        if (!node) throwMissing(path);
        return *node;
    }
    engine::Node* findByTag(int tag) const;
    // Every node of the running scene with the name, depth-first.
    std::vector<engine::Node*> findAll(const std::string& name) const;
    // World bounding box of a node.
    static engine::Rect worldBox(const engine::Node* node);
    // World centre of a node's box.
    static engine::Vec2 worldCentre(const engine::Node* node);
    // The node and all its ancestors are visible.
    static bool visibleInTree(const engine::Node* node);
    // One line per node: indent, class, name, tag, position, size, visible.
    static std::string dumpTree(const engine::Node* root);

    std::vector<std::string> logLines() const;
    bool logged(const std::string& text) const;
    size_t logCount(const std::string& text) const;
    void clearLog();

private:
    void resetEngine();
    [[noreturn]] static void throwMissing(const std::string& path);

    std::unique_ptr<TempDir> writable_;
    std::string assetDir_;
    engine::Application* app_ = nullptr;
};

} // namespace harness
