// The shared scene services: the switcher, the interstitial rhythm and the listener holder.

#include "GameFixture.h"

#include "app/AdsScene.h"
#include "app/AudioManager.h"
#include "app/CustomListenerSet.h"
#include "app/GameConstants.h"
#include "app/GameManager.h"
#include "app/InterstitialRhythm.h"
#include "app/RoundExit.h"
#include "app/SceneSwitcher.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "sdk/testing/AdEvent.h"
#include "sdk/testing/AdsScript.h"
#include "sdk/testing/BridgeScript.h"

#include <gtest/gtest.h>

namespace {

using sdk::testing::AdEvent;
using sdk::testing::AdsScript;

// Counts over the script's whole event log, so a caller compares two readings instead of expecting
// a fixed number.
size_t adShowRequests()
{
    size_t count = 0;
    for (const AdEvent& event : AdsScript::events())
        if (event.kind == AdEvent::Kind::SHOW) ++count;
    return count;
}

// An ad scene that goes on through the rhythm's continuation and counts how often it did.
class RhythmProbe : public AdsScene {
public:
    static RhythmProbe* create()
    {
        // The lambda reports false when the layer cannot be initialised; the ad part is set up
        // only after that has succeeded.
        return engine::createWith<RhythmProbe>([](RhythmProbe* scene) {
            if (!scene->initWithColor(engine::Color4B::WHITE)) return false;
            scene->initAdsScene();
            return true;
        });
    }
    void onAdmobInterstitialEvent(engine::EventCustom* event) override
    {
        // The base handler runs first, then the continuation is booked. movedOn grows when the
        // booked callback runs, not when the event arrives.
        AdsScene::onAdmobInterstitialEvent(event);
        InterstitialRhythm::continueAfterAd(exit, [this] { ++movedOn; });
    }
    int movedOn = 0;
    RoundExit exit{this};
};

class SceneServicesTest : public GameFixture {
protected:
    void SetUp() override
    {
        bootServices();
        AdsScript::setMode(AdsScript::Mode::MANUAL);
    }
};

} // namespace

TEST_F(SceneServicesTest, SwitcherKeepsTheRunningSceneWhenNothingIsMade)
{
    engine::Scene* running = runLayer(nullptr);
    // This factory exists but returns null, while "Unregistered" has no factory at all; both must
    // give false and the same log message.
    SceneSwitcher::registerScene("Broken", [] { return static_cast<engine::Scene*>(nullptr); });

    EXPECT_FALSE(SceneSwitcher::switchTo("Broken", SceneSwitcher::Transition::FADE, 0.4f));
    EXPECT_FALSE(SceneSwitcher::switchTo("Unregistered"));
    // Time passes so that a transition started by mistake would show up as a changed running
    // scene.
    h.step(30);
    EXPECT_EQ(h.runningScene(), running);
    EXPECT_TRUE(h.logged("Broken: the scene could not be made"));
    EXPECT_TRUE(h.logged("Unregistered: the scene could not be made"));

    // Registering an empty factory over a name in use must leave that name reported as absent.
    SceneSwitcher::registerScene("Broken", nullptr);
    EXPECT_FALSE(SceneSwitcher::hasScene("Broken"));
}

TEST_F(SceneServicesTest, GuardedSwitchActsOncePerFreeGuard)
{
    engine::Scene* running = runLayer(nullptr);
    int made = 0;
    SceneSwitcher::registerScene("Plain", [&made] {
        ++made;
        return engine::Scene::create();
    });

    // With clickONE at 1 the guard is taken: the switch is refused and the factory is not even
    // run.
    AudioManager::clickONE = 1;
    EXPECT_FALSE(SceneSwitcher::switchToGuarded("Plain"));
    h.step();
    EXPECT_EQ(h.runningScene(), running);
    EXPECT_EQ(made, 0);

    AudioManager::clickONE = 0;
    // The first call takes the guard and leaves clickONE at 1, so the second is refused and only
    // one scene is made for two requests.
    EXPECT_TRUE(SceneSwitcher::switchToGuarded("Plain", SceneSwitcher::Transition::FADE_WHITE, 0.2f));
    EXPECT_FALSE(SceneSwitcher::switchToGuarded("Plain"));
    EXPECT_EQ(AudioManager::clickONE, 1);
    // Half a second outlasts the 0.2 s fade, so the new scene is the running one by then.
    h.run(0.5f);
    EXPECT_EQ(made, 1);
    EXPECT_NE(h.runningScene(), running);
}

