#pragma once

#include "engine/Ref.h"

#include <string>

namespace engine {

class Node;

// A timed change applied to one target node by the action manager. An action instance runs on
// one node at a time; clone() gives an independent copy in its start state. Between
// startWithTarget() and stop() the action has a target; a stopped action takes no further step.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Binds the action to `target` and takes its start values. Called by the action manager at
    // the first frame step after runAction (and by composites when they reach the action).
    virtual void startWithTarget(Node* target);
    // Advances by `dt` scaled seconds.
    virtual void step(float dt) = 0;
    // Applies the state at eased time `t` (0 = start, 1 = end; values outside are allowed).
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    // Called when the action ends or is stopped; it then takes no further step. Composites
    // check getTarget() after each child step, so a stop from inside a call step ends them.
    virtual void stop();
    // A new autoreleased action with the same parameters (not the tag) in its start state;
    // composites clone their children.
    virtual Action* clone() const = 0;
    // Seconds; 0 for instant actions, infinity for endless ones.
    virtual float getDuration() const = 0;
    // Kind name for test listings ("MoveBy", "Sequence", ...).
    virtual std::string getKind() const = 0;
    // Seconds run so far.
    virtual float getElapsed() const = 0;

    // The node the action runs on; nullptr before the start and after stop().
    Node* getTarget() const { return target_; }
    // The node of the last start; kept after stop().
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // Not retained: the action manager keeps the node alive while it steps it.
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

} // namespace engine
