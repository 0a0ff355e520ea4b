/*
 * Drives AudioManager through its ride order, music restart, cache clearing and animated hints.
 * Much of its state is static (_totalMode holds the order, current_scene the position in it,
 * bMusic and _audioID the music), so tests set those members directly, call a method and read them
 * back. SetUp puts the files in place, boots the services and gets a scene running. Results are
 * read from the running scene's tag, the AudioLog and the harness log lines, and the hints are
 * followed frame by frame.
 */
#include "GameFixture.h"

#include "app/AudioManager.h"
#include "app/RideSceneTable.h"
#include "app/SceneSwitcher.h"

#include "engine/AudioEngine.h"
#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "engine/testing/AudioLog.h"

#include <algorithm>
#include <cmath>
#include <random>

using engine::AudioEngine;
using engine::testing::AudioLog;

namespace {

constexpr const char* kMenuMusic = "Music/backgroundMusic2.mp3";
constexpr const char* kGuidePicture = "Home/guide.png";
constexpr const char* kLightPicture = "Home/button_menu/light.png";

class AudioManagerTest : public GameFixture {
protected:
    // The order matters: the files are there before the services boot, and a scene is running
    // before a test body starts, since the hint tests add their nodes to it and the ride tests
    // replace it.
    void SetUp() override
    {
        writeAsset(kMenuMusic, "music");
        copyPackAsset(kGuidePicture);
        copyPackAsset(kLightPicture);
        bootServices(harness::BootOptions(), true);
        runLayer(nullptr);
    }

    // Every ride code opens a plain scene tagged with its entry code.
    static void registerTaggedRideScenes()
    {
        for (int code = RIDE_CAR; code <= RIDE_ALL_VEHICLE; ++code) {
            // The code is captured by value, so each factory keeps its own tag after the loop has
            // moved on.
            SceneSwitcher::registerScene(RideSceneTable::sceneName(code), [code] {
                engine::Scene* scene = engine::Scene::create();
                scene->setTag(code);
                return scene;
            });
        }
    }

    // Only the scenes of `codes` have a factory (each tagged with its code).
    static void registerOnly(const std::vector<int>& codes)
    {
        // Starts from a full set and then replaces the unwanted factories with null, which
        // goNextScene treats as having no scene. Whatever the boot registered for these names is
        // overwritten either way.
        registerTaggedRideScenes();
        for (int code = RIDE_CAR; code <= RIDE_ALL_VEHICLE; ++code)
            if (std::find(codes.begin(), codes.end(), code) == codes.end())
                SceneSwitcher::registerScene(RideSceneTable::sceneName(code), nullptr);
    }

    // goNextScene, then frames until its fade has ended; the tag of the scene then running.
    int nextRide()
    {
        AudioManager::getInstance()->goNextScene();
        // Half a second is longer than the 0.4 s fade, so the running scene is the ride scene
        // itself and no longer the transition, whose tag would mean nothing here.
        h.run(0.5f);
        return h.runningScene()->getTag();
    }
};

TEST_F(AudioManagerTest, SevenRidesOpenSixDifferentScenesThenANewOrder)
{
    registerTaggedRideScenes();
    AudioManager::shuffleRideOrder();
    // A copy is needed because the sixth ride reshuffles _totalMode in place.
    std::vector<int> order = AudioManager::_totalMode;

    std::vector<int> opened;
    opened.reserve(6);
    for (int i = 0; i < 6; ++i) opened.push_back(nextRide());
    EXPECT_EQ(opened, order);
    std::vector<int> sorted = opened;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The wrap happens at the end of the sixth call, not at the start of the seventh: the position
    // is already 0 and the new order already in _totalMode. That is why the seventh scene can be
    // read from index 0 before it is opened.
    EXPECT_EQ(AudioManager::current_scene, 0);

    std::vector<int> reshuffled = AudioManager::_totalMode;
    // Compared sorted, because a shuffle may by chance give the same order again; what must hold
    // is that no code is lost or doubled.
    std::sort(reshuffled.begin(), reshuffled.end());
    EXPECT_EQ(reshuffled, sorted) << "a new order holds each scene once";
    int seventhExpected = AudioManager::_totalMode[0];
    EXPECT_EQ(nextRide(), seventhExpected);
    EXPECT_EQ(AudioManager::current_scene, 1);
}

TEST_F(AudioManagerTest, RideSceneFadesInOverZeroPointFourSeconds)
{
    registerTaggedRideScenes();
    AudioManager::getInstance()->goNextScene();
    // One frame is enough to start the transition and far too short to finish it, so it can still
    // be inspected.
    h.step();
    engine::TransitionScene* transition = engine::Director::getInstance()->getRunningTransition();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getKindName(), "fade");
    EXPECT_FLOAT_EQ(transition->getDuration(), 0.4f);
    // Nothing shuffled the order here, so the first position holds code 0, which is RIDE_CAR.
    EXPECT_EQ(transition->getInScene()->getTag(), RIDE_CAR);
}