// One row per press: the rule, the counter before the press, whether the device is online, and
// whether an ad is asked for. Online, no ad has loaded, so the manager answers inside the call
// just as offline does; the scene moves on 0.4 s after the event in both cases.
TEST_F(SceneServicesTest, RhythmAsksForAnAdByRuleAndMovesOnAfterTheEvent)
{
    struct Row {
        InterstitialRhythm::Rule rule;
        int before;
        bool online;
        bool asksForAd;
    };
    using Rule = InterstitialRhythm::Rule;
    // The rule applies to the count that includes this press. EVERY_THIRD with 2 before reaches 3
    // and asks, with 3 before it reaches 4 and does not; EVERY_EVEN with 1 before reaches 2 and
    // asks.
    const Row rows[] = {
        {Rule::EVERY_THIRD, 0, true, false}, {Rule::EVERY_THIRD, 1, true, false},  {Rule::EVERY_THIRD, 2, true, true},
        {Rule::EVERY_THIRD, 5, false, true}, {Rule::EVERY_THIRD, 3, false, false}, {Rule::EVERY_EVEN, 0, true, false},
        {Rule::EVERY_EVEN, 1, true, true},   {Rule::EVERY_EVEN, 3, false, true},   {Rule::EVERY_EVEN, 4, false, false},
    };
    RhythmProbe* scene = RhythmProbe::create();
    runLayer(scene);
    recordEvents({ADMOB_INTERSTITIAL_EVENT});
    GameManager* manager = GameManager::getInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "rule " << static_cast<int>(row.rule) << " before " << row.before
                                        << (row.online ? " online" : " offline"));
        sdk::testing::BridgeScript::setConnected(row.online);
        manager->setNumberOfInterstitialShow(row.before);
        // The counts run on through the rows, so each row takes its own starting values and checks
        // the difference.
        const size_t events = recordedCount(ADMOB_INTERSTITIAL_EVENT);
        const size_t shows = adShowRequests();
        const int movedOn = scene->movedOn;

        EXPECT_EQ(InterstitialRhythm::advance(row.rule), row.asksForAd);
        EXPECT_EQ(manager->getNumberOfInterstitialShow(), row.before + 1);
        // No step lies between advance and this check, so the event must have been sent before
        // advance returned.
        EXPECT_EQ(recordedCount(ADMOB_INTERSTITIAL_EVENT), events + (row.asksForAd ? 1 : 0));
        // The event comes without a show request, even in the rows that ask for an ad.
        EXPECT_EQ(adShowRequests(), shows);
        // 0.36 s falls short of the 0.4 s delay, and 0.36 + 0.06 = 0.42 s is just past it, so the
        // two checks enclose the moment of moving on.
        h.run(0.36f);
        EXPECT_EQ(scene->movedOn, movedOn);
        h.run(0.06f);
        EXPECT_EQ(scene->movedOn, movedOn + (row.asksForAd ? 1 : 0));
    }
}

TEST_F(SceneServicesTest, RhythmContinuationRunsInScaledTime)
{
    RhythmProbe* scene = RhythmProbe::create();
    runLayer(scene);
    engine::Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    // This press brings the count to 2, which EVERY_EVEN answers with an ad.
    GameManager::getInstance()->setNumberOfInterstitialShow(1);
    ASSERT_TRUE(InterstitialRhythm::advance(InterstitialRhythm::Rule::EVERY_EVEN));
    // At half speed the 0.4 s delay needs 0.8 s of running: 0.7 s gives 0.35 s of scaled time, and
    // 0.84 s gives 0.42 s.
    h.run(0.7f);
    EXPECT_EQ(scene->movedOn, 0);
    h.run(0.14f);
    EXPECT_EQ(scene->movedOn, 1);
}

TEST_F(SceneServicesTest, ListenerSetHearsFromAddUntilRemovalOrDestruction)
{
    runLayer(nullptr);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    int heard = 0;
    {
        CustomListenerSet set;
        set.add("probeEvent", [&heard](engine::EventCustom*) { ++heard; });
        // Adding 10 here and 1 above makes the sum tell the listeners apart: 11 means each was
        // heard exactly once.
        set.add("otherEvent", [&heard](engine::EventCustom*) { heard += 10; });
        EXPECT_EQ(set.size(), 2u);
        dispatcher->dispatchCustomEvent("probeEvent");
        dispatcher->dispatchCustomEvent("otherEvent");
        EXPECT_EQ(heard, 11);

        set.removeAll();
        // Removing from a set that is already empty must do no harm.
        set.removeAll();
        EXPECT_EQ(set.size(), 0u);
        dispatcher->dispatchCustomEvent("probeEvent");
        EXPECT_EQ(heard, 11);

        // The set can be filled again after removeAll. This listener is still registered when the
        // block ends, so only the set's destructor can take it off.
        set.add("probeEvent", [&heard](engine::EventCustom*) { heard += 100; });
    }
    // A listener that outlived its set would raise the count to 111.
    dispatcher->dispatchCustomEvent("probeEvent");
    EXPECT_EQ(heard, 11);
}
