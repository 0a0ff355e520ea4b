#pragma once

#include "HostOptions.h"
#include "Trace.h"

class SettlingTransport;

#include "engine/Vec2.h"

#include <memory>
#include <string>

namespace engine {
class Application;
}

// One run of the game on the desktop: sets the stand-in up as the device would (assets,
// writable folder, frame, language, seeds), boots the application object as the engine does
// (context attributes, launch), and offers what the window and the script drive: frames of
// virtual time, touches, keys, pause and resume, screenshots and tree dumps.
class HostSession {
public:
    explicit HostSession(const HostOptions& options);
    ~HostSession();

    // Prepares folders, the trace and the application and launches it; false with `error`.
    bool boot(std::string& error);

    // One frame of `dt` unscaled seconds. In script mode it then waits for the network, so
    // responses arrive at the next frame whatever the real network takes.
    void step(float dt);
    // Whole frames of 0.02 s until `seconds` have passed.
    void wait(float seconds);
    void touchDown(const engine::Vec2& point, int id);
    void touchMove(const engine::Vec2& point, int id);
    void touchUp(const engine::Vec2& point, int id);
    void back();
    void background();
    void foreground();
    bool ended() const;
    // The visible size in points.
    engine::Vec2 visibleSize() const;

    // Writes the frame as PNG; false with `error`.
    bool screenshot(const std::string& file, std::string& error);
    bool writeTree(const std::string& file, std::string& error);
    // A file name of a script command, relative to the output folder.
    std::string outputPath(const std::string& file) const;

    static constexpr float kFrame = 0.02f;

private:
    void configureEngine();

    HostOptions options_;
    Trace trace_;
    std::unique_ptr<engine::Application> app_;
    // Owned by the HTTP client; nullptr in window mode.
    SettlingTransport* transport_ = nullptr;
};