TEST_F(AudioManagerTest, CodesOutsideZeroToFourOpenTheMixedScene)
{
    registerTaggedRideScenes();
    // 7 lies above the codes and -1 below them; the last entry is the mixed scene's own code, so
    // all three rides must end in the same scene.
    AudioManager::_totalMode = {7, -1, RIDE_ALL_VEHICLE};
    EXPECT_EQ(nextRide(), RIDE_ALL_VEHICLE);
    EXPECT_EQ(nextRide(), RIDE_ALL_VEHICLE);
    EXPECT_EQ(nextRide(), RIDE_ALL_VEHICLE);
}

TEST_F(AudioManagerTest, PositionsWithoutASceneArePassedOverWithOneLineEach)
{
    registerOnly({RIDE_SHIP, RIDE_TRAIN});
    AudioManager::_totalMode = {RIDE_CAR, RIDE_SHIP, RIDE_CTT, RIDE_TRAIN, RIDE_AIRPLANE, RIDE_ALL_VEHICLE};
    EXPECT_EQ(nextRide(), RIDE_SHIP);
    EXPECT_EQ(h.logCount("goNextScene: no ride scene for code 0"), 1u);
    // The position moves past the skipped entry as well as the opened one: car at 0 is passed
    // over, ship at 1 opens, and 2 is next. The following call skips 2, opens the train at 3 and
    // leaves 4.
    EXPECT_EQ(AudioManager::current_scene, 2);
    EXPECT_EQ(nextRide(), RIDE_TRAIN);
    EXPECT_EQ(h.logCount("goNextScene: no ride scene for code 2"), 1u);
    EXPECT_EQ(AudioManager::current_scene, 4);

    // The last two positions have no scene: the order is reshuffled and the first registered
    // code of the new order opens.
    std::vector<int> reshuffled = {RIDE_CAR, RIDE_SHIP, RIDE_CTT, RIDE_TRAIN, RIDE_AIRPLANE, RIDE_ALL_VEHICLE};
    // The test repeats the game's shuffle with a generator of the same seed. This matches only
    // while the start order equals the _totalMode set above and this is the first shuffle since
    // the seed was set; an earlier shuffleRideOrder call would make the results differ.
    std::mt19937 generator(engine::Random::kDefaultDeviceSeed);
    std::shuffle(reshuffled.begin(), reshuffled.end(), generator);
    const auto first = std::find_if(reshuffled.begin(), reshuffled.end(),
                                    [](int code) { return code == RIDE_SHIP || code == RIDE_TRAIN; });
    // Codes 0 and 2 were logged by the two earlier rides, 4 and 5 are the end of the old order,
    // and the loop below adds the codes that stand before the first registered one in the new
    // order.
    std::vector<std::string> expectedSkips = {
        "goNextScene: no ride scene for code 0", "goNextScene: no ride scene for code 2",
        "goNextScene: no ride scene for code 4", "goNextScene: no ride scene for code 5"};
    for (auto code = reshuffled.begin(); code != first; ++code)
        expectedSkips.push_back("goNextScene: no ride scene for code " + std::to_string(*code));
    EXPECT_EQ(nextRide(), *first);
    EXPECT_EQ(AudioManager::_totalMode, reshuffled);
    // Two of the six codes have a scene, so the first of them stands at index 4 at the latest and
    // the next position stays inside the order without another wrap.
    EXPECT_EQ(AudioManager::current_scene, static_cast<int>(first - reshuffled.begin()) + 1);
    std::vector<std::string> skips;
    for (const std::string& line : h.logLines())
        if (line.rfind("goNextScene: no ride scene for code", 0) == 0) skips.push_back(line);
    EXPECT_EQ(skips, expectedSkips) << "one line per position passed over";
}

