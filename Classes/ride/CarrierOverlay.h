#pragma once

#include "engine/Rect.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// The moving parts ride carriers wear over or under their vehicle picture: a blinking light
// ("<stem>_w.png") or a looping frame animation (rotors, propellers, wheels: "<stem>_w1.png",
// "<stem>_w2.png", ...). Stateless helpers; the sprites they make belong to whoever adds them.
class CarrierOverlay {
public:
    // The rectangle every rotor and wheel frame is cut from: the top-left 350 x 277 points.
    static const engine::Rect kFrameCut;
    // Seconds of the blink's fade in and fade out, and of its pause in between.
    static constexpr float kBlinkFade = 0.1f;
    static constexpr float kBlinkPause = 0.01f;

    // The overlay file of `stem`: frame 0 is the single overlay "<stem>_w.png", frame n >= 1 the
    // n-th animation frame "<stem>_w<n>.png".
    static std::string file(const std::string& stem, int frame);
    // The animation frames 1 to `count` of `stem`.
    static std::vector<std::string> frameFiles(const std::string& stem, int count);
    // A sprite of files[0] that plays all `files` forever, each cut as `cut`, `seconds` a frame;
    // nullptr when there are no files or the first cannot be shown.
    static engine::Sprite* animated(const std::vector<std::string>& files, const engine::Rect& cut, float seconds);
    // A sprite of `file` that blinks forever: fade in, pause, fade out; nullptr when it cannot
    // be shown.
    static engine::Sprite* blinking(const std::string& file);
};
