#pragma once

#include "engine/Application.h"

// The game's application object: the host creates exactly one. It asks for the drawing
// surface's attributes, sets up the view, the frame rate, the design size and the SDK services
// at launch and opens the loading scene; it stops and restarts animation and sound around the
// app's pauses.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    // RGBA 8 bits each, depth 24, stencil 8, no multisampling.
    void initGLContextAttrs() override;
    // Always true.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Registers the factory of every scene with the SceneSwitcher, under its class name.
    static void registerScenes();
};
