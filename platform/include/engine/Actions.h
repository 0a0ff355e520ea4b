#pragma once

#include "engine/Vec2.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Action;

// Factories of every action kind. Each returns a new autoreleased action, ready for
// Node::runAction or a composite (nullptr only when allocation fails or a required action is
// missing, which is logged). Durations are scaled seconds (negative counts as 0), angles are
// degrees clockwise, opacities 0..255. The factories are defined next to the kinds they build
// (InstantActions.cpp, PositionActions.cpp, PropertyActions.cpp, CompositeActions.cpp,
// EaseActions.cpp).
class Actions {
public:
    // --- position ----------------------------------------------------------------------------
    // Each step adds the path's own change since its previous step to the node's current
    // position, so drags, physics and other position actions stack with it. Without outside
    // moves the node ends exactly at start + delta.
    static Action* moveBy(float duration, const Vec2& delta);
    // A move by (position - start), the delta taken at the start.
    static Action* moveTo(float duration, const Vec2& position);
    // Offset at time t: delta x t + (0, height x 4f(1 - f)), f = frac(t x jumps).
    static Action* jumpBy(float duration, const Vec2& delta, float height, int jumps);
    // A jump by (position - start), the delta taken at the start.
    static Action* jumpTo(float duration, const Vec2& position, float height, int jumps);
    // A cardinal spline through start + p for each point, in equal time per segment, with
    // c = (1 - tension) / 2 and the end points repeated. The first step goes to about start + p0.
    static Action* splineBy(float duration, const std::vector<Vec2>& points, float tension);
    // Sets the position at once.
    static Action* place(const Vec2& position);

    // --- scale, rotation, opacity, visibility: absolute from the value at the start -----------
    static Action* scaleTo(float duration, float scale);
    static Action* scaleTo(float duration, float scaleX, float scaleY);
    // Ends at start scale x factor.
    static Action* scaleBy(float duration, float factor);
    static Action* scaleBy(float duration, float factorX, float factorY);
    // Ends at start rotation + degrees.
    static Action* rotateBy(float duration, float degrees);
    // Turns the short way: the start is reduced modulo 360 and the difference wrapped into
    // [-180, 180] (+180 stays).
    static Action* rotateTo(float duration, float degrees);
    // To 255.
    static Action* fadeIn(float duration);
    // To 0.
    static Action* fadeOut(float duration);
    static Action* fadeTo(float duration, uint8_t opacity);
    static Action* show();
    static Action* hide();

    // --- time and calls -------------------------------------------------------------------------
    static Action* delay(float duration);
    // Runs `callback` once, at the step that reaches it.
    static Action* call(std::function<void()> callback);
    // Removes the target from its parent (with cleanup, which stops this action too).
    static Action* removeSelf(bool cleanup = true);

    // --- composites: they retain their children; a child belongs to one composite ------------
    // Runs the actions one after another; a frame that crosses several finishes each in order.
    // Null and endless children are logged and left out.
    static Action* sequence(const std::vector<Action*>& actions);
    template <class... More> static Action* sequence(Action* first, More*... more)
    {
        return sequence(std::vector<Action*>{first, more...});
    }
    // Runs the actions together; lasts as long as the longest.
    static Action* spawn(const std::vector<Action*>& actions);
    template <class... More> static Action* spawn(Action* first, More*... more)
    {
        return spawn(std::vector<Action*>{first, more...});
    }
    // Restarts the action each time it ends, carrying the overflow time into the next cycle;
    // it never finishes. A body of zero length runs once a frame.
    static Action* repeatForever(Action* action);
    // Runs the action `times` times back to back (duration = times x its duration).
    static Action* repeat(Action* action, unsigned times);

    // --- eases: the action sees eased time, which may leave [0, 1] -----------------------------
    // Period p, s = p / 4: -2^(10(t-1)) sin((t-1-s) 2pi/p).
    static Action* easeElasticIn(Action* action, float period = 0.3f);
    // 2^(-10t) sin((t-s) 2pi/p) + 1.
    static Action* easeElasticOut(Action* action, float period = 0.3f);
    // With u = 2t: the in curve for u < 1 and the out curve after, each at half height.
    static Action* easeElasticInOut(Action* action, float period = 0.3f);
    // Overshoots before settling: (t-1)^2 ((k+1)(t-1) + k) + 1, k = 1.70158.
    static Action* easeBackOut(Action* action);
};

} // namespace engine
