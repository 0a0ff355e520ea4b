#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes. An added action starts at the next frame step (its full dt
// counts) and steps only while its target runs and is not paused; actions step in the order
// they were added. Finished and stopped actions are released.
// Invariants: an action instance has at most one live entry; each step retains the action and
// its target, so either may be stopped, removed or released from inside the step; actions
// added during a pass first step in the next one.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    // Retains the action. Adding an action that is already running logs
    // "action already running" and is ignored.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Stops the first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    // The first live action of the target with the tag, or nullptr.
    Action* getActionByTag(int tag, Node* target) const;
    // Live actions of the target, started or still waiting for their first step.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void removeAllActions();

    // Steps every action with the already scaled `dt`. Not re-entrant.
    void update(float dt);

    // Test listing of a node's actions.
    struct ActionInfo {
        std::string kind;
        int tag;
        // Seconds.
        float elapsed;
        float duration;
    };
    std::vector<ActionInfo> listActions(const Node* target) const;

private:
    struct Entry;
    using EntryTest = std::function<bool(const Entry&)>;

    void stepEntry(size_t index, float dt);
    // Stops the live entries that pass `test` (only the first with `firstOnly`) and releases
    // their actions.
    void stopWhere(const EntryTest& test, bool firstOnly);
    void stopEntries(const std::vector<size_t>& indices);
    // Erases dead entries unless a pass is running (it erases them at its end).
    void eraseDead();

    std::vector<Entry> entries_;
    // True during update(): entries are then only marked dead, never erased.
    bool updating_ = false;
};

} // namespace engine
