#pragma once

#include <cstdint>

namespace engine {
class Node;
}

// The menus' exit on the back key: a release within kQuitWindowMs of the last accepted press
// ends the application; any other release becomes the last accepted press and shows the exit
// toast. Times are wall-clock milliseconds since the epoch.
class BackKeyExit {
public:
    // What one release of the back key did.
    enum class Outcome { FIRST_PRESS, PRESS_AGAIN, QUIT };

    // A second release at most this many milliseconds after the last accepted press quits.
    static constexpr int64_t kQuitWindowMs = 300;

    // Handles one release of the back key; the toast goes onto `host`, placed for a screen of
    // `width` x `height` points.
    Outcome onBackReleased(engine::Node* host, float width, float height);

private:
    // Shows "Home/tabExit.png" at (width / 2, height / 4), fading out in 0.5 s.
    static void showToast(engine::Node* host, float width, float height);

    // Wall-clock ms of the last accepted press; meaningless while hasPress_ is false.
    int64_t lastPressMs_ = 0;
    bool hasPress_ = false;
};
