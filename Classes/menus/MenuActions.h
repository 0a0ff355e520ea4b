#pragma once

namespace engine {
class Action;
}

// The small scale animations the menus share. Each call returns a new autoreleased action.
class MenuActions {
public:
    // A pressed control's bounce: scale to 0.95, 1.05 and 1, 0.1 s each.
    static engine::Action* pressBounce();
    // A picture's entrance pop after `delay` seconds: scale to 1.1, 0.9 and 1, 0.2 s each.
    static engine::Action* popIn(float delay);
};
