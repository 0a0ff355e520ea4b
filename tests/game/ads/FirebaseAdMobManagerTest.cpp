/*
 * Drives the ad manager through loading, showing, failing and closing an interstitial against a
 * scripted SDK. The fixture sets the script to manual, so an SDK call stays open until a test
 * completes it, and schedules the manager's update on the running scene. Tests therefore alternate
 * between completing a call or firing a presentation change and stepping a frame, in which the
 * manager reacts. They then compare two logs: the SDK calls kept by the script, and the game
 * events that turn the sound off or answer a show request.
 */
#include "GameFixture.h"

#include "ads/FirebaseAdMobManager.h"
#include "app/GameConstants.h"
#include "app/GameManager.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/Scene.h"
#include "sdk/AdError.h"
#include "sdk/testing/AdsScript.h"

#include <thread>

namespace {

using sdk::testing::AdEvent;
using sdk::testing::AdsScript;

// Presentation states passed to the script. The value reaches the manager unchanged, as the logged
// "changed to 1" shows.
constexpr int kCovering = 1;
constexpr int kHidden = 0;

// The ad manager stepped once a frame by the running scene, the SDK answering only when told.
class FirebaseAdMobManagerTest : public GameFixture {
protected:
    void SetUp() override
    {
        // The configuration is written before the services boot, so that the ad unit and test
        // devices are there to be read.
        writeAsset("config/game.json", R"({"interstitialAdUnit": "unit-1", "testDevices": ["T1", "T2", "T3"]})");
        bootServices(harness::BootOptions(), true);
        AdsScript::setMode(AdsScript::Mode::MANUAL);
        runLayer(nullptr);
        // The manager does not step itself. This needs the running scene from the line above, and
        // from here on a stepped frame also steps the ads.
        h.runningScene()->schedule([](float dt) { FirebaseAdMobManager::getInstance()->update(dt); }, "adStep");
        recordEvents({ADMOB_TURN_OFF_SOUND_EVENT, ADMOB_INTERSTITIAL_EVENT});
        ads = FirebaseAdMobManager::getInstance();
    }

    // Counts over the script's whole log, so the numbers add up across a test. A test that repeats
    // a cycle has to compare with a count taken earlier.
    static size_t adEvents(AdEvent::Kind kind)
    {
        size_t count = 0;
        for (const AdEvent& event : AdsScript::events())
            if (event.kind == kind) ++count;
        return count;
    }

    // Initialises and loads an ad, ready to show.
    void loadAd(AdsScript::Delivery delivery = AdsScript::Delivery::THIS_THREAD)
    {
        ads->init(false);
        // A failed assertion in a helper leaves the helper alone; the calling test carries on.
        ASSERT_TRUE(AdsScript::complete(AdsScript::Call::INITIALIZE, 0, "", delivery));
        // In this frame the manager notices the finished initialisation and requests the load.
        // Without it there would be no load for the next line to complete.
        h.step();
        ASSERT_TRUE(AdsScript::complete(AdsScript::Call::LOAD, 0, "", delivery));
        h.step();
    }

    // Shows the loaded ad and lets it cover the screen.
    void showAndCover(AdsScript::Delivery delivery = AdsScript::Delivery::THIS_THREAD)
    {
        ads->showInterstitial();
        // The ad is reported as covering before the show completes. In the other order a frame
        // could find a finished show with the ad still hidden, which the manager takes as a show
        // that came to nothing.
        ASSERT_TRUE(AdsScript::firePresentationChange(kCovering, delivery));
        ASSERT_TRUE(AdsScript::complete(AdsScript::Call::SHOW, 0, "", delivery));
        h.step();
    }

    FirebaseAdMobManager* ads = nullptr;
    // The events of one normal cycle, in order: sound off when the ad covers the screen, then the
    // answer when it is gone.
    const std::vector<std::string> kTurnOffThenDone = {ADMOB_TURN_OFF_SOUND_EVENT, ADMOB_INTERSTITIAL_EVENT};
};

TEST_F(FirebaseAdMobManagerTest, ShowBeforeAnyLoadIsAnsweredInsideTheCall)
{
    ads->showInterstitial();
    // No frame is stepped before this check, so the answer must come from within the call. Callers
    // waiting for the event are not left hanging when there is no ad.
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{ADMOB_INTERSTITIAL_EVENT});

