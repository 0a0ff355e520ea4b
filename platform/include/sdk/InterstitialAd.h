#pragma once

#include "sdk/Future.h"

#include <atomic>
#include <string>

namespace sdk::ads {

class AdsService;
struct AdRequest;

// A full-screen ad: initialised once with a parent handle and an ad unit, then loaded, then
// shown once. Every call answers with a future that completes later (never inside the call),
// and presentation changes reach the listener; both may arrive on another thread.
// Invariants: show() succeeds only after a successful load and only once; the presentation
// state changes only through the SDK and is HIDDEN until the ad covers the screen.
class InterstitialAd {
public:
    // Opaque handle of the view the ad covers (never dereferenced).
    using AdParent = const void*;

    // 0 = hidden; any other value means the ad covers the screen.
    enum class PresentationState : int { HIDDEN = 0, COVERING_UI = 1 };

    // Told about every presentation change, on the SDK's thread of choice.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnPresentationStateChanged(InterstitialAd* ad, PresentationState state) = 0;
    };

    InterstitialAd();
    // Pending results of this ad never complete afterwards.
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    Future<void> initialize(AdParent parent, const std::string& adUnitId);
    // Status NONE before the first call of its kind.
    Future<void> initializeLastResult() const { return initializeResult_; }
    Future<void> loadAd(const AdRequest& request);
    Future<void> loadAdLastResult() const { return loadResult_; }
    Future<void> show();
    Future<void> showLastResult() const { return showResult_; }

    PresentationState presentationState() const { return static_cast<PresentationState>(state_.load()); }
    // Borrowed; nullptr removes it.
    void setListener(Listener* listener) { listener_.store(listener); }

    // Serial number, unique in the process (records name ads by it).
    int id() const { return id_; }

private:
    friend class AdsService;

    const int id_;
    std::atomic<Listener*> listener_{nullptr};
    // A PresentationState value.
    std::atomic<int> state_{0};
    Future<void> initializeResult_;
    Future<void> loadResult_;
    Future<void> showResult_;
};

} // namespace sdk::ads
