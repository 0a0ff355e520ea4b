/*
 * Keeps the pointer to the single application object and passes background and foreground changes
 * to its handlers. The context attributes live outside the object, so they can be set before it
 * exists.
 */
#include "engine/Application.h"

#include "engine/UserDefault.h"

#include <cassert>

namespace engine {

namespace {
Application* theApplication = nullptr;
GLContextAttrs contextAttrs;
} // namespace

Application::Application()
{
    assert(!theApplication && "only one application may exist");
    theApplication = this;
}

Application::~Application()
{
    if (theApplication == this) theApplication = nullptr;
}

Application* Application::getInstance() { return theApplication; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

const GLContextAttrs& Application::getGLContextAttrs() { return contextAttrs; }

void Application::enterBackground()
{
    applicationDidEnterBackground();
    // Flushed after the handler, so values the handler stores are included.
    UserDefault::getInstance()->flush();
}

void Application::enterForeground() { applicationWillEnterForeground(); }

} // namespace engine
