// Timed actions on scale, rotation and opacity (absolute from the start value), and the delay.
#include "engine/Actions.h"

#include "NewAction.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// a at t = 0, b at t = 1 exactly, straight on outside.
float lerp(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }

// Scales from the start scale to an end scale per axis; relative ends at start x factor.
class Scale : public ActionInterval {
public:
    Scale(float duration, float x, float y, bool relative) : ActionInterval(duration), x_(x), y_(y), relative_(relative)
    {
    }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
        endX_ = relative_ ? startX_ * x_ : x_;
        endY_ = relative_ ? startY_ * y_ : y_;
    }
    void update(float t) override
    {
        if (!target_) return;
        target_->setScaleX(lerp(startX_, endX_, t));
        target_->setScaleY(lerp(startY_, endY_, t));
    }
    Action* clone() const override { return newAction<Scale>(duration_, x_, y_, relative_); }
    std::string getKind() const override { return relative_ ? "ScaleBy" : "ScaleTo"; }

private:
    // End scales, or factors when relative.
    float x_;
    float y_;
    bool relative_;
    float startX_ = 1;
    float startY_ = 1;
    float endX_ = 1;
    float endY_ = 1;
};

// Turns from the start rotation by an angle, or to an angle the short way.
class Rotate : public ActionInterval {
public:
    Rotate(float duration, float degrees, bool relative)
        : ActionInterval(duration), degrees_(degrees), relative_(relative)
    {
    }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        start_ = target->getRotation();
        if (relative_) {
            end_ = start_ + degrees_;
            return;
        }
        start_ = std::fmod(start_, 360.0f);
        float difference = degrees_ - start_;
        if (difference > 180) difference -= 360;
        if (difference < -180) difference += 360;
        end_ = start_ + difference;
    }
    void update(float t) override
    {
        if (target_) target_->setRotation(lerp(start_, end_, t));
    }
    Action* clone() const override { return newAction<Rotate>(duration_, degrees_, relative_); }
    std::string getKind() const override { return relative_ ? "RotateBy" : "RotateTo"; }

private:
    // Degrees clockwise: the angle to turn by (relative) or to.
    float degrees_;
    bool relative_;
    // Degrees; for "to" the start reduced modulo 360 (keeping its sign).
    float start_ = 0;
    float end_ = 0;
};

// Fades the opacity from its start value to a fixed one.
class Fade : public ActionInterval {
public:
    Fade(float duration, uint8_t opacity, const char* kind) : ActionInterval(duration), opacity_(opacity), kind_(kind)
    {
    }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        start_ = target->getOpacity();
    }
    void update(float t) override
    {
        if (!target_) return;
        const float value = lerp(start_, opacity_, t);
        target_->setOpacity(static_cast<uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f)));
    }
    Action* clone() const override { return newAction<Fade>(duration_, opacity_, kind_); }
    std::string getKind() const override { return kind_; }

private:
    uint8_t opacity_;
    // "FadeIn", "FadeOut" or "FadeTo"; a string literal.
    const char* kind_;
    uint8_t start_ = 255;
};

// Waits.
class Delay : public ActionInterval {
public:
    explicit Delay(float duration) : ActionInterval(duration) {}
    void update(float) override {}
    Action* clone() const override { return newAction<Delay>(duration_); }
    std::string getKind() const override { return "Delay"; }
};

} // namespace

Action* Actions::scaleTo(float duration, float scale) { return scaleTo(duration, scale, scale); }

Action* Actions::scaleTo(float duration, float scaleX, float scaleY)
{
    return newAction<Scale>(duration, scaleX, scaleY, false);
}

Action* Actions::scaleBy(float duration, float factor) { return scaleBy(duration, factor, factor); }

Action* Actions::scaleBy(float duration, float factorX, float factorY)
{
    return newAction<Scale>(duration, factorX, factorY, true);
}

Action* Actions::rotateBy(float duration, float degrees) { return newAction<Rotate>(duration, degrees, true); }

Action* Actions::rotateTo(float duration, float degrees) { return newAction<Rotate>(duration, degrees, false); }

Action* Actions::fadeIn(float duration) { return newAction<Fade>(duration, uint8_t{255}, "FadeIn"); }

Action* Actions::fadeOut(float duration) { return newAction<Fade>(duration, uint8_t{0}, "FadeOut"); }

Action* Actions::fadeTo(float duration, uint8_t opacity) { return newAction<Fade>(duration, opacity, "FadeTo"); }

Action* Actions::delay(float duration) { return newAction<Delay>(duration); }

} // namespace engine
