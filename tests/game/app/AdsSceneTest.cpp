/*
 * Raises the ad events through the director's dispatcher and checks how the running scene pauses,
 * resumes or stops sound, steps ads and clears up on leaving. The fixture boots the services with
 * ad calls in manual mode, enter() makes a probe scene the running one, and raise() has its effect
 * before it returns, so results are read straight after it. What happened is read from recorded
 * audio calls and ad events. Leaving is done with runLayer(nullptr), which takes the scene off the
 * stage.
 */
#include "GameFixture.h"

#include "app/AdsScene.h"
#include "app/AudioManager.h"
#include "app/GameConstants.h"

#include "engine/AudioEngine.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/testing/AudioLog.h"
#include "sdk/testing/AdEvent.h"
#include "sdk/testing/AdsScript.h"

namespace {

using engine::testing::AudioLog;
using sdk::testing::AdsScript;

constexpr const char* kEffect = "Music/click.mp3";

// An ad scene that counts what reaches its handlers.
class ProbeAdsScene : public AdsScene {
public:
    static ProbeAdsScene* create(bool withAds)
    {
        return engine::createWith<ProbeAdsScene>([withAds](ProbeAdsScene* scene) {
            if (!scene->initWithColor(engine::Color4B(255, 255, 255, 255))) return false;
            // Without this call the scene still runs but has no ads set up, which is the state
            // WithoutInitNoAdIsStepped needs.
            if (withAds) scene->initAdsScene();
            return true;
        });
    }

    void onAdmobInterstitialEvent(engine::EventCustom* event) override
    {
        ++interstitialEvents;
        // The base handler must still run, because the sound tests expect its resume call while
        // this probe only counts.
        AdsScene::onAdmobInterstitialEvent(event);
    }

    int interstitialEvents = 0;
};

class AdsSceneTest : public GameFixture {
protected:
    void SetUp() override
    {
        writeAsset(kEffect, "click");
        writeAsset(AudioManager::backgroundMusic2, "music");
        bootServices(harness::BootOptions(), true);
        // Manual mode leaves ad calls pending until a test completes them, as the INITIALIZE call
        // is completed below.
        AdsScript::setMode(AdsScript::Mode::MANUAL);
    }

    ProbeAdsScene* enter(bool withAds = true)
    {
        ProbeAdsScene* scene = ProbeAdsScene::create(withAds);
        runLayer(scene);
        return scene;
    }

