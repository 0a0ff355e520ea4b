#pragma once

// The round draws of the puzzle modes and the rides: the process-wide rand() reseeded with the
// current second of the wall clock, as the rounds do before each group of draws (so draws made
// in the same second repeat). Goes through the engine's hooks so that tests can fix both.
class RoundRandom {
public:
    // srand with the wall clock's current second.
    static void reseedFromClock();
    // rand() mod `count`, in [0, count) even for a negative scripted value; 0 when count <= 0.
    static int below(int count);
};