TEST_F(AudioManagerTest, WithNoRideSceneRegisteredNothingHappens)
{
    registerOnly({});
    engine::Scene* before = h.runningScene();
    unsigned purges = engine::TextureCache::getInstance()->getRemoveUnusedCount();
    // With music on and an id held, a normal call would restart the music. The empty play list
    // below therefore shows that the search for a scene comes first and ends the call before audio
    // or textures are touched.
    AudioManager::_audioID = 30;

    AudioManager::getInstance()->goNextScene();
    h.run(0.5f);

    EXPECT_EQ(h.runningScene(), before);
    EXPECT_TRUE(h.logged("goNextScene: no ride scene is registered"));
    // The search went through the whole order without success, yet the position is back at 0, so a
    // later call starts from a valid place.
    EXPECT_EQ(AudioManager::current_scene, 0);
    EXPECT_EQ(engine::TextureCache::getInstance()->getRemoveUnusedCount(), purges);
    EXPECT_TRUE(AudioLog::plays().empty());
}

TEST_F(AudioManagerTest, PositionOutsideTheOrderStartsOver)
{
    registerTaggedRideScenes();
    // The order has six entries, so 9 would index past its end. The call logs it, begins again at
    // position 0, opens the car scene and leaves position 1.
    AudioManager::current_scene = 9;
    EXPECT_EQ(nextRide(), RIDE_CAR);
    EXPECT_TRUE(h.logged("goNextScene: position 9 outside the ride order"));
    EXPECT_EQ(AudioManager::current_scene, 1);
}

struct MusicCase {
    const char* name;
    bool music;
    // The id held before the call. INVALID_AUDIO_ID means that no music is held; another value,
    // such as the 30 used below, counts as held music even though no sound with that id was
    // started here.
    int audioIdBefore;
    // Audio calls goNextScene makes.
    std::vector<std::string> ops;
    // Whether a new play call and a new id are expected; when false, the held id must stay as it
    // was.
    bool restartsMusic;
};

void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }

class AudioManagerMusic : public AudioManagerTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(AudioManagerMusic, GoNextSceneRestartsHeldMusicOnlyWhileMusicIsOn)
{
    const MusicCase& c = GetParam();
    registerTaggedRideScenes();
    AudioManager::bMusic = c.music;
    // Differs from the loaded value of 0.2, so the check below proves that the restart reads the
    // current volume.
    AudioManager::volumeBgMusic = 0.1f;
    AudioManager::_audioID = c.audioIdBefore;

    AudioManager::getInstance()->goNextScene();

    // Read without stepping a frame: the audio calls happen inside goNextScene and not when the
    // new scene appears.
    EXPECT_EQ(audioOps(), c.ops);
    if (!c.restartsMusic) {
        EXPECT_EQ(AudioManager::_audioID, c.audioIdBefore);
        return;
    }
    ASSERT_EQ(AudioLog::plays().size(), 1u);
    engine::testing::AudioCall play = AudioLog::plays()[0];
    EXPECT_EQ(play.path, kMenuMusic);
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.1f);
    // The id of the new playback replaces the old one, which stop-all made useless; later calls
    // see the music as held again.
    EXPECT_EQ(AudioManager::_audioID, play.id);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioManagerMusic,
    ::testing::Values(MusicCase{"MusicOffTouchesNothing", false, 30, {}, false},
                      MusicCase{"MusicOnNoneHeldOnlyStops", true, AudioEngine::INVALID_AUDIO_ID, {"stop-all"}, false},
                      MusicCase{"MusicOnHeldRestarts", true, 30, {"stop-all", "play"}, true}),
    [](const ::testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, ClearCacheUncachesListedPathsInOrderAndPurgesCaches)
{
    AudioManager* audio = AudioManager::getInstance();
    // The paths are deliberately not in alphabetical order, so a list that got sorted on the way
    // would fail. loadSound just preloads, and the test fills _ListSound itself because clearCache
    // works from that list.
    for (const char* path : {"Music/b.mp3", "Music/a.mp3"}) {
        audio->loadSound(path);
        AudioManager::_ListSound.push_back(path);
    }
    // Both counters may already have moved during the boot, so the test compares against a
    // starting value instead of zero.
    unsigned texturePurges = engine::TextureCache::getInstance()->getRemoveUnusedCount();
    unsigned fontPurges = engine::BitmapFont::getPurgeCount();

    audio->clearCache();

    std::vector<std::string> uncached;
    for (const std::string& line : h.logLines())
        if (line.rfind("UNCACHE: ", 0) == 0) uncached.push_back(line);
    EXPECT_EQ(uncached, (std::vector<std::string>{"UNCACHE: Music/b.mp3", "UNCACHE: Music/a.mp3"}));
    EXPECT_EQ(audioOps(), (std::vector<std::string>{"preload", "preload", "uncache", "uncache"}));
    EXPECT_TRUE(AudioManager::_ListSound.empty());
    EXPECT_EQ(engine::TextureCache::getInstance()->getRemoveUnusedCount(), texturePurges + 1);
    EXPECT_EQ(engine::BitmapFont::getPurgeCount(), fontPurges + 1);

    audio->clearCache();
    // The total stays at the two preloads and two uncaches from before: the list was emptied, so
    // no path is uncached twice.
    EXPECT_EQ(audioOps().size(), 4u) << "an empty cache only purges";
}

