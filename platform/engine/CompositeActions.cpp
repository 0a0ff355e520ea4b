// Actions made of other actions: sequence, spawn, repeat and repeat-forever.
#include "engine/Actions.h"

#include "NewAction.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {

namespace {

// Retains every child; releases them on destruction.
class ChildList {
public:
    explicit ChildList(std::vector<Action*> children) : children_(std::move(children))
    {
        for (Action* child : children_) child->retain();
    }
    ~ChildList()
    {
        for (Action* child : children_) child->release();
    }
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    const std::vector<Action*>& get() const { return children_; }
    // Clones of every child (a failed clone is left out).
    std::vector<Action*> clones() const
    {
        std::vector<Action*> copies;
        for (const Action* child : children_)
            if (Action* copy = child->clone()) copies.push_back(copy);
        return copies;
    }

private:
    // Never null; each retained once.
    std::vector<Action*> children_;
};

bool isEndless(const Action* action) { return !std::isfinite(action->getDuration()); }

// The children that can run inside a timed composite: null and endless ones are logged and
// left out.
std::vector<Action*> timedChildren(const std::vector<Action*>& actions, const char* composite)
{
    std::vector<Action*> children;
    for (Action* action : actions) {
        if (!action) {
            log("%s: null action left out", composite);
            continue;
        }
        if (isEndless(action)) {
            log("%s: endless %s left out", composite, action->getKind().c_str());
            continue;
        }
        children.push_back(action);
    }
    return children;
}

float totalDuration(const std::vector<Action*>& children)
{
    double sum = 0;
    for (const Action* child : children) sum += child->getDuration();
    return static_cast<float>(sum);
}

float longestDuration(const std::vector<Action*>& children)
{
    float longest = 0;
    for (const Action* child : children) longest = std::max(longest, child->getDuration());
    return longest;
}

// Runs its steps one after another. Each step starts when the sequence reaches it and ends
// (update(1), stop) when the sequence passes it, once, in order, even when a frame crosses
// several steps or eased time moves back: time before the current step is given to it.
class Sequence : public ActionInterval {
public:
    explicit Sequence(std::vector<Action*> steps) : ActionInterval(totalDuration(steps)), steps_(std::move(steps))
    {
        double start = 0;
        for (const Action* step : steps_.get()) {
            starts_.push_back(start);
            start += step->getDuration();
        }
    }

    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        current_ = 0;
        currentStarted_ = false;
    }

    void update(float t) override
    {
        const std::vector<Action*>& steps = steps_.get();
        if (!target_ || steps.empty()) return;
        const double time = static_cast<double>(t) * duration_;
        const size_t goal = std::max(current_, stepAt(time));
        while (current_ < goal) {
            enterCurrent();
            steps[current_]->update(1);
            // A call step may have stopped the whole action.
            if (!target_) return;
            steps[current_]->stop();
            ++current_;
            currentStarted_ = false;
        }
        enterCurrent();
        steps[current_]->update(localTime(current_, time));
    }

    void stop() override
    {
        if (currentStarted_) steps_.get()[current_]->stop();
        currentStarted_ = false;
        ActionInterval::stop();
    }

    Action* clone() const override { return newAction<Sequence>(steps_.clones()); }
    std::string getKind() const override { return "Sequence"; }

private:
    // The last step starting at or before `time` (seconds from the start, with the finish
    // tolerance), so zero-length steps at `time` are passed over.
    size_t stepAt(double time) const
    {
        size_t index = 0;
        for (size_t i = 1; i < starts_.size(); ++i)
            if (starts_[i] <= time + kFinishTolerance) index = i;
        return index;
    }

    // Time of step `index` at sequence time `time`: exactly 0 or 1 near its ends, outside [0, 1]
    // when the time lies beyond them.
    float localTime(size_t index, double time) const
    {
        const double length = steps_.get()[index]->getDuration();
        if (length <= 0) return 1;
        const double fromStart = time - starts_[index];
        if (std::fabs(fromStart - length) <= kFinishTolerance) return 1;
        if (std::fabs(fromStart) <= kFinishTolerance) return 0;
        return static_cast<float>(fromStart / length);
    }

    void enterCurrent()
    {
        if (currentStarted_) return;
        currentStarted_ = true;
        steps_.get()[current_]->startWithTarget(target_);
    }

    ChildList steps_;
    // Seconds from the sequence start at which each step starts.
    std::vector<double> starts_;
    // Index of the step in progress; steps before it have ended.
    size_t current_ = 0;
    // True while the current step has started and not ended.
    bool currentStarted_ = false;
};

// Runs its children together; lasts as long as the longest, the shorter ones hold their end.
class Spawn : public ActionInterval {
public:
    explicit Spawn(std::vector<Action*> children)
        : ActionInterval(longestDuration(children)), children_(std::move(children))
    {
    }

    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        for (Action* child : children_.get()) child->startWithTarget(target);
    }

    void update(float t) override
    {
        const double time = static_cast<double>(t) * duration_;
        for (Action* child : children_.get()) {
            if (!target_) return;
            child->update(localTime(child, t, time));
        }
    }

    void stop() override
    {
        for (Action* child : children_.get()) child->stop();
        ActionInterval::stop();
    }

    Action* clone() const override { return newAction<Spawn>(children_.clones()); }
    std::string getKind() const override { return "Spawn"; }

