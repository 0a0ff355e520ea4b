#pragma once

#include "engine/BitmapLabel.h"

#include <functional>
#include <string>

namespace engine {

class Action;

// A bitmap-font label whose letters play an entrance or emphasis animation one after another.
// In an animation of duration d over n letters, the i-th letter (in text order, counting only
// letters) starts at i x d / (2n) and moves for d / 2, so every letter is at rest by d. The
// animations run as letter actions in scaled time and never touch the letters' colours.
// Invariants: at most one animation runs; starting one stops the last and first puts every
// letter at rest (its rest position, scale 1, visible); when an animation ends every letter is
// at rest again. Laying the text out again stops the running animation.
class AnimatedLabel : public BitmapLabel {
public:
    // What an animation was asked to do.
    struct LetterAnimation {
        // "flyInFromBottom", "flyInFromLeft", "flyInFromTop", "typewriter", "jump", "swell";
        // empty before the first animation.
        std::string name;
        // Scaled seconds.
        float duration = 0;
        // Points; jumps only, 0 otherwise.
        float height = 0;
    };

    // Tag of every letter action of an animation.
    static constexpr int kLetterActionTag = 0x4c65;
    // Fly-ins start this many label heights (or widths) away from rest.
    static constexpr float kFlyDistance = 1.5f;
    // The scale a swell peaks at, half-way through each letter's part.
    static constexpr float kSwellScale = 1.5f;

    // As BitmapLabel::createWithBMFont.
    static AnimatedLabel* createWithBMFont(const std::string& fontPath, const std::string& text,
                                           TextHAlignment alignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                           const Vec2& imageOffset = Vec2::ZERO);

    // Each letter flies up from 1.5 label heights below its rest position.
    void flyInFromBottom(float duration);
    // Each letter flies in from 1.5 label widths left of its rest position.
    void flyInFromLeft(float duration);
    // Each letter flies down from 1.5 label heights above its rest position.
    void flyInFromTop(float duration);
    // Every letter is hidden, then shown at its start time.
    void typewriter(float duration);
    // Each letter makes one hop of `height` points.
    void jump(float duration, float height);
    // Each letter scales up to 1.5 and back to 1.
    void swell(float duration);

    // Stops the running animation, if any, and puts every letter at rest.
    void stopAnimation();
    // The animation started last (its name is empty before the first).
    const LetterAnimation& getLastAnimation() const { return last_; }
    // Whether some letter still runs a part of the animation.
    bool isAnimating() const;

    std::string getDescription() const override { return "AnimatedLabel"; }

protected:
    void onLayout() override;

private:
    // Makes a letter's own part of the animation, `part` seconds long, starting from where
    // `prepare` put it.
    using MotionFactory = std::function<Action*(float part)>;
    using Preparation = std::function<void(Sprite* letter)>;

    void start(const LetterAnimation& animation, const Preparation& prepare, const MotionFactory& motion);
    void flyIn(const char* name, float duration, const Vec2& offset);

    LetterAnimation last_;
};

} // namespace engine
