/*
 * Plays a session in an SDL window, or refuses to when built without SDL. Each pass of the loop
 * drains the waiting window events into session calls, advances the session by one fixed step,
 * draws the frame and sleeps until the next is due. The loop ends when the window is closed or the
 * session reports its end.
 */
#include "WindowRunner.h"

#include "HostSession.h"

#include "engine/FrameRenderer.h"
#include "engine/Image.h"
#include "engine/RefPtr.h"

#include <cstdlib>

#ifdef WHEELIE_HAS_SDL
#include <SDL.h>
#endif

#ifdef WHEELIE_HAS_SDL

namespace {

// Real time between frames in milliseconds, so 50 frames a second at most.
constexpr Uint32 kFrameMs = 20;

// Window pixels (y down) to design points (y up).
engine::Vec2 toDesign(const HostSession& session, int x, int y, int width, int height)
{
    // With a 960x640 window showing 480x320 design points, pixel (240, 160) becomes x = 240 * 480
    // / 960 = 120 and y = (640 - 160) * 320 / 640 = 240.
    engine::Vec2 visible = session.visibleSize();
    return engine::Vec2(static_cast<float>(x) * visible.x / static_cast<float>(width),
                        static_cast<float>(height - y) * visible.y / static_cast<float>(height));
}

// Handles one window event; false when the window was closed.
bool handle(const SDL_Event& event, HostSession& session, int width, int height, bool& mouseDown)
{
    switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        mouseDown = true;
        session.touchDown(toDesign(session, event.button.x, event.button.y, width, height), 0);
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown) session.touchMove(toDesign(session, event.motion.x, event.motion.y, width, height), 0);
        break;
    case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so every touchUp has its touchDown.
        if (event.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
        mouseDown = false;
        session.touchUp(toDesign(session, event.button.x, event.button.y, width, height), 0);
        break;
    // Acts on release because a held key repeats its key-down events; one press gives one back.
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE) session.back();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) session.background();
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) session.foreground();
        break;
    default: break;
    }
    return true;
}

void present(SDL_Renderer* renderer, SDL_Texture* texture)
{
    engine::RefPtr<engine::Image> frame = engine::FrameRenderer::render();
    if (!frame) return;
    // The row length is four bytes a pixel. A null rectangle updates the whole texture, so the
    // frame must have the size the texture was created with.
    SDL_UpdateTexture(texture, nullptr, frame->getData(), frame->getWidth() * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

} // namespace

bool WindowRunner::available()
{
    // A variable that is set but empty counts as no display.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

bool WindowRunner::run(HostSession& session, int width, int height, std::string& error)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    SDL_Window* window = SDL_CreateWindow("Wheelie", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    // Each creation is skipped when the one before failed, so testing the texture alone covers
    // window, renderer and texture.
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height)
                 : nullptr;
    if (!texture) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    bool open = true;
    bool mouseDown = false;
    Uint32 next = SDL_GetTicks();
    while (open && !session.ended()) {
        SDL_Event event;
        while (open && SDL_PollEvent(&event)) open = handle(event, session, width, height, mouseDown);
        if (!open) break;
        session.step(HostSession::kFrame);
        present(renderer, texture);
        next += kFrameMs;
        // With next at 1020 and now at 1008 it sleeps 12 ms. With now at 1050 the lag is dropped
        // and the following frame is due at 1070, so a slow frame causes no burst of catching up.
        Uint32 now = SDL_GetTicks();
        if (next > now)
            SDL_Delay(next - now);
        else
            next = now;
    }
    // Reached both when the window closes and when the session ends by itself.
    session.background();
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return true;
}

#else

bool WindowRunner::available() { return false; }

bool WindowRunner::run(HostSession&, int, int, std::string& error)
{
    error = "this build has no window mode (SDL2 was not found); use --script";
    return false;
}

#endif