private:
    // The longest child sees the spawn's time; shorter ones their share of it, held at 1 once
    // they are through.
    float localTime(const Action* child, float t, double time) const
    {
        const double length = child->getDuration();
        if (length <= 0) return 1;
        if (length >= duration_) return t;
        if (time + kFinishTolerance >= length) return 1;
        return static_cast<float>(time / length);
    }

    ChildList children_;
};

// Runs its body `times` times back to back. The cycle and its time come from the total time,
// so no time is lost between cycles; each cycle starts and ends the body once.
class Repeat : public ActionInterval {
public:
    Repeat(Action* body, unsigned times)
        : ActionInterval(body->getDuration() * static_cast<float>(times)), body_({body}), times_(times)
    {
    }

    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        cycle_ = 0;
        bodyStarted_ = false;
    }

    void update(float t) override
    {
        if (!target_ || times_ == 0) return;
        Action* body = this->body();
        const double cycles = static_cast<double>(t) * times_;
        const unsigned goal = std::max(cycle_, cycleAt(cycles));
        while (cycle_ < goal) {
            enterBody();
            body->update(1);
            if (!target_) return;
            body->stop();
            ++cycle_;
            bodyStarted_ = false;
        }
        enterBody();
        body->update(localTime(cycles));
    }

    void stop() override
    {
        if (bodyStarted_) body()->stop();
        bodyStarted_ = false;
        ActionInterval::stop();
    }

    Action* clone() const override
    {
        Action* copy = body()->clone();
        return copy ? newAction<Repeat>(copy, times_) : nullptr;
    }
    std::string getKind() const override { return "Repeat"; }

private:
    Action* body() const { return body_.get().front(); }

    void enterBody()
    {
        if (bodyStarted_) return;
        bodyStarted_ = true;
        body()->startWithTarget(target_);
    }

    // The finish tolerance in cycles.
    double tolerance() const
    {
        const double length = body()->getDuration();
        return length > 0 ? kFinishTolerance / length : 0;
    }

    unsigned cycleAt(double cycles) const
    {
        const double whole = std::floor(cycles + tolerance());
        return static_cast<unsigned>(std::clamp(whole, 0.0, static_cast<double>(times_ - 1)));
    }

    float localTime(double cycles) const
    {
        if (body()->getDuration() <= 0) return 1;
        const double local = cycles - cycle_;
        if (std::fabs(local - 1) <= tolerance()) return 1;
        if (std::fabs(local) <= tolerance()) return 0;
        return static_cast<float>(local);
    }

    // The one body.
    ChildList body_;
    unsigned times_;
    // Index of the cycle in progress, < times_.
    unsigned cycle_ = 0;
    bool bodyStarted_ = false;
};

// Restarts its body each time it ends and never finishes. Each frame's time goes to the body;
// the time past a cycle's end starts the next cycle, so the cycles never drift. A body of zero
// length runs once a frame.
class RepeatForever : public Action {
public:
    explicit RepeatForever(Action* body) : body_({body}) {}

    void startWithTarget(Node* target) override
    {
        Action::startWithTarget(target);
        elapsed_ = 0;
        body()->startWithTarget(target);
    }

    void step(float dt) override
    {
        elapsed_ += dt;
        Action* body = this->body();
        body->step(dt);
        while (target_ && body->isDone()) {
            const float overflow = body->getElapsed() - body->getDuration();
            body->stop();
            body->startWithTarget(target_);
            if (body->getDuration() <= 0) return;
            body->step(overflow);
        }
    }

    // It has no timeline of its own: composites and eases never hold it.
    void update(float) override {}
    bool isDone() const override { return false; }

    void stop() override
    {
        body()->stop();
        Action::stop();
    }

    Action* clone() const override
    {
        Action* copy = body()->clone();
        return copy ? newAction<RepeatForever>(copy) : nullptr;
    }
    float getDuration() const override { return std::numeric_limits<float>::infinity(); }
    std::string getKind() const override { return "RepeatForever"; }
    float getElapsed() const override { return static_cast<float>(elapsed_); }

private:
    Action* body() const { return body_.get().front(); }

    // The one body, never endless.
    ChildList body_;
    // Seconds since the start.
    double elapsed_ = 0;
};

} // namespace

Action* Actions::sequence(const std::vector<Action*>& actions)
{
    return newAction<Sequence>(timedChildren(actions, "sequence"));
}

Action* Actions::spawn(const std::vector<Action*>& actions)
{
    return newAction<Spawn>(timedChildren(actions, "spawn"));
}

Action* Actions::repeatForever(Action* action)
{
    if (!action) {
        log("repeatForever: null action");
        return nullptr;
    }
    if (isEndless(action)) return action;
    return newAction<RepeatForever>(action);
}

Action* Actions::repeat(Action* action, unsigned times)
{
    if (!action) {
        log("repeat: null action");
        return nullptr;
    }
    if (isEndless(action)) {
        log("repeat: %s is endless already, left as it is", action->getKind().c_str());
        return action;
    }
    return newAction<Repeat>(action, times);
}

} // namespace engine
