// Actions without duration: place, show, hide, call and remove-self.
#include "engine/Actions.h"

#include "NewAction.h"
#include "engine/Node.h"

#include <string>
#include <utility>

namespace engine {

namespace {

// An action of no duration that acts once per start: at its first step, or at the first update
// a composite gives it (later updates, as under an ease, do nothing).
class InstantAction : public Action {
public:
    void startWithTarget(Node* target) override
    {
        Action::startWithTarget(target);
        done_ = false;
    }
    void step(float) override { update(1); }
    void update(float) override
    {
        if (done_ || !target_) return;
        done_ = true;
        perform();
    }
    bool isDone() const override { return done_; }
    float getDuration() const override { return 0; }
    float getElapsed() const override { return 0; }

protected:
    virtual void perform() = 0;

private:
    // True once the action has acted since its start.
    bool done_ = false;
};

// Sets the target's position.
class Place : public InstantAction {
public:
    explicit Place(const Vec2& position) : position_(position) {}
    Action* clone() const override { return newAction<Place>(position_); }
    std::string getKind() const override { return "Place"; }

private:
    void perform() override { target_->setPosition(position_); }

    // Points, in the parent's space.
    Vec2 position_;
};

// Shows or hides the target.
class SetVisible : public InstantAction {
public:
    explicit SetVisible(bool visible) : visible_(visible) {}
    Action* clone() const override { return newAction<SetVisible>(visible_); }
    std::string getKind() const override { return visible_ ? "Show" : "Hide"; }

private:
    void perform() override { target_->setVisible(visible_); }

    bool visible_;
};

// Runs a function.
class Call : public InstantAction {
public:
    explicit Call(std::function<void()> callback) : callback_(std::move(callback)) {}
    Action* clone() const override { return newAction<Call>(callback_); }
    std::string getKind() const override { return "Call"; }

private:
    void perform() override
    {
        if (callback_) callback_();
    }

    // May be empty (then the step does nothing).
    std::function<void()> callback_;
};

// Removes the target from its parent.
class RemoveSelf : public InstantAction {
public:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    Action* clone() const override { return newAction<RemoveSelf>(cleanup_); }
    std::string getKind() const override { return "RemoveSelf"; }

private:
    void perform() override { target_->removeFromParentAndCleanup(cleanup_); }

    // With cleanup the node's actions (this one included) stop; without, they pause.
    bool cleanup_;
};

} // namespace

Action* Actions::place(const Vec2& position) { return newAction<Place>(position); }

Action* Actions::show() { return newAction<SetVisible>(true); }

Action* Actions::hide() { return newAction<SetVisible>(false); }

Action* Actions::call(std::function<void()> callback) { return newAction<Call>(std::move(callback)); }

Action* Actions::removeSelf(bool cleanup) { return newAction<RemoveSelf>(cleanup); }

} // namespace engine
