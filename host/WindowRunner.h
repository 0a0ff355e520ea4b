#pragma once

#include <string>

class HostSession;

// Window mode: shows the software-rendered frame in a window every 0.02 s of real time; the
// mouse is touch 0, Escape or Backspace the back key, minimising pauses the game (background)
// and restoring resumes it; closing the window pauses it and ends the run.
class WindowRunner {
public:
    // True when this build has window mode and a display is present.
    static bool available();
    // Runs until the window is closed or the game ends; false with `error` when no window opens.
    static bool run(HostSession& session, int frameWidth, int frameHeight, std::string& error);
};
