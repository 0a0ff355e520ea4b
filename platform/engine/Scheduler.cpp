#include "engine/Scheduler.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine {

namespace {
// Summed frame times within this many seconds of a deadline count as reaching it, so that
// frames of 0.02 s reach whole seconds despite float rounding.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

// One scheduled call. Update entries use only the target and the flags; timers also use the key,
// the times and the run count.
struct Scheduler::Entry {
    Node* target = nullptr;
    std::function<void(float)> callback;
    bool isUpdate = false;
    std::string key;
    double interval = 0;
    double delay = 0;
    bool inDelay = false;
    unsigned repeat = 0;
    unsigned timesRun = 0;
    double elapsed = 0;
    bool dead = false;
    // The update pass during which the entry was added; it first runs in a later pass.
    unsigned long addedInPass = 0;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

void Scheduler::add(std::unique_ptr<Entry> entry)
{
    entry->addedInPass = pass_;
    if (entry->isUpdate)
        updates_.push_back(std::move(entry));
    else
        timers_.push_back(std::move(entry));
}

void Scheduler::scheduleUpdate(Node* target)
{
    // Refuses a null target, which lets update() use the target of an update entry without testing
    // it.
    if (!target || isUpdateScheduled(target)) return;
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->isUpdate = true;
    add(std::move(entry));
}

void Scheduler::unscheduleUpdate(Node* target)
{
    for (auto& entry : updates_)
        if (entry->target == target) entry->dead = true;
    // During a pass the entry is only marked, because erasing would shift the indexes and free an
    // entry still in use.
    if (!updating_) removeDead();
}

bool Scheduler::isUpdateScheduled(Node* target) const
{
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const auto& e) { return !e->dead && e->target == target; });
}

void Scheduler::schedule(const std::function<void(float)>& callback, Node* target, float interval, unsigned repeat,
                         float delay, const std::string& key)
{
    if (!callback) return;
    unschedule(key, target);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = callback;
    entry->key = key;
    entry->interval = std::max(0.0f, interval);
    entry->delay = std::max(0.0f, delay);
    entry->inDelay = delay > 0;
    entry->repeat = repeat;
    add(std::move(entry));
}

void Scheduler::scheduleOnce(const std::function<void(float)>& callback, Node* target, float delay,
                             const std::string& key)
{
    // Zero repeats means one run, after which runEntry marks the entry dead.
    schedule(callback, target, 0, 0, delay, key);
    // A one-shot always waits for its delay (0 included) before its single run.
    for (auto& entry : timers_)
        if (!entry->dead && entry->target == target && entry->key == key) entry->inDelay = true;
}

void Scheduler::unschedule(const std::string& key, Node* target)
{
    for (auto& entry : timers_)
        if (entry->target == target && entry->key == key) entry->dead = true;
    if (!updating_) removeDead();
}

bool Scheduler::isScheduled(const std::string& key, Node* target) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& e) { return !e->dead && e->target == target && e->key == key; });
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    for (auto& entry : updates_)
        if (entry->target == target) entry->dead = true;
    for (auto& entry : timers_)
        if (entry->target == target) entry->dead = true;
    if (!updating_) removeDead();
}

void Scheduler::unscheduleAll()
{
    for (auto& entry : updates_) entry->dead = true;
    for (auto& entry : timers_) entry->dead = true;
    if (!updating_) removeDead();
}

size_t Scheduler::getEntryCount() const
{
    auto alive = [](const auto& e) { return !e->dead; };
    return static_cast<size_t>(std::count_if(updates_.begin(), updates_.end(), alive) +
                               std::count_if(timers_.begin(), timers_.end(), alive));
}

bool Scheduler::canRun(const Entry& entry) const
{
    // An entry added in pass 5 is held back until pass 6. One added between passes carries the
    // last pass number, so the next pass can run it.
    if (entry.dead || entry.addedInPass >= pass_) return false;
    // A timer without a target has no node to pause it and runs whenever it is due.
    return !entry.target || (entry.target->isRunning() && !entry.target->isPaused());
}

void Scheduler::update(float dt)
{
    ++pass_;
    updating_ = true;
    // Indexes, not iterators: callbacks may add entries (they wait for the next pass).
    for (size_t i = 0; i < updates_.size(); ++i) {
        // The reference survives growth of the vector, since each entry lives in its own heap
        // block.
        Entry& entry = *updates_[i];
        if (!canRun(entry)) continue;
        // Keeps the node alive if its own update drops the last other reference to it.
        entry.target->retain();
        entry.target->update(dt);
        entry.target->release();
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Entry& entry = *timers_[i];
        if (canRun(entry)) runEntry(entry, dt);
    }
    updating_ = false;
    removeDead();
}

void Scheduler::runEntry(Entry& entry, float dt)
{
    // Time builds up only in passes where the entry can run, so a paused target's timer resumes
    // where it stopped.
    entry.elapsed += dt;
    double deadline = entry.inDelay ? entry.delay : entry.interval;
    if (entry.elapsed + kTimeEpsilon < deadline) return;

    // The callback gets the whole time gathered, not the interval. With interval 0.05 and frames
    // of 0.02, the third frame fires with 0.06 and carries 0.01 over. A long frame still fires
    // once, and its surplus makes later passes fire sooner.
    float passed = static_cast<float>(entry.elapsed);
    // A zero deadline (every frame) keeps no remainder: each call gets that frame's time.
    entry.elapsed = deadline > 0 ? std::max(0.0, entry.elapsed - deadline) : 0.0;
    entry.inDelay = false;
    ++entry.timesRun;
    // The first run is not a repeat: repeat = 2 gives three runs, counting the one that ends the
    // delay.
    if (entry.repeat != REPEAT_FOREVER && entry.timesRun > entry.repeat) entry.dead = true;

    // The callback may unschedule (even itself) and so free the entry's function: run a copy.
    std::function<void(float)> callback = entry.callback;
    Node* target = entry.target;
    if (target) target->retain();
    callback(passed);
    if (target) target->release();
}

void Scheduler::removeDead()
{
    auto isDead = [](const auto& e) { return e->dead; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), isDead), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), isDead), timers_.end());
}

} // namespace engine
