/*
 * Shows the change from one scene to another over a given time. A factory creates the transition
 * with the incoming scene; begin then supplies the outgoing one and resets the clock, advance adds
 * time and tells when the end is reached, and visit draws the scenes for the current progress. The
 * outgoing scene may be null.
 */
#include "engine/TransitionScene.h"

#include "engine/DrawList.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
// Absorbs rounding in the summed steps: 0.999999 s already ends a transition of 1 s instead of
// needing another step.
constexpr float kTimeEpsilon = 1e-5f;
}

TransitionScene::TransitionScene(TransitionKind kind, float duration, Scene* incoming, const Color3B& color)
    : kind_(kind), duration_(std::max(0.0f, duration)), color_(color), inScene_(incoming)
{
}

namespace {

TransitionScene* makeTransition(TransitionKind kind, float duration, Scene* incoming, const Color3B& color)
{
    // visit uses the incoming scene without a null test and relies on this check.
    if (!incoming) return nullptr;
    TransitionScene* transition = new (std::nothrow) TransitionScene(kind, duration, incoming, color);
    if (!transition || !transition->init()) {
        delete transition;
        return nullptr;
    }
    // Comes last because until here the object belongs to this function alone and can be deleted
    // directly.
    transition->autorelease();
    return transition;
}

} // namespace

TransitionScene* TransitionScene::create(float duration, Scene* incoming)
{
    return makeTransition(TransitionKind::NONE, duration, incoming, Color3B::BLACK);
}

TransitionScene* TransitionScene::createFade(float duration, Scene* incoming, const Color3B& color)
{
    return makeTransition(TransitionKind::FADE, duration, incoming, color);
}

TransitionScene* TransitionScene::createProgressInOut(float duration, Scene* incoming)
{
    return makeTransition(TransitionKind::PROGRESS_IN_OUT, duration, incoming, Color3B::BLACK);
}

TransitionScene* TransitionScene::createMoveInLeft(float duration, Scene* incoming)
{
    return makeTransition(TransitionKind::MOVE_IN_LEFT, duration, incoming, Color3B::BLACK);
}

float TransitionScene::getProgress() const
{
    // A zero duration, which negative ones are clamped to, counts as complete and must not reach
    // the division.
    if (duration_ <= 0) return 1.0f;
    // The last step may overshoot the duration, so the ratio is capped.
    return std::min(1.0f, elapsed_ / duration_);
}

std::string TransitionScene::getKindName() const
{
    switch (kind_) {
    case TransitionKind::FADE: return "fade";
    case TransitionKind::PROGRESS_IN_OUT: return "progress-in-out";
    case TransitionKind::MOVE_IN_LEFT: return "move-in-left";
    case TransitionKind::NONE: break;
    }
    return "none";
}

void TransitionScene::begin(Scene* outgoing)
{
    outScene_ = outgoing;
    elapsed_ = 0;
}

bool TransitionScene::advance(float dt)
{
    elapsed_ += dt;
    return elapsed_ + kTimeEpsilon >= duration_;
}

void TransitionScene::visit(DrawList& list, const AffineTransform& parentToTarget, const Rect* clip)
{
    float progress = getProgress();
    Scene* in = inScene_.get();
    Scene* out = outScene_.get();
    const Size& size = getContentSize();
    switch (kind_) {
    case TransitionKind::NONE:
        // Without an effect the outgoing scene stays on view for the whole duration.
        if (out) out->visit(list, parentToTarget, clip);
        return;
    case TransitionKind::FADE:
        // First half shows the outgoing scene, second half the incoming one; a renderer
        // overlays the colour (the kind, colour and progress are queryable).
        if (progress < 0.5f) {
            if (out) out->visit(list, parentToTarget, clip);
        } else {
            in->visit(list, parentToTarget, clip);
        }
        return;
    case TransitionKind::PROGRESS_IN_OUT: {
        if (out) out->visit(list, parentToTarget, clip);
        // A centred box that grows with progress: for 400 x 300 at 0.25 it starts at (150, 112.5)
        // and measures 100 x 75.
        Rect reveal(size.width * (1 - progress) / 2, size.height * (1 - progress) / 2, size.width * progress,
                    size.height * progress);
        // The clip is given in target coordinates, so the box is converted before it is passed on.
        Rect revealInTarget = parentToTarget.applyToRect(reveal);
        in->visit(list, parentToTarget, &revealInTarget);
        return;
    }
    case TransitionKind::MOVE_IN_LEFT:
        if (out) out->visit(list, parentToTarget, clip);
        // The incoming scene slides over the resting outgoing one: with a width of 400 it is
        // shifted by -300 at progress 0.25 and by 0 at the end.
        in->visit(list, parentToTarget * AffineTransform::translation(-size.width * (1 - progress), 0), clip);
        return;
    }
}

} // namespace engine