    ads->init(false);
    // The initialisation is still open here, and a request is answered just as it is with no
    // initialisation at all.
    ads->showInterstitial();
    EXPECT_EQ(recordedEvents(), (std::vector<std::string>{ADMOB_INTERSTITIAL_EVENT, ADMOB_INTERSTITIAL_EVENT}));
    EXPECT_EQ(adEvents(AdEvent::Kind::SHOW), 0u);
}

TEST_F(FirebaseAdMobManagerTest, InitialisesWithTheConfiguredUnitAndLoadsWithTheGamesRequest)
{
    loadAd();
    std::vector<AdEvent> events = AdsScript::events();
    auto initialise = std::find_if(events.begin(), events.end(),
                                   [](const AdEvent& e) { return e.kind == AdEvent::Kind::INITIALIZE; });
    auto request =
        std::find_if(events.begin(), events.end(), [](const AdEvent& e) { return e.kind == AdEvent::Kind::REQUEST; });
    // The iterators are dereferenced below, so a missing event has to end the test here.
    ASSERT_NE(initialise, events.end());
    ASSERT_NE(request, events.end());
    EXPECT_EQ(initialise->adUnitId, "unit-1");
    const sdk::ads::AdRequest& r = request->request;
    // Devices and keywords are compared as vectors, so their order counts as well as their
    // content.
    EXPECT_EQ(r.testDeviceIds, (std::vector<std::string>{"T1", "T2", "T3"}));
    EXPECT_EQ(r.keywords,
              (std::vector<std::string>{"Kids", "Game", "Fun", "Education", "Top", "puzzle", "car", "kids car"}));
    ASSERT_EQ(r.extras.size(), 1u);
    EXPECT_EQ(r.extras[0].first, "the_name_of_an_extra");
    EXPECT_EQ(r.extras[0].second, "the_value_for_that_extra");
    EXPECT_EQ(r.birthday.day, 10);
    EXPECT_EQ(r.birthday.month, 11);
    EXPECT_EQ(r.birthday.year, 1986);
    EXPECT_EQ(r.gender, sdk::ads::AdRequest::Gender::UNKNOWN);
    EXPECT_EQ(r.childDirectedTreatment, sdk::ads::AdRequest::ChildDirectedTreatment::TAGGED);
    EXPECT_TRUE(h.logged("Initializing the interstitial ad."));
    EXPECT_TRUE(h.logged("Loading the interstitial ad."));
    EXPECT_TRUE(h.logged("Loading the interstitial ad completed successfully."));
}

TEST_F(FirebaseAdMobManagerTest, AnOnlineRequestForALoadedAdRaisesNothingInsideTheCall)
{
    loadAd();
    // Goes through the game's own entry point instead of the manager. The show reaches the SDK,
    // but the answer is held back until the ad has closed.
    GameManager::getInstance()->showInterstial();
    EXPECT_TRUE(recordedEvents().empty());
    EXPECT_EQ(adEvents(AdEvent::Kind::SHOW), 1u);
}

TEST_F(FirebaseAdMobManagerTest, AShownAdTurnsTheSoundOffThenAnswersWhenHiddenAndIsRecreated)
{
    loadAd();
    showAndCover();
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{ADMOB_TURN_OFF_SOUND_EVENT});
    EXPECT_TRUE(h.logged("InterstitialAd PresentationState has changed to 1."));

    ASSERT_TRUE(AdsScript::firePresentationChange(kHidden));
    h.step();
    EXPECT_EQ(recordedEvents(), kTurnOffThenDone);
    EXPECT_TRUE(h.logged("Reinitializing the interstitial ad."));
    EXPECT_EQ(adEvents(AdEvent::Kind::INITIALIZE), 2u);
    // The replacement is initialised and a single ad is alive, so the old one has been destroyed
    // and not just forgotten.
    EXPECT_EQ(AdsScript::liveAdCount(), 1u);

    // Many more frames pass with the ad hidden, and the request must not be answered a second
    // time.
    h.run(1.0f);
    EXPECT_EQ(recordedCount(ADMOB_INTERSTITIAL_EVENT), 1u);
}

TEST_F(FirebaseAdMobManagerTest, TheRecreatedAdLoadsAndShowsAgain)
{
    loadAd();
    showAndCover();
    ASSERT_TRUE(AdsScript::firePresentationChange(kHidden));
    h.step();
    // There is no call to init here: the manager began initialising the replacement by itself when
    // it found the ad hidden.
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::INITIALIZE));
    h.step();
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::LOAD));
    h.step();
    showAndCover();
    ASSERT_TRUE(AdsScript::firePresentationChange(kHidden));
    h.step();
    EXPECT_EQ(recordedEvents(), (std::vector<std::string>{ADMOB_TURN_OFF_SOUND_EVENT, ADMOB_INTERSTITIAL_EVENT,
                                                          ADMOB_TURN_OFF_SOUND_EVENT, ADMOB_INTERSTITIAL_EVENT}));
    EXPECT_EQ(adEvents(AdEvent::Kind::SHOW), 2u);
}