    static void raise(const char* event)
    {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    }
};

TEST_F(AdsSceneTest, EnteringResetsTheClickGuard)
{
    AudioManager::clickONE = 1;
    enter();
    EXPECT_EQ(AudioManager::clickONE, 0);
}

struct SoundCase {
    const char* name;
    // Copied to AudioManager::bMusic before the scene is entered.
    bool music;
    // State of a playing effect after the interstitial has covered and then answered.
    std::string finalState;
    // Audio calls expected after the test's own play call.
    std::vector<std::string> ops;
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class AdsSceneSound : public AdsSceneTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(AdsSceneSound, AnInterstitialPausesTheSoundAndResumesItOnlyWithMusicOn)
{
    AudioManager::bMusic = GetParam().music;
    enter();
    // The effect loops, so it cannot end by itself between the two events.
    int effect = engine::AudioEngine::play2d(kEffect, true);
    raise(ADMOB_TURN_OFF_SOUND_EVENT);
    EXPECT_EQ(engine::AudioEngine::getState(effect), engine::AudioEngine::AudioState::PAUSED);
    raise(ADMOB_INTERSTITIAL_EVENT);
    EXPECT_EQ(AudioLog::finalState(effect), GetParam().finalState);
    std::vector<std::string> ops = audioOps();
    // The first entry is the play2d call above. With music on, play, pause-all, resume-all becomes
    // pause-all, resume-all.
    ops.erase(ops.begin());
    EXPECT_EQ(ops, GetParam().ops);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsSceneSound,
                         ::testing::Values(SoundCase{"MusicOn", true, "playing", {"pause-all", "resume-all"}},
                                           SoundCase{"MusicOff", false, "paused", {"pause-all"}}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

TEST_F(AdsSceneTest, TheRewardedVideoEventResumesTheSound)
{
    enter();
    raise(ADMOB_TURN_OFF_SOUND_EVENT);
    raise(ADMOB_REWARDED_VIDEO_EVENT);
    // No sound is playing here, so the log shows the two global calls themselves.
    EXPECT_EQ(audioOps(), (std::vector<std::string>{"pause-all", "resume-all"}));
}

TEST_F(AdsSceneTest, TheDerivedHandlerHearsTheEventOnlyWhileEntered)
{
    ProbeAdsScene* scene = enter();
    // Holds the scene after it has left the stage, so that its counter can still be read.
    engine::RefPtr<ProbeAdsScene> kept(scene);
    raise(ADMOB_INTERSTITIAL_EVENT);
    EXPECT_EQ(scene->interstitialEvents, 1);

    runLayer(nullptr);
    ASSERT_FALSE(scene->isRunning());
    raise(ADMOB_INTERSTITIAL_EVENT);
    raise(ADMOB_TURN_OFF_SOUND_EVENT);
    EXPECT_EQ(scene->interstitialEvents, 1);
    std::vector<std::string> ops = audioOps();
    // The probe does not count the turn-off event, so its silence is checked through the audio
    // log.
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "pause-all"), 0);
}

TEST_F(AdsSceneTest, InitStartsTheServicesAndTheSceneStepsTheAdEveryFrame)
{
    enter();
    EXPECT_TRUE(h.logged("initFirebase"));
    EXPECT_EQ(bridgeCalls("setUpPlatform").size(), 1u);
    EXPECT_EQ(analyticsCalls("setAnalyticsCollectionEnabled").size(), 1u);

    // The pending initialization has to succeed before the next frame, whose update then asks for
    // an ad.
    ASSERT_TRUE(AdsScript::complete(AdsScript::Call::INITIALIZE));
    h.step();
    std::vector<sdk::testing::AdEvent> events = AdsScript::events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const sdk::testing::AdEvent& e) {
        return e.kind == sdk::testing::AdEvent::Kind::REQUEST;
    })) << "the scene's update asked for the load";
}

TEST_F(AdsSceneTest, WithoutInitNoAdIsStepped)
{
    enter(false);
    // At 0.02 s a frame this gives 25 updates, and still not even an initialize event may appear.
    h.run(0.5f);
    EXPECT_TRUE(AdsScript::events().empty());
}

TEST_F(AdsSceneTest, LeavingStopsTheSceneMusicAndPurgesTextures)
{
    ProbeAdsScene* scene = enter();
    int music = engine::AudioEngine::play2d(AudioManager::backgroundMusic2, true);
    int effect = engine::AudioEngine::play2d(kEffect, true);
    scene->setSceneMusicId(music);
    // Earlier work may have purged already, so the count is taken as a base and leaving must add
    // exactly one.
    unsigned purges = engine::TextureCache::getInstance()->getRemoveUnusedCount();

    runLayer(nullptr);

    EXPECT_EQ(AudioLog::finalState(music), "stopped");
    // Only the id given to setSceneMusicId is stopped; other sounds play on.
    EXPECT_EQ(AudioLog::finalState(effect), "playing");
    EXPECT_EQ(engine::TextureCache::getInstance()->getRemoveUnusedCount(), purges + 1);
}

TEST_F(AdsSceneTest, LeavingWithoutSceneMusicStopsNothing)
{
    ProbeAdsScene* scene = enter();
    EXPECT_EQ(scene->getSceneMusicId(), engine::AudioEngine::INVALID_AUDIO_ID);
    runLayer(nullptr);
    std::vector<std::string> ops = audioOps();
    // The comparison is exact, so a "stop-all" entry would not be counted here.
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "stop"), 0);
}

} // namespace
