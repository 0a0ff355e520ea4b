#include "EngineFixture.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "sdk/AdError.h"
#include "sdk/AdRequest.h"
#include "sdk/Ads.h"
#include "sdk/App.h"
#include "sdk/InterstitialAd.h"
#include "sdk/testing/AdsScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using sdk::Future;
using sdk::FutureStatus;
using sdk::ads::AdRequest;
using sdk::ads::InterstitialAd;
using sdk::testing::AdEvent;
using sdk::testing::AdsScript;
using PresentationState = InterstitialAd::PresentationState;

namespace {

// Gives the parent handle an address that is valid and easy to recognise; the tests compare the
// pointer and do not read the value.
constexpr int kParent = 0;
const InterstitialAd::AdParent parentHandle = &kParent;

// Remembers each presentation change and the thread it came on.
class RecordingListener : public InterstitialAd::Listener {
public:
    void OnPresentationStateChanged(InterstitialAd* ad, PresentationState state) override
    {
        // Can run on a helper thread and takes no lock, so tests read these vectors after the step
        // or script call that delivers the change has returned.
        ads.push_back(ad);
        states.push_back(static_cast<int>(state));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<InterstitialAd*> ads;
    std::vector<int> states;
    std::vector<std::thread::id> threads;
};

class AdsTest : public harness::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        runScene();
        ad = std::make_unique<InterstitialAd>();
        ad->setListener(&listener);
    }
    // Names of the recorded events, oldest first.
    static std::vector<std::string> eventNames()
    {
        std::vector<std::string> names;
        for (const AdEvent& event : AdsScript::events()) names.push_back(AdEvent::name(event.kind));
        return names;
    }
    // Initialises and loads `ad` in desktop mode.
    void loadDesktopAd()
    {
        // Initialising and loading take 0.5 s each, 25 frames of 0.02 s, and the load has to wait
        // for the first to finish. A failed ASSERT below leaves this helper but does not end the
        // calling test.
        ad->initialize(parentHandle, "unit");
        h.step(25);
        ad->loadAd(AdRequest());
        h.step(25);
        ASSERT_EQ(ad->loadAdLastResult().status(), FutureStatus::COMPLETE);
        ASSERT_EQ(ad->loadAdLastResult().error(), 0);
    }

    // Declared before the ad, so it is destroyed after it and the ad does not outlive its
    // listener.
    RecordingListener listener;
    std::unique_ptr<InterstitialAd> ad;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdsTest, ResultsCompleteLaterFromAHelperThreadAndLateCallbacksRunAtOnce)
{
    EXPECT_EQ(ad->initializeLastResult().status(), FutureStatus::NONE);
    Future<void> result = ad->initialize(parentHandle, "unit");
    std::vector<std::thread::id> callbackThreads;
    result.onCompletion([&](const Future<void>& done) {
        EXPECT_EQ(done.status(), FutureStatus::COMPLETE);
        callbackThreads.push_back(std::this_thread::get_id());
    });
    EXPECT_EQ(result.status(), FutureStatus::PENDING) << "never inside the call";
    EXPECT_EQ(ad->initializeLastResult().status(), FutureStatus::PENDING);

    h.step(24);
    EXPECT_TRUE(callbackThreads.empty()) << "0.48 s";
    h.step();
    ASSERT_EQ(callbackThreads.size(), 1u) << "0.5 s";
    EXPECT_NE(callbackThreads[0], mainThread);
    EXPECT_EQ(ad->initializeLastResult().error(), 0);

    // Added after completion, so there is no helper thread to wait for: it runs inside this call,
    // on the caller's thread.
    result.onCompletion([&](const Future<void>&) { callbackThreads.push_back(std::this_thread::get_id()); });
    ASSERT_EQ(callbackThreads.size(), 2u);
    EXPECT_EQ(callbackThreads[1], mainThread);
}

TEST_F(AdsTest, DesktopShowCoversOnTheNextFrameAndHidesTwoSecondsLater)
{
    loadDesktopAd();
    Future<void> shown = ad->show();
    EXPECT_EQ(shown.status(), FutureStatus::PENDING);
    EXPECT_EQ(ad->presentationState(), PresentationState::HIDDEN);

    h.step();
    EXPECT_EQ(shown.status(), FutureStatus::COMPLETE);
    EXPECT_EQ(shown.error(), 0);
    EXPECT_EQ(ad->presentationState(), PresentationState::COVERING_UI);
    // Two seconds are 100 frames counted from the one that covered the screen, so frame 99 is the
    // last with the ad up.
    h.step(99);
    EXPECT_EQ(ad->presentationState(), PresentationState::COVERING_UI);
    h.step();
    EXPECT_EQ(ad->presentationState(), PresentationState::HIDDEN);

    EXPECT_EQ(listener.states, (std::vector<int>{1, 0}));
    EXPECT_EQ(listener.ads, (std::vector<InterstitialAd*>{ad.get(), ad.get()}));
    for (std::thread::id thread : listener.threads) EXPECT_NE(thread, mainThread);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"initialize", "initialized", "request", "loaded", "show",
                                                      "covered", "shown", "hidden"}));
}