TEST_F(FirebaseAdMobManagerTest, AFailedLoadIsRequestedAgainOnTheNextFrame)
{
    ads->init(false);
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::INITIALIZE));
    h.step();
    // A pass starts with as many requests made as its own number, fails the open one and steps two
    // frames, by the end of which the manager has asked again. Three failures thus leave 1 + 3 = 4
    // requests, all on one initialised ad.
    for (size_t failure = 1; failure <= 3; ++failure) {
        EXPECT_EQ(adEvents(AdEvent::Kind::REQUEST), failure);
        ASSERT_TRUE(AdsScript::complete(AdsScript::Call::LOAD, sdk::ads::AD_ERROR_NO_FILL, "No ad to show."));
        h.step();
        // A show between the failure and the next load finds no ad and is answered inside the
        // call, adding one answer per pass.
        ads->showInterstitial();
        EXPECT_EQ(recordedCount(ADMOB_INTERSTITIAL_EVENT), failure) << "no ad: answered at once";
        h.step();
    }
    EXPECT_EQ(adEvents(AdEvent::Kind::REQUEST), 4u);
    EXPECT_EQ(h.logCount("Loading the interstitial ad failed."), 3u);
    EXPECT_TRUE(h.logged("ERROR: Action failed with error code 3 and message \"No ad to show.\"."));
    EXPECT_EQ(adEvents(AdEvent::Kind::INITIALIZE), 1u) << "the same ad is loaded again";
}

// A new scene after failed loads (its init) re-creates the ad, which must load afresh; a retry
// that loaded before the new scene keeps its ad. Either way the next request shows an ad.
TEST_F(FirebaseAdMobManagerTest, AfterFailedLoadsANewSceneStillGetsAnAdToShow)
{
    for (bool retryLoads : {false, true}) {
        SCOPED_TRACE(retryLoads ? "the retry loads before the new scene" : "the new scene comes first");
        // The script's log is not cleared between the two passes, so the counts are compared with
        // this starting point.
        const size_t shows = adEvents(AdEvent::Kind::SHOW);
        // In the second pass the replacement for the closed ad is already being initialised, so
        // this call changes nothing and the completion below belongs to that replacement.
        ads->init(false);
        ASSERT_TRUE(AdsScript::complete(AdsScript::Call::INITIALIZE));
        h.step();
        ASSERT_TRUE(AdsScript::complete(AdsScript::Call::LOAD, sdk::ads::AD_ERROR_NO_FILL, "No ad to show."));
        // Two frames: enough for the manager to take in the failure and send the retry that the
        // branch below may complete.
        h.step(2);
        if (retryLoads) {
            ASSERT_TRUE(AdsScript::complete(AdsScript::Call::LOAD));
            h.step();
        }
        const size_t initialisations = adEvents(AdEvent::Kind::INITIALIZE);

        ads->init(false);
        if (!retryLoads) {
            ASSERT_TRUE(AdsScript::complete(AdsScript::Call::INITIALIZE));
            h.step();
            ASSERT_TRUE(AdsScript::complete(AdsScript::Call::LOAD)) << "the new ad asks for its own load";
            h.step();
        }
        // With a loaded ad the second init is a no-op and adds 0. With the retry still open it
        // creates a new ad and adds 1.
        EXPECT_EQ(adEvents(AdEvent::Kind::INITIALIZE), initialisations + (retryLoads ? 0 : 1));
        ads->showInterstitial();
        EXPECT_EQ(adEvents(AdEvent::Kind::SHOW), shows + 1);

        // Close the shown ad so that the next pass starts from a fresh one.
        ASSERT_TRUE(AdsScript::firePresentationChange(kCovering));
        ASSERT_TRUE(AdsScript::complete(AdsScript::Call::SHOW));
        ASSERT_TRUE(AdsScript::firePresentationChange(kHidden));
        // Lets the manager see the closed ad, answer the request and start on the replacement
        // before the loop goes round.
        h.step(2);
    }
}

