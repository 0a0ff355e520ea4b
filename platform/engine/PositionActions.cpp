// Timed position actions: move, jump and cardinal spline, each relative to the start.
#include "engine/Actions.h"

#include "NewAction.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

namespace {

// A timed action that moves its target along start + offset(t). The start absorbs every
// outside change of the position between two steps, so drags, physics and other position
// actions stack with it. Without outside moves the target ends exactly at start + offset(1).
class PositionAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        start_ = target->getPosition();
        previous_ = start_;
    }

    void update(float t) override
    {
        if (!target_) return;
        start_ += target_->getPosition() - previous_;
        target_->setPosition(start_ + offset(t));
        previous_ = target_->getPosition();
    }

protected:
    using ActionInterval::ActionInterval;

    // Points from the start at time t (t may lie outside [0, 1]).
    virtual Vec2 offset(float t) const = 0;

private:
    // Points: the start position plus the outside moves so far.
    Vec2 start_;
    // Points: the position this action left the target at.
    Vec2 previous_;
};

// Moves by a fixed delta.
class MoveBy : public PositionAction {
public:
    MoveBy(float duration, const Vec2& delta) : PositionAction(duration), delta_(delta) {}
    Action* clone() const override { return newAction<MoveBy>(duration_, delta_); }
    std::string getKind() const override { return "MoveBy"; }

protected:
    Vec2 offset(float t) const override { return delta_ * t; }

    // Points.
    Vec2 delta_;
};

// Moves to a position: a move by the difference taken at the start.
class MoveTo : public MoveBy {
public:
    MoveTo(float duration, const Vec2& end) : MoveBy(duration, Vec2::ZERO), end_(end) {}
    void startWithTarget(Node* target) override
    {
        MoveBy::startWithTarget(target);
        delta_ = end_ - target->getPosition();
    }
    Action* clone() const override { return newAction<MoveTo>(duration_, end_); }
    std::string getKind() const override { return "MoveTo"; }

private:
    // Points, in the parent's space.
    Vec2 end_;
};

// Jumps by a delta: the straight move plus `jumps` arcs of `height`.
class JumpBy : public PositionAction {
public:
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : PositionAction(duration), delta_(delta), height_(height), jumps_(jumps)
    {
    }
    Action* clone() const override { return newAction<JumpBy>(duration_, delta_, height_, jumps_); }
    std::string getKind() const override { return "JumpBy"; }

protected:
    Vec2 offset(float t) const override
    {
        const float phase = t * static_cast<float>(jumps_);
        const float f = phase - std::floor(phase);
        return delta_ * t + Vec2(0, height_ * 4 * f * (1 - f));
    }

    // Points.
    Vec2 delta_;
    // Points above the straight path at the top of each arc.
    float height_;
    // Number of arcs; 0 gives a straight move.
    int jumps_;
};

// Jumps to a position: a jump by the difference taken at the start.
class JumpTo : public JumpBy {
public:
    JumpTo(float duration, const Vec2& end, float height, int jumps)
        : JumpBy(duration, Vec2::ZERO, height, jumps), end_(end)
    {
    }
    void startWithTarget(Node* target) override
    {
        JumpBy::startWithTarget(target);
        delta_ = end_ - target->getPosition();
    }
    Action* clone() const override { return newAction<JumpTo>(duration_, end_, height_, jumps_); }
    std::string getKind() const override { return "JumpTo"; }

private:
    // Points, in the parent's space.
    Vec2 end_;
};

// Follows a cardinal spline through points relative to the start, with equal time per segment.
class SplineBy : public PositionAction {
public:
    SplineBy(float duration, std::vector<Vec2> points, float tension)
        : PositionAction(duration), points_(std::move(points)), tension_(tension)
    {
    }
    Action* clone() const override { return newAction<SplineBy>(duration_, points_, tension_); }
    std::string getKind() const override { return "SplineBy"; }

protected:
    Vec2 offset(float t) const override
    {
        if (points_.empty()) return Vec2::ZERO;
        if (points_.size() == 1) return points_.front();
        const long segments = static_cast<long>(points_.size()) - 1;
        const float u = t * static_cast<float>(segments);
        const long index = std::clamp(static_cast<long>(std::floor(u)), 0L, segments - 1);
        return segmentPoint(index, u - static_cast<float>(index));
    }

private:
    // Point `index` with the end points repeated beyond both ends.
    const Vec2& pointAt(long index) const
    {
        const long last = static_cast<long>(points_.size()) - 1;
        return points_[static_cast<size_t>(std::clamp(index, 0L, last))];
    }

    // The Hermite curve from point `index` to the next at local time s, with tangents
    // c x (next - previous) at both ends. At s = 1 it is exactly the next point.
    Vec2 segmentPoint(long index, float s) const
    {
        const float c = (1 - tension_) / 2;
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2 * s3 - 3 * s2 + 1;
        const float h10 = s3 - 2 * s2 + s;
        const float h01 = -2 * s3 + 3 * s2;
        const float h11 = s3 - s2;
        const Vec2& p0 = pointAt(index - 1);
        const Vec2& p1 = pointAt(index);
        const Vec2& p2 = pointAt(index + 1);
        const Vec2& p3 = pointAt(index + 2);
        return p0 * (-c * h10) + p1 * (h00 - c * h11) + p2 * (h01 + c * h10) + p3 * (c * h11);
    }

    // Points relative to the start.
    std::vector<Vec2> points_;
    // 0 gives the Catmull-Rom curve, 1 straight segments that stop at each point.
    float tension_;
};

} // namespace

Action* Actions::moveBy(float duration, const Vec2& delta) { return newAction<MoveBy>(duration, delta); }

Action* Actions::moveTo(float duration, const Vec2& position) { return newAction<MoveTo>(duration, position); }

Action* Actions::jumpBy(float duration, const Vec2& delta, float height, int jumps)
{
    return newAction<JumpBy>(duration, delta, height, jumps);
}

Action* Actions::jumpTo(float duration, const Vec2& position, float height, int jumps)
{
    return newAction<JumpTo>(duration, position, height, jumps);
}

Action* Actions::splineBy(float duration, const std::vector<Vec2>& points, float tension)
{
    if (points.empty()) log("splineBy: no points, the action only waits");
    return newAction<SplineBy>(duration, points, tension);
}

} // namespace engine