TEST_F(AdsTest, DesktopTimingFollowsTheEngineTimeScale)
{
    engine::Director::getInstance()->getScheduler()->setTimeScale(2);
    Future<void> result = ad->initialize(parentHandle, "unit");
    h.step(12);
    EXPECT_EQ(result.status(), FutureStatus::PENDING);
    h.step();
    EXPECT_EQ(result.status(), FutureStatus::COMPLETE) << "13 frames x 0.04 s of scaled time";
}

struct LoadOutcomeCase {
    const char* name;
    AdsScript::LoadOutcome outcome;
    FutureStatus status;
    int error;
    std::string message;
};

// Found by GoogleTest through the namespace of the type; failures then show the case name instead
// of raw bytes.
void PrintTo(const LoadOutcomeCase& c, std::ostream* out) { *out << c.name; }

class AdsLoadOutcomeTest : public AdsTest, public ::testing::WithParamInterface<LoadOutcomeCase> {};

TEST_P(AdsLoadOutcomeTest, HostSwitchDecidesWhatTheNextLoadsDo)
{
    const LoadOutcomeCase& c = GetParam();
    ad->initialize(parentHandle, "unit");
    h.step(25);
    AdsScript::setLoadOutcome(c.outcome);
    // The second attempt shows that the outcome stays set and is not used up by the first load.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Future<void> load = ad->loadAd(AdRequest());
        h.run(5);
        EXPECT_EQ(load.status(), c.status);
        EXPECT_EQ(load.error(), c.error);
        EXPECT_EQ(load.errorMessage(), c.message);
    }
    // A failed or missing load leaves nothing to show.
    if (c.error != 0 || c.status != FutureStatus::COMPLETE) {
        h.step();
        Future<void> shown = ad->show();
        h.step();
        EXPECT_EQ(shown.error(), sdk::ads::AD_ERROR_NOT_LOADED);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsLoadOutcomeTest,
    ::testing::Values(LoadOutcomeCase{"Fill", AdsScript::LoadOutcome::FILL, FutureStatus::COMPLETE, 0, ""},
                      LoadOutcomeCase{"Fail", AdsScript::LoadOutcome::FAIL, FutureStatus::COMPLETE,
                                      sdk::ads::AD_ERROR_NO_FILL, AdsScript::kNoFillMessage},
                      LoadOutcomeCase{"None", AdsScript::LoadOutcome::NONE, FutureStatus::PENDING, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, CallsOutOfOrderFailOnTheNextFrameWithoutPresenting)
{
    struct Step {
        const char* what;
        std::function<Future<void>()> call;
        int error;
    };
    const std::vector<Step> steps = {
        {"show before load", [&] { return ad->show(); }, sdk::ads::AD_ERROR_NOT_LOADED},
        {"load before initialisation", [&] { return ad->loadAd(AdRequest()); }, sdk::ads::AD_ERROR_UNINITIALIZED},
    };
    // Both calls run on an ad that has not been initialized. Even an immediate refusal arrives
    // through the Future on the next frame, so callers can attach their callbacks first.
    for (const Step& step : steps) {
        Future<void> result = step.call();
        EXPECT_EQ(result.status(), FutureStatus::PENDING) << step.what;
        h.step();
        EXPECT_EQ(result.status(), FutureStatus::COMPLETE) << step.what;
        EXPECT_EQ(result.error(), step.error) << step.what;
        EXPECT_FALSE(result.errorMessage().empty()) << step.what;
    }
    loadDesktopAd();
    Future<void> second = ad->initialize(parentHandle, "unit");
    // Shows the loaded ad once. It covers after 1 frame and hides 100 later, so the 120 frames
    // below see it out. The show after that must fail, since one load pays for one show, and the
    // listener hears nothing more.
    ad->show();
    h.step(120);
    Future<void> again = ad->show();
    h.step();
    EXPECT_EQ(second.error(), sdk::ads::AD_ERROR_ALREADY_INITIALIZED);
    EXPECT_EQ(again.error(), sdk::ads::AD_ERROR_ALREADY_SHOWN);
    EXPECT_EQ(listener.states, (std::vector<int>{1, 0})) << "only the one good show presents";
}

TEST_F(AdsTest, ManualModeWaitsForTheTestAndPassesCodesAndMessages)
{
    AdsScript::setMode(AdsScript::Mode::MANUAL);
    Future<void> init = ad->initialize(parentHandle, "unit");
    h.run(10);
    EXPECT_EQ(init.status(), FutureStatus::PENDING);
    EXPECT_EQ(AdsScript::pendingCount(AdsScript::Call::INITIALIZE), 1u);
    EXPECT_FALSE(AdsScript::complete(AdsScript::Call::LOAD)) << "nothing to complete";

    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::INITIALIZE));
    EXPECT_EQ(init.status(), FutureStatus::COMPLETE);
    EXPECT_EQ(init.error(), 0);

    Future<void> failed = ad->loadAd(AdRequest());
    // The code and text are free values that must reach the Future unchanged. Delivery is on a
    // helper thread, but the call waits for it, so the result can be checked at once.
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::LOAD, 2, "network down", AdsScript::Delivery::HELPER_THREAD));
    EXPECT_EQ(failed.status(), FutureStatus::COMPLETE) << "returns after delivery";
    EXPECT_EQ(failed.error(), 2);
    EXPECT_EQ(failed.errorMessage(), "network down");

    // A failed load does not block the ad: this second one succeeds and makes the show below
    // possible.
    ad->loadAd(AdRequest());
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::LOAD));
    Future<void> shown = ad->show();
    h.run(5);
    EXPECT_EQ(shown.status(), FutureStatus::PENDING);
    EXPECT_TRUE(listener.states.empty()) << "manual shows present only when told";
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::SHOW));
    EXPECT_EQ(shown.error(), 0);
}