// A show that ends without the ad ever covering the screen. An error of 0 means that the SDK
// reported success.
struct UnansweredShowCase {
    const char* name;
    int showError;
};

void PrintTo(const UnansweredShowCase& c, std::ostream* out) { *out << c.name; }

class FirebaseAdMobManagerUnansweredShow : public FirebaseAdMobManagerTest,
                                           public ::testing::WithParamInterface<UnansweredShowCase> {};

TEST_P(FirebaseAdMobManagerUnansweredShow, AShowFoundHiddenIsAnsweredOnceThenRecreated)
{
    loadAd();
    ads->showInterstitial();
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::SHOW, GetParam().showError, "show failed"));
    // The completion alone raises nothing; the manager answers in its next frame, when it finds
    // the show finished and the ad hidden. The sound event is absent from the result, as nothing
    // covered the screen.
    EXPECT_TRUE(recordedEvents().empty());
    h.step();
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{ADMOB_INTERSTITIAL_EVENT});
    EXPECT_TRUE(h.logged("Reinitializing the interstitial ad."));
    EXPECT_EQ(adEvents(AdEvent::Kind::INITIALIZE), 2u);
    h.run(1.0f);
    // The ad has been replaced by now, so further frames find no finished show to answer again.
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{ADMOB_INTERSTITIAL_EVENT});
}

INSTANTIATE_TEST_SUITE_P(Cases, FirebaseAdMobManagerUnansweredShow,
                         ::testing::Values(UnansweredShowCase{"ShowErrors", sdk::ads::AD_ERROR_ALREADY_SHOWN},
                                           UnansweredShowCase{"ShowSucceedsWithoutCovering", 0}),
                         [](const ::testing::TestParamInfo<UnansweredShowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FirebaseAdMobManagerTest, AShowErrorIsLogged)
{
    loadAd();
    ads->showInterstitial();
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::SHOW, sdk::ads::AD_ERROR_NOT_LOADED, "not loaded"));
    h.step();
    EXPECT_TRUE(h.logged("Showing the interstitial ad failed."));
    EXPECT_TRUE(h.logged("ERROR: Action failed with error code 4 and message \"not loaded\"."));
}

TEST_F(FirebaseAdMobManagerTest, ASecondRequestWhileShownIsAnsweredAtOnceWithoutShowingAgain)
{
    loadAd();
    showAndCover();
    ads->showInterstitial();
    // The second event here answers the second request, made while the ad still covers the screen.
    // The first request is answered once the ad hides, which brings the count to 2.
    EXPECT_EQ(recordedEvents(), kTurnOffThenDone);
    EXPECT_EQ(adEvents(AdEvent::Kind::SHOW), 1u);

    ASSERT_TRUE(AdsScript::firePresentationChange(kHidden));
    h.step();
    EXPECT_EQ(recordedCount(ADMOB_INTERSTITIAL_EVENT), 2u) << "one answer per request";
}

TEST_F(FirebaseAdMobManagerTest, NotificationsFromAnotherThreadReachTheMainLoopFirst)
{
    std::thread::id mainThread = std::this_thread::get_id();
    // Notes for each delivered event whether it ran on the test's own thread, whose id is captured
    // by value.
    std::vector<bool> onMainThread;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : {ADMOB_TURN_OFF_SOUND_EVENT, ADMOB_INTERSTITIAL_EVENT}) {
        dispatcher->addEventListenerWithFixedPriority(
            engine::EventListenerCustom::create(name,
                                                [&, mainThread](engine::EventCustom*) {
                                                    onMainThread.push_back(std::this_thread::get_id() == mainThread);
                                                }),
            5);
    }
    // Initialisation and loading are also completed from the helper thread, so the whole cycle
    // runs on foreign notifications.
    loadAd(AdsScript::Delivery::HELPER_THREAD);
    ads->showInterstitial();

    ASSERT_TRUE(AdsScript::firePresentationChange(kCovering, AdsScript::Delivery::HELPER_THREAD));
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::SHOW, 0, "", AdsScript::Delivery::HELPER_THREAD));
    EXPECT_TRUE(recordedEvents().empty()) << "nothing is raised on the SDK's thread";
    h.step();
    ASSERT_TRUE(AdsScript::firePresentationChange(kHidden, AdsScript::Delivery::HELPER_THREAD));
    // The hidden report has been fired but not yet handled: just the sound event from the previous
    // frame is there until another frame is stepped.
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{ADMOB_TURN_OFF_SOUND_EVENT});
    h.step();

    EXPECT_EQ(recordedEvents(), kTurnOffThenDone);
    // Two events were raised, sound off and answer, and both listeners ran on the main thread.
    EXPECT_EQ(onMainThread, (std::vector<bool>{true, true}));
    EXPECT_TRUE(h.logged("Reinitializing the interstitial ad."));
}

