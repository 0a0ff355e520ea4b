/*
 * Turns ad calls into queued outcomes and delivers them later to futures and listeners. A public
 * call records an event, checks the ad's slot under the mutex, and queues an outcome whose error
 * is already decided. A scheduler timer then delivers it through fire(), or the script does so
 * through complete(). Both paths end in deliverOne(), which updates the slot before it completes
 * the future. One non-recursive mutex guards slots, pending outcomes, events and settings, so it
 * must be free whenever record(), enqueue() or deliver() is called.
 */
#include "AdsService.h"

#include "FutureState.h"

#include "sdk/AdError.h"
#include "sdk/AdRequest.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <thread>

namespace sdk::ads {

namespace {

using testing::AdEvent;
using Script = testing::AdsScript;

// Virtual seconds a desktop initialisation or load takes, and a desktop ad stays on screen.
constexpr float kDesktopAnswerDelay = 0.5f;
constexpr float kDesktopShowTime = 2.0f;
// Delay of an outcome nothing delivers on its own (it waits for the script).
constexpr float kUntimed = -1.0f;
// Delay of an outcome due on the next frame.
constexpr float kNextFrame = 0.0f;
constexpr int kCovering = static_cast<int>(InterstitialAd::PresentationState::COVERING_UI);
constexpr int kHidden = static_cast<int>(InterstitialAd::PresentationState::HIDDEN);

AdEvent callEvent(AdEvent::Kind kind, const InterstitialAd& ad)
{
    AdEvent event;
    event.kind = kind;
    event.ad = ad.id();
    return event;
}

} // namespace

AdsService& AdsService::instance()
{
    // Never destroyed, so ads that outlive static destruction can still unregister.
    static AdsService* service = new AdsService();
    return *service;
}

void AdsService::recordAppInitialize(const App& app)
{
    AdEvent event;
    event.kind = AdEvent::Kind::APP_INITIALIZE;
    event.app = &app;
    record(event);
}

void AdsService::registerAd(InterstitialAd& ad)
{
    std::lock_guard<std::mutex> lock(mutex_);
    slotFor(ad);
}

// Erasing both the slot and the pending outcomes is what cancels an ad's work. A timer already
// scheduled still runs, but fire() no longer finds its id and returns. The futures of the dropped
// outcomes stay PENDING.
void AdsService::unregisterAd(InterstitialAd& ad)
{
    std::lock_guard<std::mutex> lock(mutex_);
    slots_.erase(ad.id());
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [&](const Outcome& outcome) { return outcome.ad == ad.id(); }),
        pending_.end());
}

AdsService::Outcome AdsService::outcomeFor(Outcome::Kind kind, int ad)
{
    Outcome outcome;
    outcome.kind = kind;
    outcome.ad = ad;
    return outcome;
}

// The caller must hold mutex_, and may use the returned reference only while holding it. A missing
// slot is created with its flags at their defaults, and the pointer is refreshed on every call.
AdsService::Slot& AdsService::slotFor(InterstitialAd& ad)
{
    Slot& slot = slots_[ad.id()];
    slot.ad = &ad;
    return slot;
}

// The call itself claims the initialisation, not its completion. A second call is therefore
// refused even while the first is pending, or after the script completed the first with an error.
Future<void> AdsService::initialize(InterstitialAd& ad, InterstitialAd::AdParent parent, const std::string& adUnitId)
{
    AdEvent event = callEvent(AdEvent::Kind::INITIALIZE, ad);
    event.parent = parent;
    event.adUnitId = adUnitId;
    record(event);

    Outcome outcome = outcomeFor(Outcome::Kind::INITIALIZE, ad.id());
    // Refusals keep this delay, so they too arrive on the next frame and not inside the call.
    float delay = kNextFrame;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& slot = slotFor(ad);
        if (slot.initializeCalled) {
            outcome.error = AD_ERROR_ALREADY_INITIALIZED;
            outcome.message = "The ad is already initialised.";
        } else {
            slot.initializeCalled = true;
            // The mode is read once here, so switching it later does not retime an outcome already
            // queued.
            delay = mode_ == Script::Mode::DESKTOP ? kDesktopAnswerDelay : kUntimed;
        }
    }
    return Future<void>(enqueue(std::move(outcome), delay));
}

// Requires a delivered successful initialisation, not just a call to initialize(). Repeated loads
// are accepted, since no flag marks a load as called. The scripted result is fixed at call time: a
// load made under FAIL still reports AD_ERROR_NO_FILL 0.5 s later if the setting changes to FILL
// meanwhile.
Future<void> AdsService::load(InterstitialAd& ad, const AdRequest& request)
{
    AdEvent event = callEvent(AdEvent::Kind::REQUEST, ad);
    event.request = request;
    record(event);

    Outcome outcome = outcomeFor(Outcome::Kind::LOAD, ad.id());
    float delay = kNextFrame;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& slot = slotFor(ad);
        if (!slot.initialized) {
            outcome.error = AD_ERROR_UNINITIALIZED;
            outcome.message = "The ad has not been initialised.";
        } else if (mode_ == Script::Mode::MANUAL || loadOutcome_ == Script::LoadOutcome::NONE) {
            delay = kUntimed;
        } else {
            delay = kDesktopAnswerDelay;
            if (loadOutcome_ == Script::LoadOutcome::FAIL) {
                outcome.error = AD_ERROR_NO_FILL;
                outcome.message = Script::kNoFillMessage;
            }
        }
    }
    return Future<void>(enqueue(std::move(outcome), delay));
}

