#pragma once

#include "engine/GLContextAttrs.h"

namespace engine {

// Base of the game's application object. The host (or the harness) creates exactly one and calls
// its hooks: context attributes before the surface exists, launch, then background and
// foreground any number of times. Settings are flushed after every enter-background hook.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application, or nullptr before it is created.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    // Returns false when the game could not start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Records the attributes the game asks for (the host reads them back).
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    // Host side: runs the enter-background hook, then flushes the settings.
    void enterBackground();
    void enterForeground();
};

} // namespace engine
