#pragma once

#include "sdk/InterstitialAd.h"
#include "sdk/testing/AdsScript.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {
class App;
class FutureState;
} // namespace sdk

namespace sdk::ads {

// The ads stand-in behind every InterstitialAd: per-ad progress, the results still to deliver,
// the script and the record. Timed outcomes ride on keyed one-shots of the engine scheduler (no
// target), so they follow scaled virtual time; an outcome whose ad is gone is dropped.
// Invariants: the lock is never held while a callback, listener or observer runs; ads and the
// scheduler are only touched by the thread running the game, or while it waits for delivery.
class AdsService {
public:
    using Script = testing::AdsScript;

    static AdsService& instance();

    void recordAppInitialize(const App& app);
    void registerAd(InterstitialAd& ad);
    void unregisterAd(InterstitialAd& ad);
    Future<void> initialize(InterstitialAd& ad, InterstitialAd::AdParent parent, const std::string& adUnitId);
    Future<void> load(InterstitialAd& ad, const AdRequest& request);
    Future<void> show(InterstitialAd& ad);

    // --- script -------------------------------------------------------------------------------
    void setMode(Script::Mode mode);
    Script::Mode mode() const;
    void setLoadOutcome(Script::LoadOutcome outcome);
    Script::LoadOutcome loadOutcome() const;
    size_t pendingCount(Script::Call call) const;
    bool complete(Script::Call call, int error, const std::string& message, Script::Delivery delivery);
    bool firePresentationChange(int state, Script::Delivery delivery);
    size_t liveAdCount() const;
    std::vector<testing::AdEvent> events() const;
    void setObserver(std::function<void(const testing::AdEvent&)> observer);
    void reset();

private:
    // What the stand-in knows of one live ad.
    struct Slot {
        InterstitialAd* ad = nullptr;
        bool initializeCalled = false;
        bool initialized = false;
        bool loaded = false;
        bool showCalled = false;
    };
    // A result still to complete, or a presentation change still to make.
    struct Outcome {
        enum class Kind { INITIALIZE, LOAD, SHOW, PRESENT };
        unsigned long id = 0;
        Kind kind = Kind::INITIALIZE;
        int ad = 0;
        // nullptr for PRESENT.
        std::shared_ptr<FutureState> result;
        int error = 0;
        std::string message;
        // PRESENT: the new state.
        int state = 0;
        // A successful desktop show: covering comes with it and hiding follows.
        bool presents = false;
    };

    AdsService() = default;

    static Outcome::Kind kindOf(Script::Call call);
    static Outcome outcomeFor(Outcome::Kind kind, int ad);
    Slot& slotFor(InterstitialAd& ad);
    // Keeps `outcome` pending; with a delay >= 0 it is delivered by the scheduler after it.
    std::shared_ptr<FutureState> enqueue(Outcome outcome, float delay);
    // Delivery of a timed outcome: runs on the game's thread inside the frame.
    void fire(unsigned long id);
    void deliver(const std::vector<Outcome>& batch, Script::Delivery delivery);
    void deliverOne(const Outcome& outcome);
    void record(const testing::AdEvent& event);
    testing::AdEvent eventFor(const Outcome& outcome) const;

    mutable std::mutex mutex_;
    Script::Mode mode_ = Script::Mode::DESKTOP;
    Script::LoadOutcome loadOutcome_ = Script::LoadOutcome::FILL;
    // Ad serial number -> slot.
    std::map<int, Slot> slots_;
    // Oldest first.
    std::vector<Outcome> pending_;
    unsigned long nextOutcomeId_ = 1;
    std::vector<testing::AdEvent> events_;
    std::function<void(const testing::AdEvent&)> observer_;
};

} // namespace sdk::ads
