// Eases: a wrapper that hands its inner action eased time (elastic in, out, in-out; back out).
#include "engine/Actions.h"

#include "NewAction.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// The back-out overshoot constant.
constexpr float kBackOvershoot = 1.70158f;

// An easing curve: eased time for time t and a period (oscillation length in units of t;
// unused by back out). Each maps 0 and 1 exactly to 0 and 1.
using Curve = float (*)(float t, float period);

float elasticIn(float t, float period)
{
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * kTwoPi / period);
}

float elasticOut(float t, float period)
{
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

float elasticInOut(float t, float period)
{
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    const float u = 2 * t;
    const float wave = std::sin((u - 1 - s) * kTwoPi / period);
    if (u < 1) return -0.5f * std::pow(2.0f, 10 * (u - 1)) * wave;
    return 0.5f * std::pow(2.0f, -10 * (u - 1)) * wave + 1;
}

float backOut(float t, float)
{
    if (t == 0 || t == 1) return t;
    const float u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

// Runs its inner action with eased time; lasts as long as the inner action.
class Ease : public ActionInterval {
public:
    Ease(Action* inner, Curve curve, float period, const char* kind)
        : ActionInterval(inner->getDuration()), inner_(inner), curve_(curve), period_(period), kind_(kind)
    {
        inner_->retain();
    }
    ~Ease() override { inner_->release(); }

    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        inner_->startWithTarget(target);
    }
    void update(float t) override
    {
        if (target_) inner_->update(curve_(t, period_));
    }
    void stop() override
    {
        inner_->stop();
        ActionInterval::stop();
    }
    Action* clone() const override
    {
        Action* copy = inner_->clone();
        return copy ? newAction<Ease>(copy, curve_, period_, kind_) : nullptr;
    }
    std::string getKind() const override { return kind_; }

private:
    // Retained; never endless.
    Action* inner_;
    Curve curve_;
    // Fraction of the duration per oscillation, > 0 (elastic only).
    float period_;
    // "EaseElasticIn", ...; a string literal.
    const char* kind_;
};

// The ease of `action`, or the action itself (logged) when it cannot be eased.
Action* ease(Action* action, Curve curve, float period, const char* kind)
{
    if (!action) {
        log("%s: null action", kind);
        return nullptr;
    }
    if (!std::isfinite(action->getDuration())) {
        log("%s: endless %s left uneased", kind, action->getKind().c_str());
        return action;
    }
    return newAction<Ease>(action, curve, period, kind);
}

// The period for the elastic curves; a non-positive one would divide by zero.
float checkedPeriod(float period, const char* kind)
{
    constexpr float kDefaultPeriod = 0.3f;
    if (period > 0) return period;
    log("%s: period %g is not positive, using %g", kind, static_cast<double>(period),
        static_cast<double>(kDefaultPeriod));
    return kDefaultPeriod;
}

} // namespace

Action* Actions::easeElasticIn(Action* action, float period)
{
    return ease(action, elasticIn, checkedPeriod(period, "easeElasticIn"), "EaseElasticIn");
}

Action* Actions::easeElasticOut(Action* action, float period)
{
    return ease(action, elasticOut, checkedPeriod(period, "easeElasticOut"), "EaseElasticOut");
}

Action* Actions::easeElasticInOut(Action* action, float period)
{
    return ease(action, elasticInOut, checkedPeriod(period, "easeElasticInOut"), "EaseElasticInOut");
}

Action* Actions::easeBackOut(Action* action) { return ease(action, backOut, 0, "EaseBackOut"); }

} // namespace engine