// The load check comes first, and a refused show leaves showCalled unset, so showing too early
// does not use up the ad's single show.
Future<void> AdsService::show(InterstitialAd& ad)
{
    record(callEvent(AdEvent::Kind::SHOW, ad));

    Outcome outcome = outcomeFor(Outcome::Kind::SHOW, ad.id());
    float delay = kNextFrame;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& slot = slotFor(ad);
        if (!slot.loaded) {
            outcome.error = AD_ERROR_NOT_LOADED;
            outcome.message = "The ad has not been loaded.";
        } else if (slot.showCalled) {
            outcome.error = AD_ERROR_ALREADY_SHOWN;
            outcome.message = "The ad has already been shown.";
        } else {
            slot.showCalled = true;
            // Marks a show that brings its own covering and hiding changes when fire() delivers
            // it. In MANUAL mode those changes come only from firePresentationChange().
            outcome.presents = mode_ == Script::Mode::DESKTOP;
            delay = outcome.presents ? kNextFrame : kUntimed;
        }
    }
    return Future<void>(enqueue(std::move(outcome), delay));
}

// Queues an outcome and, for a delay of 0 or more, schedules its delivery. A negative delay leaves
// it waiting for complete(). Presentation changes have no future, so for them the result is null.
std::shared_ptr<FutureState> AdsService::enqueue(Outcome outcome, float delay)
{
    if (outcome.kind != Outcome::Kind::PRESENT) outcome.result = std::make_shared<FutureState>();
    // The future's state and the id are copied out because the outcome is moved into the queue
    // before they are needed.
    std::shared_ptr<FutureState> result = outcome.result;
    unsigned long id = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Ids keep counting across reset(), so a timer left from before a reset can never match a
        // newer outcome. The id also makes the scheduler key unique: outcome 7 uses "sdk.ads.7".
        id = outcome.id = nextOutcomeId_++;
        pending_.push_back(std::move(outcome));
    }
    if (delay >= 0) {
        engine::Director::getInstance()->getScheduler()->scheduleOnce([id](float) { AdsService::instance().fire(id); },
                                                                      nullptr, delay, "sdk.ads." + std::to_string(id));
    }
    return result;
}

// Takes the outcome out of the queue under the lock, then delivers it without the lock. For a
// desktop show the batch is the covering change (state 1) followed by the show's completion, and a
// hiding change (state 0) is queued for 2 s later.
void AdsService::fire(unsigned long id)
{
    std::vector<Outcome> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found =
            std::find_if(pending_.begin(), pending_.end(), [&](const Outcome& outcome) { return outcome.id == id; });
        // The outcome may be gone already: completed early by the script, dropped with its ad, or
        // cleared by a reset.
        if (found == pending_.end()) return;
        if (found->presents) {
            Outcome covering = outcomeFor(Outcome::Kind::PRESENT, found->ad);
            covering.state = kCovering;
            batch.push_back(covering);
        }
        batch.push_back(std::move(*found));
        pending_.erase(found);
    }
    // The outcome that fired is always last in the batch. The hiding change is queued before
    // delivery so that, if a callback destroys the ad, unregisterAd() removes this change as well.
    if (batch.back().presents) {
        Outcome hiding = outcomeFor(Outcome::Kind::PRESENT, batch.back().ad);
        hiding.state = kHidden;
        enqueue(std::move(hiding), kDesktopShowTime);
    }
    deliver(batch, Script::Delivery::HELPER_THREAD);
}

// Delivers the batch in order and returns only when it is done. The join keeps the captured batch
// reference valid, and means a callback on the helper thread must not wait for the calling thread.
void AdsService::deliver(const std::vector<Outcome>& batch, Script::Delivery delivery)
{
    auto run = [this, &batch] {
        for (const Outcome& outcome : batch) deliverOne(outcome);
    };
    if (delivery == Script::Delivery::THIS_THREAD) {
        run();
        return;
    }
    std::thread helper(run);
    helper.join();
}

