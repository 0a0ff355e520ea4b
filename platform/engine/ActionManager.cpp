#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <cassert>

namespace engine {

// One added action and the node it runs on.
struct ActionManager::Entry {
    // Retained while the entry is live.
    Action* action = nullptr;
    // Not retained between steps: a node's destructor removes its entries.
    Node* target = nullptr;
    // False until the first step, which calls startWithTarget.
    bool started = false;
    // False once finished or stopped; dead entries are erased outside a pass.
    bool live = true;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target)
{
    if (!action || !target) {
        log("runAction: null action or target ignored");
        return;
    }
    auto running = [action](const Entry& entry) { return entry.live && entry.action == action; };
    if (std::any_of(entries_.begin(), entries_.end(), running)) {
        log("action already running");
        return;
    }
    action->retain();
    Entry entry;
    entry.action = action;
    entry.target = target;
    entries_.push_back(entry);
}

void ActionManager::removeAction(Action* action)
{
    stopWhere([action](const Entry& entry) { return entry.action == action; }, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    stopWhere([target](const Entry& entry) { return entry.target == target; }, false);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    stopWhere([tag, target](const Entry& entry) { return entry.target == target && entry.action->getTag() == tag; },
              true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    stopWhere([tag, target](const Entry& entry) { return entry.target == target && entry.action->getTag() == tag; },
              false);
}

void ActionManager::removeAllActions()
{
    stopWhere([](const Entry&) { return true; }, false);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    for (const Entry& entry : entries_)
        if (entry.live && entry.target == target && entry.action->getTag() == tag) return entry.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& entry) {
        return entry.live && entry.target == target;
    }));
}

std::vector<ActionManager::ActionInfo> ActionManager::listActions(const Node* target) const
{
    std::vector<ActionInfo> infos;
    for (const Entry& entry : entries_) {
        if (!entry.live || entry.target != target) continue;
        const Action* action = entry.action;
        infos.push_back({action->getKind(), action->getTag(), action->getElapsed(), action->getDuration()});
    }
    return infos;
}

void ActionManager::update(float dt)
{
    assert(!updating_ && "ActionManager::update is not re-entrant");
    updating_ = true;
    // Actions added during the pass sit past `count` and first step in the next pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) stepEntry(i, dt);
    updating_ = false;
    eraseDead();
}

void ActionManager::stepEntry(size_t index, float dt)
{
    // Copies, not references: the step may add entries and so move the vector.
    const Entry entry = entries_[index];
    if (!entry.live || !entry.target->isRunning() || entry.target->isPaused()) return;
    entry.action->retain();
    entry.target->retain();
    if (!entry.started) {
        entries_[index].started = true;
        entry.action->startWithTarget(entry.target);
    }
    entry.action->step(dt);
    if (entries_[index].live && entry.action->isDone()) stopEntries({index});
    entry.target->release();
    entry.action->release();
}

void ActionManager::stopWhere(const EntryTest& test, bool firstOnly)
{
    std::vector<size_t> indices;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].live || !test(entries_[i])) continue;
        indices.push_back(i);
        if (firstOnly) break;
    }
    stopEntries(indices);
}

void ActionManager::stopEntries(const std::vector<size_t>& indices)
{
    // Mark and stop everything before releasing: a release may free objects whose destructors
    // come back here (a node removing its own actions).
    std::vector<Action*> stopped;
    for (size_t index : indices) {
        entries_[index].live = false;
        stopped.push_back(entries_[index].action);
    }
    for (Action* action : stopped) action->stop();
    eraseDead();
    for (Action* action : stopped) action->release();
}

void ActionManager::eraseDead()
{
    if (updating_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.live; }),
                   entries_.end());
}

} // namespace engine
