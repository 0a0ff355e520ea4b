/*
 * Launches the game and checks what launch, pause and resume leave in global engine state. Tests
 * that call bootGame then read the director, its view, the GL attributes and the recorded ad and
 * analytics calls. The factory test starts just the services, and the existing-view test boots the
 * bare engine and runs an AppDelegate of its own. The pause test runs once per ResumeCase, because
 * the music flag decides whether sound comes back.
 */
#include "GameFixture.h"

#include "app/AppDelegate.h"
#include "app/AudioManager.h"
#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "sdk/App.h"
#include "sdk/testing/AdsScript.h"

namespace {

using engine::AudioEngine;

class AppDelegateTest : public GameFixture {
protected:
    static engine::Director* director() { return engine::Director::getInstance(); }

    // The running scene or one of its children is the loading scene.
    bool loadingSceneRuns() const
    {
        engine::Scene* scene = h.runningScene();
        if (!scene) return false;
        if (scene->getDescription() == "LoadScene") return true;
        // One level of children is searched too, so a scene that holds the loading scene as a
        // direct child also counts; anything deeper is not found.
        for (engine::Node* child : scene->getChildren())
            if (child->getDescription() == "LoadScene") return true;
        return false;
    }
};

TEST_F(AppDelegateTest, RegistersAFactoryForEveryNamedScene)
{
    bootServices();
    for (const char* name : SceneNames::kAll) EXPECT_TRUE(SceneSwitcher::hasScene(name)) << name;
}

TEST_F(AppDelegateTest, AsksForTheSurfaceAttributes)
{
    ASSERT_TRUE(bootGame());
    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

TEST_F(AppDelegateTest, LaunchSetsUpTheViewAndOpensTheLoadingScene)
{
    harness::BootOptions options;
    options.frameSize = engine::Size(1024, 768);
    ASSERT_TRUE(bootGame(options));
    engine::View* view = director()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "Lomvexa");
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 0.02);
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1334, 750));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_FLOAT_EQ(director()->getVisibleSize().width, 1334);
    // FIXED_WIDTH keeps the 1334 design width and lets the height follow the frame's shape: 1334 *
    // 768 / 1024 = 1000.5, not the design height of 750.
    EXPECT_FLOAT_EQ(director()->getVisibleSize().height, 1000.5f);
    // The scene is looked up after one frame, which gives the director the chance to make it the
    // running one.
    h.step();
    EXPECT_TRUE(loadingSceneRuns());
}

TEST_F(AppDelegateTest, LaunchStartsTheSdkServicesWithOneApp)
{
    ASSERT_TRUE(bootGame());
    ASSERT_NE(sdk::App::getInstance(), nullptr);
    std::vector<sdk::testing::AdEvent> events = sdk::testing::AdsScript::events();
    ASSERT_FALSE(events.empty());
    // Events are kept in call order, so index 0 also proves that no ad call came before the
    // initialisation.
    EXPECT_EQ(events[0].kind, sdk::testing::AdEvent::Kind::APP_INITIALIZE);
    EXPECT_EQ(events[0].app, sdk::App::getInstance());
    EXPECT_EQ(analyticsCalls("initialize").size(), 1u);
}

TEST_F(AppDelegateTest, AViewTheDirectorHasStaysInUse)
{
    h.bootEngine();
    engine::RefPtr<engine::View> existing(engine::View::create("Existing"));
    director()->setView(existing.get());
    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director()->getView(), existing.get());
    EXPECT_EQ(existing->getViewName(), "Existing");
    // Keeping the view does not skip its set-up: the design size is applied to a view that was
    // there before launch too.
    EXPECT_EQ(existing->getDesignResolutionSize(), engine::Size(1334, 750));
}

struct ResumeCase {
    const char* name;
    bool music;
    // Final state of an effect that played when the app was paused.
    std::string effectState;
};

void PrintTo(const ResumeCase& c, std::ostream* out) { *out << c.name; }

class AppDelegateResume : public AppDelegateTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(AppDelegateResume, PauseStopsEverythingAndResumeRestartsSoundOnlyWithMusicOn)
{
    ASSERT_TRUE(bootGame());
    h.step();
    std::string effectPath = "Music/click.mp3";
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(effectPath)) << "the pack has the click";
    // The effect loops, so it cannot end by itself and any change of state comes from pausing or
    // resuming.
    int effect = AudioEngine::play2d(effectPath, true);
    // Set after the boot, so both cases launch alike and differ only from here on.
    AudioManager::bMusic = GetParam().music;

    h.background();
    EXPECT_FALSE(director()->isAnimating());
    // Expected in both cases: pausing ignores the music flag, and just the resume depends on it.
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::AudioState::PAUSED);

    h.foreground();
    EXPECT_TRUE(director()->isAnimating());
    std::string state = AudioEngine::getState(effect) == AudioEngine::AudioState::PLAYING ? "playing" : "paused";
    EXPECT_EQ(state, GetParam().effectState);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppDelegateResume,
                         ::testing::Values(ResumeCase{"MusicOn", true, "playing"},
                                           ResumeCase{"MusicOff", false, "paused"}),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

} // namespace
