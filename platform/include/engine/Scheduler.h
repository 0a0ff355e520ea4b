#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Runs per-frame updates, interval timers and one-shots in scaled virtual time.
// Entries bound to a node run only while it runs and is not paused; entries without a node
// always run. Entries added during a pass run from the next frame; entries removed during it
// never run again. The same key on the same target replaces the entry and resets its time.
class Scheduler {
public:
    // Every-frame repeat count for schedule().
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();

    // Calls target->update(dt) once a frame; a second request is a no-op.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(Node* target) const;

    // Interval timer: after `delay`, the callback runs each time the summed scaled time reaches
    // `interval` (the sum is passed, the interval subtracted, the remainder kept), at most once a
    // frame; interval 0 = every frame. It runs 1 + `repeat` times (REPEAT_FOREVER: no end).
    void schedule(const std::function<void(float)>& callback, Node* target, float interval, unsigned repeat,
                  float delay, const std::string& key);
    // One-shot after `delay` (0: next frame, never inside this call).
    void scheduleOnce(const std::function<void(float)>& callback, Node* target, float delay, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    bool isScheduled(const std::string& key, Node* target) const;
    // Removes the target's timers and its update.
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();

    // Global time scale (default 1): every scheduled time, action and transition runs at dt x it.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Runs updates (scheduling order), then timers and one-shots (scheduling order) with the
    // already scaled `dt`.
    void update(float dt);

    // Number of live entries (tests).
    size_t getEntryCount() const;

private:
    struct Entry;
    void add(std::unique_ptr<Entry> entry);
    bool canRun(const Entry& entry) const;
    void runEntry(Entry& entry, float dt);
    void removeDead();

    std::vector<std::unique_ptr<Entry>> updates_;
    std::vector<std::unique_ptr<Entry>> timers_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
    unsigned long pass_ = 0;
};

} // namespace engine