void AdsService::deliverOne(const Outcome& outcome)
{
    InterstitialAd* ad = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = slots_.find(outcome.ad);
        // The ad can vanish between two outcomes of one batch, for example when its listener
        // destroys it on the covering change; the rest is then skipped.
        if (found == slots_.end()) return;
        Slot& slot = found->second;
        ad = slot.ad;
        // The flags are set before the future completes, so a completion callback can go straight
        // on to loadAd() or show() and be accepted. A failed outcome leaves them as they were.
        if (outcome.error == 0 && outcome.kind == Outcome::Kind::INITIALIZE) slot.initialized = true;
        if (outcome.error == 0 && outcome.kind == Outcome::Kind::LOAD) slot.loaded = true;
    }
    if (outcome.kind != Outcome::Kind::PRESENT) {
        // Recorded before completion, so the trace shows the outcome ahead of any calls its
        // callback makes.
        record(eventFor(outcome));
        outcome.result->complete(outcome.error, outcome.message);
        return;
    }
    // Stored before the listener is told, so presentationState() read inside the callback already
    // gives the new value.
    ad->state_.store(outcome.state);
    record(eventFor(outcome));
    if (InterstitialAd::Listener* listener = ad->listener_.load()) {
        listener->OnPresentationStateChanged(ad, static_cast<InterstitialAd::PresentationState>(outcome.state));
    }
}

AdEvent AdsService::eventFor(const Outcome& outcome) const
{
    AdEvent event;
    event.ad = outcome.ad;
    event.error = outcome.error;
    event.message = outcome.message;
    event.state = outcome.state;
    switch (outcome.kind) {
    case Outcome::Kind::INITIALIZE: event.kind = AdEvent::Kind::INITIALIZE_COMPLETE; break;
    case Outcome::Kind::LOAD: event.kind = AdEvent::Kind::LOAD_COMPLETE; break;
    case Outcome::Kind::SHOW: event.kind = AdEvent::Kind::SHOW_COMPLETE; break;
    case Outcome::Kind::PRESENT:
        // Any state other than 0 counts as covered, including values the script passes that the
        // enum does not name.
        event.kind = outcome.state == kHidden ? AdEvent::Kind::HIDDEN : AdEvent::Kind::COVERED;
        break;
    }
    return event;
}

void AdsService::record(const AdEvent& event)
{
    std::function<void(const AdEvent&)> observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
        observer = observer_;
    }
    // The observer is called on a copy and outside the lock, so it can call back into the service,
    // for instance to read events(), without deadlocking.
    if (observer) observer(event);
}

// --- script -----------------------------------------------------------------------------------

void AdsService::setMode(Script::Mode mode)
{
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = mode;
}

Script::Mode AdsService::mode() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return mode_;
}

void AdsService::setLoadOutcome(Script::LoadOutcome outcome)
{
    std::lock_guard<std::mutex> lock(mutex_);
    loadOutcome_ = outcome;
}

Script::LoadOutcome AdsService::loadOutcome() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return loadOutcome_;
}

AdsService::Outcome::Kind AdsService::kindOf(Script::Call call)
{
    switch (call) {
    case Script::Call::INITIALIZE: return Outcome::Kind::INITIALIZE;
    case Script::Call::LOAD: return Outcome::Kind::LOAD;
    case Script::Call::SHOW: return Outcome::Kind::SHOW;
    }
    return Outcome::Kind::PRESENT;
}

size_t AdsService::pendingCount(Script::Call call) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    Outcome::Kind kind = kindOf(call);
    return static_cast<size_t>(
        std::count_if(pending_.begin(), pending_.end(), [&](const Outcome& outcome) { return outcome.kind == kind; }));
}

// Outcomes are appended in call order, so the first match is the oldest. The given error and
// message replace those set when the call was made. A timed desktop outcome can be completed early
// this way; its timer later finds nothing.
bool AdsService::complete(Script::Call call, int error, const std::string& message, Script::Delivery delivery)
{
    std::vector<Outcome> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Outcome::Kind kind = kindOf(call);
        auto found = std::find_if(pending_.begin(), pending_.end(),
                                  [&](const Outcome& outcome) { return outcome.kind == kind; });
        if (found == pending_.end()) return false;
        found->error = error;
        found->message = message;
        batch.push_back(std::move(*found));
        pending_.erase(found);
    }
    deliver(batch, delivery);
    return true;
}

bool AdsService::firePresentationChange(int state, Script::Delivery delivery)
{
    Outcome change;
    change.kind = Outcome::Kind::PRESENT;
    change.state = state;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (slots_.empty()) return false;
        // Slots are ordered by ad id, so the last one belongs to the live ad with the highest
        // serial number.
        change.ad = slots_.rbegin()->first;
    }
    deliver({change}, delivery);
    return true;
}

size_t AdsService::liveAdCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return slots_.size();
}

std::vector<AdEvent> AdsService::events() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

void AdsService::setObserver(std::function<void(const AdEvent&)> observer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

void AdsService::reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = Script::Mode::DESKTOP;
    loadOutcome_ = Script::LoadOutcome::FILL;
    // Keeps each live ad registered but clears its progress flags, so it can be initialised,
    // loaded and shown again.
    for (auto& [id, slot] : slots_) slot = Slot{slot.ad};
    pending_.clear();
    events_.clear();
    observer_ = nullptr;
}

} // namespace sdk::ads