TEST_F(AudioManagerTest, PreloadSoundBuildsPathsAndLeavesTheCacheList)
{
    AudioManager::getInstance()->preloadSound({"click", "Yay"}, "Music");
    std::vector<std::string> paths;
    for (const engine::testing::AudioCall& call : AudioLog::calls()) paths.push_back(call.op + " " + call.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"preload Music/click.mp3", "preload Music/Yay.mp3"}));
    // Sounds preloaded this way stay out of the list, so clearCache will not uncache them.
    EXPECT_TRUE(AudioManager::_ListSound.empty());
}

TEST_F(AudioManagerTest, ClearClickResetsTheGuard)
{
    AudioManager::clickONE = 1;
    AudioManager::getInstance()->clearClick();
    EXPECT_EQ(AudioManager::clickONE, 0);
}

// Uses no fixture and boots nothing, so it sees the statics as they are at that moment. When other
// tests share the process, it passes only if they leave these members at their loaded values.
TEST(AudioManagerState, StartsWithTheLoadedValues)
{
    EXPECT_FLOAT_EQ(AudioManager::volume, 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::volumeBgMusic, 0.2f);
    EXPECT_TRUE(AudioManager::bMusic);
    EXPECT_EQ(AudioManager::_audioID, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioManager::_totalMode, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(AudioManager::_soundVehicle1.size(), 38u);
    EXPECT_EQ(AudioManager::_soundVehicle1[27], "FighterJet_A7");
    EXPECT_EQ(AudioManager::_soundEffect,
              (std::vector<std::string>{"click", "baloonPop", "fail", "magic1", "magic6", "ting", "Yay"}));
    EXPECT_TRUE(AudioManager::checkChooseCar);
    EXPECT_TRUE(AudioManager::disableSetPosByAction);
}

// --- hints ------------------------------------------------------------------------------------

// What a hint hand shows at a moment of its sequence.
struct HandSample {
    // Seconds since the hint started, in the middle of one of its steps.
    float t;
    // On the engine's scale from 0 (invisible) to 255 (opaque).
    int opacity;
    float scale;
    engine::Vec2 position;
};

// Steps 0.02 s frames through `samples` (in time order) and compares the hand at each.
void expectHandTimeline(harness::Harness& h, engine::Node* hand, const std::vector<HandSample>& samples)
{
    int frames = 0;
    for (const HandSample& sample : samples) {
        // The frame number is computed from the absolute time and only the difference is stepped,
        // so rounding errors do not add up over the samples. For example 0.3 s is frame 15 and 0.7
        // s is frame 35, which makes 20 steps between them. Rounding is needed because the float
        // quotient may fall just below the whole number.
        int until = static_cast<int>(std::lround(sample.t / harness::Harness::kFrame));
        h.step(until - frames);
        frames = until;
        // In a 0.4 s fade one frame changes the opacity by about 13, so a tolerance of 3 absorbs
        // rounding but still notices a slip of one frame.
        EXPECT_NEAR(hand->getOpacity(), sample.opacity, 3) << "at " << sample.t << " s";
        EXPECT_NEAR(hand->getScale(), sample.scale, 0.01) << "at " << sample.t << " s";
        EXPECT_NEAR(hand->getPositionX(), sample.position.x, 0.5) << "at " << sample.t << " s";
        EXPECT_NEAR(hand->getPositionY(), sample.position.y, 0.5) << "at " << sample.t << " s";
    }
}

TEST_F(AudioManagerTest, GuideMoveBlinksThreeTimesShrinksThenDrags)
{
    engine::Node* layer = engine::Node::create();
    h.runningScene()->addChild(layer);
    engine::Vec2 from(100, 100);
    engine::Vec2 to(400, 300);
    AudioManager::getInstance()->guideMove(layer, from, to);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    // The reference keeps the hand alive after it leaves the layer, so its parent can still be
    // read at the end. The cast gives null if the child is not a sprite.
    engine::RefPtr<engine::Sprite> hand(dynamic_cast<engine::Sprite*>(layer->getChildren()[0]));
    ASSERT_NE(hand.get(), nullptr);
    EXPECT_EQ(hand->getTextureKey(), kGuidePicture);
    EXPECT_EQ(hand->getLocalZOrder(), 1000);
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_FLOAT_EQ(hand->getScale(), 1.2f);
    EXPECT_EQ(hand->getPosition(), from);
    // The blink is a row of 0.4 s fades: 0.3 s is three quarters into the first, 0.75 * 255 = 191,
    // and 0.7 s is three quarters through the fade out, leaving 64. The third fade in is complete
    // by 2.2 s. At 2.55 s the scale is halfway from 1.2 to 1.0, and at 3.2 s the hand is halfway
    // between the two points, (250, 200).
    expectHandTimeline(h, hand.get(),
                       {{0.3f, 191, 1.2f, from},
                        {0.7f, 64, 1.2f, from},
                        {1.1f, 191, 1.2f, from},
                        {1.5f, 64, 1.2f, from},
                        {1.9f, 191, 1.2f, from},
                        {2.2f, 255, 1.2f, from},
                        {2.55f, 255, 1.1f, from},
                        {3.2f, 255, 1.0f, engine::Vec2(250, 200)},
                        {4.2f, 255, 1.0f, to},
                        {4.68f, 255, 1.0f, to}});
    // Three frames after the last sample, at 4.74 s, the hand must have taken itself off the
    // layer.
    h.step(3);
    EXPECT_EQ(hand->getParent(), nullptr);
}

TEST_F(AudioManagerTest, GuideClickWaitsThenBlinksFourTimesInPlace)
{
    engine::Node* layer = engine::Node::create();
    h.runningScene()->addChild(layer);
    engine::Vec2 at(50, 60);
    AudioManager::getInstance()->guideClick(layer, at);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    engine::RefPtr<engine::Sprite> hand(dynamic_cast<engine::Sprite*>(layer->getChildren()[0]));
    ASSERT_NE(hand.get(), nullptr);
    EXPECT_EQ(hand->getTextureKey(), kGuidePicture);
    EXPECT_EQ(hand->getLocalZOrder(), 1000);
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_FLOAT_EQ(hand->getScale(), 0.7f);
    // At 0.3 s the hand is still waiting and invisible. The peaks near 0.8, 1.6, 2.4 and 3.2 s are
    // the four fades in, each sampled at three quarters (191), with a fade out sampled at 64
    // between them. Position and scale must not change at any sample.
    expectHandTimeline(h, hand.get(),
                       {{0.3f, 0, 0.7f, at},
                        {0.8f, 191, 0.7f, at},
                        {1.2f, 64, 0.7f, at},
                        {1.6f, 191, 0.7f, at},
                        {2.0f, 64, 0.7f, at},
                        {2.4f, 191, 0.7f, at},
                        {2.8f, 64, 0.7f, at},
                        {3.2f, 191, 0.7f, at},
                        {3.78f, 255, 0.7f, at}});
    // By 3.84 s the hand has removed itself, so a finished hint leaves no node behind.
    h.step(3);
    EXPECT_EQ(hand->getParent(), nullptr);
}

TEST_F(AudioManagerTest, RotatingLightSitsAtTheSpriteCentreAndTurns)
{
    engine::Sprite* sprite = engine::Sprite::create();
    // The sprite has no picture and so no size of its own; the light's expected place, (100, 50),
    // is half of the size set here.
    sprite->setContentSize(engine::Size(200, 100));
    h.runningScene()->addChild(sprite);
    AudioManager::getInstance()->createSpRotaion(sprite);

    auto* light = dynamic_cast<engine::Sprite*>(sprite->getChildByName("spLight"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getTextureKey(), kLightPicture);
    EXPECT_EQ(light->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(light->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(light->getScale(), 1.3f);
    EXPECT_EQ(light->getOpacity(), 200);
    h.run(1.0f);
    // One second turns the light by a full circle and a quarter, 360 + 90. The angle is compared
    // unwrapped, so 90 would not pass.
    EXPECT_NEAR(light->getRotation(), 450, 0.5);
}

TEST_F(AudioManagerTest, HintsWithoutATargetOnlyLog)
{
    // With a null target a hint must return after its log line, before it uses the pointer. The
    // three texts differ, which tells the caller which hint was refused.
    AudioManager* audio = AudioManager::getInstance();
    audio->guideMove(nullptr, engine::Vec2(), engine::Vec2());
    audio->guideClick(nullptr, engine::Vec2());
    audio->createSpRotaion(nullptr);
    EXPECT_TRUE(h.logged("guideMove: no layer"));
    EXPECT_TRUE(h.logged("guideClick: no layer"));
    EXPECT_TRUE(h.logged("createSpRotaion: no sprite"));
}

} // namespace
