/*
 * Checks how the director changes scenes and moves time on, one frame per harness step. A request
 * to run, replace or end is stored and carried out by a later step, so the tests look at the state
 * both before and after stepping. Scenes that write their life-cycle hooks into a shared journal
 * let a test compare the exact order of entering, leaving and release. An ordinary step is 20 ms,
 * so a transition of 0.4 s takes 20 frames.
 */
#include "EngineFixture.h"

#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/MainLoop.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TransitionScene.h"
#include "engine/View.h"

using engine::Director;
using engine::Scene;
using engine::TransitionScene;

namespace {

// A scene that writes its life-cycle hooks, with a label, into a shared journal.
class JournalScene : public Scene {
public:
    // The journal and label are set before init and before any hook can run, because the hooks
    // write through the pointer without checking it.
    static JournalScene* create(std::vector<std::string>* journal, const std::string& label)
    {
        auto* scene = new JournalScene();
        scene->journal_ = journal;
        scene->label_ = label;
        scene->init();
        scene->autorelease();
        return scene;
    }
    // Marks the moment the last reference goes. The journal therefore has to outlive the scenes
    // that write to it.
    ~JournalScene() override { journal_->push_back(label_ + ".released"); }
    // Here and in the other hooks the base class runs first, so an entry means that the scene's
    // own part of the step is done.
    void onEnter() override
    {
        Scene::onEnter();
        journal_->push_back(label_ + ".enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        journal_->push_back(label_ + ".enterFinished");
    }
    void onExitTransitionDidStart() override
    {
        Scene::onExitTransitionDidStart();
        journal_->push_back(label_ + ".exitStarted");
    }
    void onExit() override
    {
        Scene::onExit();
        journal_->push_back(label_ + ".exit");
    }

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
};

class DirectorTest : public harness::EngineFixture {
protected:
    Director* director() { return Director::getInstance(); }
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, FixedWidthKeepsTheDesignWidthAndFollowsTheFrameShape)
{
    struct Case {
        engine::Size frame;
        // The design width of 1334 is kept and the height follows the frame: 1334 * 768 / 1024 =
        // 1000.5 and 1334 * 1080 / 2560 = 562.78125.
        float visibleHeight;
    } cases[] = {{{1334, 750}, 750}, {{1024, 768}, 1000.5f}, {{2560, 1080}, 562.78125f}};
    for (const Case& c : cases) {
        engine::View* view = engine::View::createWithFrameSize("test", c.frame);
        view->setDesignResolutionSize(1334, 750, engine::ResolutionPolicy::FIXED_WIDTH);
        director()->setView(view);
        EXPECT_FLOAT_EQ(director()->getVisibleSize().width, 1334);
        EXPECT_FLOAT_EQ(director()->getVisibleSize().height, c.visibleHeight);
    }
    // A square frame makes the visible height equal to the width. No view is set again here, so
    // the size must be worked out from the current frame.
    engine::Device::setFrameSize({750, 750});
    EXPECT_FLOAT_EQ(director()->getVisibleSize().height, 1334) << "a later frame change reaches the view";
}

TEST_F(DirectorTest, PlainReplaceHappensAtTheNextFrameInHookOrder)
{
    director()->runWithScene(JournalScene::create(&journal, "a"));
    EXPECT_EQ(director()->getRunningScene(), nullptr) << "applied at the next frame";
    h.step();
    director()->replaceScene(JournalScene::create(&journal, "b"));
    // The replacement has been requested, but the journal still holds just the entries of the
    // first scene until the next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.enterFinished"}));
    h.step();
    // In a plain replacement the old scene is left and released before the new one enters, so the
    // two never run together.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.enterFinished", "a.exitStarted", "a.exit", "a.released",
                                                 "b.enter", "b.enterFinished"}));
}