TEST_F(AdsTest, ManualPresentationChangeReachesTheListenerFromAnotherThread)
{
    AdsScript::setMode(AdsScript::Mode::MANUAL);
    // Works on an ad that has been neither initialized nor loaded. The state 2 is neither HIDDEN
    // (0) nor COVERING_UI (1); it is passed on as it is, hence the comparison as int, and recorded
    // as "covered".
    ASSERT_TRUE(AdsScript::firePresentationChange(2, AdsScript::Delivery::HELPER_THREAD));
    ASSERT_EQ(listener.states, (std::vector<int>{2})) << "delivered before returning";
    EXPECT_NE(listener.threads[0], mainThread);
    EXPECT_EQ(static_cast<int>(ad->presentationState()), 2);

    ASSERT_TRUE(AdsScript::firePresentationChange(0));
    EXPECT_EQ(listener.threads[1], mainThread);
    EXPECT_EQ(ad->presentationState(), PresentationState::HIDDEN);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"covered", "hidden"}));
}

TEST_F(AdsTest, DestroyedAdsDropTheirPendingResults)
{
    // The Future outlives its ad and can still be read. Its result is dropped rather than
    // completed with an error, so code waiting on it gets no callback.
    Future<void> orphan = ad->initialize(parentHandle, "unit");
    ad.reset();
    EXPECT_EQ(AdsScript::liveAdCount(), 0u);
    h.run(2);
    EXPECT_EQ(orphan.status(), FutureStatus::PENDING);
    EXPECT_FALSE(AdsScript::firePresentationChange(1));

    InterstitialAd next;
    Future<void> fresh = next.initialize(parentHandle, "unit");
    h.step(25);
    EXPECT_EQ(fresh.status(), FutureStatus::COMPLETE) << "a new ad starts from scratch";
}

TEST_F(AdsTest, RecordKeepsArgumentsAndTheObserverHearsEveryEvent)
{
    sdk::App* app = sdk::App::create(sdk::AppOptions(), nullptr, nullptr);
    EXPECT_EQ(sdk::ads::initialize(*app), sdk::InitResult::SUCCESS);
    std::vector<std::string> heard;
    // Installed after the app's initialisation, so it hears three events while the record holds
    // four.
    AdsScript::setObserver([&](const AdEvent& event) { heard.push_back(AdEvent::name(event.kind)); });

    AdRequest request;
    request.testDeviceIds = {"device-a", "device-b", "device-c"};
    request.keywords = {"Kids", "Game", "kids car"};
    request.extras = {{"the_name_of_an_extra", "the_value_for_that_extra"}};
    request.birthday = {10, 11, 1986};
    request.childDirectedTreatment = AdRequest::ChildDirectedTreatment::TAGGED;
    ad->initialize(parentHandle, "ca-unit/123");
    h.step(25);
    // No frame follows, so the load has been requested but not finished and the record ends with
    // the request. That places the request at index 3, after the app's initialisation and the ad's
    // two events.
    ad->loadAd(request);

    std::vector<AdEvent> events = AdsScript::events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, AdEvent::Kind::APP_INITIALIZE);
    EXPECT_EQ(events[0].app, app);
    EXPECT_EQ(events[1].parent, parentHandle);
    EXPECT_EQ(events[1].adUnitId, "ca-unit/123");
    EXPECT_EQ(events[1].ad, ad->id());
    const AdRequest& kept = events[3].request;
    EXPECT_EQ(kept.testDeviceIds, request.testDeviceIds);
    EXPECT_EQ(kept.keywords, request.keywords);
    EXPECT_EQ(kept.extras, request.extras);
    EXPECT_EQ(kept.birthday.day, 10);
    EXPECT_EQ(kept.birthday.month, 11);
    EXPECT_EQ(kept.birthday.year, 1986);
    // Not set on the request, so the record must show the default instead of a made-up value.
    EXPECT_EQ(kept.gender, AdRequest::Gender::UNKNOWN);
    EXPECT_EQ(kept.childDirectedTreatment, AdRequest::ChildDirectedTreatment::TAGGED);
    EXPECT_EQ(heard, (std::vector<std::string>{"initialize", "initialized", "request"}));
}

} // namespace