TEST_F(FirebaseAdMobManagerTest, ReportsThatArriveAfterTheAdWasFoundHiddenAreDropped)
{
    loadAd();
    ads->showInterstitial();
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::SHOW));
    // The ad covers and closes at once; both reports wait in the main-loop queue while the
    // frame's ad step already finds the ad hidden.
    ASSERT_TRUE(AdsScript::firePresentationChange(kCovering));
    ASSERT_TRUE(AdsScript::firePresentationChange(kHidden));
    // Calls the ad step directly, because stepping a whole frame would also deliver the queued
    // reports. The manager answers the request from the hidden state alone.
    ads->update(0.02f);
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{ADMOB_INTERSTITIAL_EVENT});

    // Now the two late reports are delivered. They belong to an ad that has been replaced, so the
    // event list must stay as it was.
    h.step();
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{ADMOB_INTERSTITIAL_EVENT})
        << "the old ad's reports neither pause the sound again nor answer twice";
}

TEST_F(FirebaseAdMobManagerTest, RepeatedInitWhileInitialisedOrShownChangesNothing)
{
    ads->init(false);
    // The first initialisation is still open, so a second one must not be started.
    ads->init(false);
    EXPECT_EQ(adEvents(AdEvent::Kind::INITIALIZE), 1u);
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::INITIALIZE));
    h.step();
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::LOAD));
    h.step();
    showAndCover();
    // The ad is on screen at this point. Creating a new one would destroy it while it is shown and
    // lose the answer still owed.
    ads->init(false);
    EXPECT_EQ(adEvents(AdEvent::Kind::INITIALIZE), 1u);
    EXPECT_EQ(AdsScript::liveAdCount(), 1u);
}

TEST_F(FirebaseAdMobManagerTest, AFailedInitialisationWaitsForTheNextInit)
{
    ads->init(false);
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::INITIALIZE, sdk::ads::AD_ERROR_ALREADY_INITIALIZED, "no"));
    // Half a second of frames brings no load request. Unlike a failed load, a failed
    // initialisation is not retried by the manager itself.
    h.run(0.5f);
    EXPECT_EQ(adEvents(AdEvent::Kind::REQUEST), 0u);
    ads->showInterstitial();
    EXPECT_EQ(recordedCount(ADMOB_INTERSTITIAL_EVENT), 1u);

    // After the failure init takes effect again, and the cycle goes on to its first load request.
    ads->init(false);
    EXPECT_EQ(adEvents(AdEvent::Kind::INITIALIZE), 2u);
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::INITIALIZE));
    h.step();
    EXPECT_EQ(adEvents(AdEvent::Kind::REQUEST), 1u);
}

TEST_F(FirebaseAdMobManagerTest, AHiddenReportWithoutAShownAdRaisesNothing)
{
    loadAd();
    ASSERT_TRUE(AdsScript::firePresentationChange(kHidden));
    h.step();
    // No show was requested, so there is nothing to answer and no sound to turn off.
    EXPECT_TRUE(recordedEvents().empty());
}

TEST_F(FirebaseAdMobManagerTest, TheDesktopScriptRunsTheWholeCycle)
{
    // In this mode the script answers by itself as time passes, so the test completes no calls.
    AdsScript::setMode(AdsScript::Mode::DESKTOP);
    ads->init(false);
    // Long enough for initialisation and loading to finish before the show is requested.
    h.run(1.5f);
    ads->showInterstitial();
    h.run(1.0f);
    // One second after the request the ad is still up, so the sound is off and the answer is
    // pending. Another 1.5 seconds see it close.
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{ADMOB_TURN_OFF_SOUND_EVENT});
    h.run(1.5f);
    EXPECT_EQ(recordedEvents(), kTurnOffThenDone);
    EXPECT_TRUE(h.logged("Reinitializing the interstitial ad."));
}

TEST_F(FirebaseAdMobManagerTest, BannersShowNothing)
{
    ads->showBanner(1);
    ads->hideBanner();
    // The flag stays false even after a call to show, and neither call reaches the SDK.
    EXPECT_FALSE(ads->getIsShowBanner());
    EXPECT_TRUE(AdsScript::events().empty());
}

} // namespace