TEST_F(DirectorTest, TransitionRunsBothScenesThenFinishesInOrder)
{
    director()->runWithScene(JournalScene::create(&journal, "a"));
    h.step();
    journal.clear();
    Scene* b = JournalScene::create(&journal, "b");
    director()->replaceScene(TransitionScene::createFade(0.4f, b, engine::Color3B::WHITE));
    h.step();
    // In a transition the old scene has begun to leave but has not exited, while the new one has
    // entered but not finished entering. Both stay alive until the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exitStarted", "b.enter"}));
    EXPECT_EQ(director()->getRunningScene(), b) << "the incoming scene runs from the first frame";
    ASSERT_NE(director()->getRunningTransition(), nullptr);
    EXPECT_EQ(director()->getRunningTransition()->getKindName(), "fade");
    // 0.4 s = 20 frames, the first of which started it.
    h.step(18);
    // After 1 + 18 = 19 frames nothing has been added. The 20th frame brings the last three
    // entries together.
    EXPECT_EQ(journal.size(), 2u);
    h.step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.exitStarted", "b.enter", "a.exit", "a.released", "b.enterFinished"}));
    EXPECT_EQ(director()->getRunningTransition(), nullptr);
}

TEST_F(DirectorTest, TransitionsRunInScaledTime)
{
    director()->runWithScene(Scene::create());
    h.step();
    director()->getScheduler()->setTimeScale(2);
    director()->replaceScene(TransitionScene::createProgressInOut(0.4f, Scene::create()));
    h.step(9);
    ASSERT_NE(director()->getRunningTransition(), nullptr);
    // At double speed a 0.02 s frame counts as 0.04 s, so nine frames make 0.36 of 0.4 s, which is
    // 0.9.
    EXPECT_FLOAT_EQ(director()->getRunningTransition()->getProgress(), 0.9f);
    h.step();
    EXPECT_EQ(director()->getRunningTransition(), nullptr) << "0.4 s at double speed is 10 frames";
}

TEST_F(DirectorTest, LastPendingRequestWinsAndRequestsDuringATransitionWait)
{
    director()->runWithScene(JournalScene::create(&journal, "a"));
    h.step();
    // 0.1 s is 5 frames: one is taken by the step below, one by the step after the two requests,
    // and the last three by h.step(3).
    director()->replaceScene(TransitionScene::createMoveInLeft(0.1f, JournalScene::create(&journal, "b")));
    h.step();
    director()->replaceScene(JournalScene::create(&journal, "c"));
    // This takes the place of the request for c, which is then released without ever entering.
    director()->replaceScene(JournalScene::create(&journal, "d"));
    h.step();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "c.released"), journal.end()) << "c released unentered";
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "c.enter"), journal.end());
    h.step(3);
    // The frame that ends the transition does not also start the waiting request; d enters on the
    // step after it.
    EXPECT_EQ(journal.back(), "b.enterFinished") << "transition ended, d still pending";
    h.step();
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 0u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "d.enterFinished"), journal.end());
}

TEST_F(DirectorTest, StoppedAnimationOnlyRunsTheQueue)
{
    director()->runWithScene(Scene::create());
    h.step();
    int ticks = 0;
    int posted = 0;
    director()->getRunningScene()->schedule([&](float) { ++ticks; }, "t");
    director()->stopAnimation();
    // Posted work is expected to run even while animation is stopped. It runs once and leaves the
    // queue, so three steps still count 1.
    engine::MainLoop::post([&] { ++posted; });
    const int64_t before = engine::Clock::nowMilliseconds();
    h.step(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(engine::Clock::nowMilliseconds(), before) << "the wall clock stands still too";
    director()->startAnimation();
    h.step();
    EXPECT_EQ(ticks, 1);
    // The three stopped frames are not made up for: the clock goes on by a single frame of 20 ms.
    EXPECT_EQ(engine::Clock::nowMilliseconds(), before + 20);
}

TEST_F(DirectorTest, EndExitsTheRunningSceneAndLaterStepsDoNothing)
{
    director()->runWithScene(JournalScene::create(&journal, "a"));
    h.step();
    director()->end();
    // The request to end waits for the next step as well, so the code that calls it still has a
    // running scene.
    EXPECT_TRUE(director()->getRunningScene()->isRunning());
    h.step();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // The count is taken after the end, and two more steps must leave it unchanged.
    unsigned long frames = director()->getTotalFrames();
    h.step(2);
    EXPECT_EQ(director()->getTotalFrames(), frames);
}

} // namespace
