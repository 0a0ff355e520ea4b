#pragma once

// Puts AudioManager's shared state (volumes, switches, click guard, music id, sound list, ride
// and hard-mode orders, ...) back to the values the game starts with, so that a test run after
// others in one process starts as it would alone. The start values are taken at the first call,
// before any test has run game code.
class AudioManagerStart {
public:
    static void restore();
};
