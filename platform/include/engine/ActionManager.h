#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes. An added action starts at the next frame step (its full dt
// counts) and steps only while its target runs and is not paused; actions step in the order
// they were started. Finished and stopped actions are released.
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
    Action* getActionByTag(int tag, Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void removeAllActions();

    // Steps every action with the already scaled `dt`.
    void update(float dt);

    // Test listing of a node's actions.
    struct ActionInfo {
        std::string kind;
        int tag;
        float elapsed;
        float duration;
    };
    std::vector<ActionInfo> listActions(const Node* target) const;

private:
    struct Entry;
    std::vector<Entry> entries_;
};

} // namespace engine
