/*
 * Drives each frame around one running scene. A requested scene only becomes pending; mainLoop()
 * swaps it in on an animating frame, either at once through plainReplace() or through
 * startTransition() and finishTransition(). The frame's time then goes to the transition, actions,
 * scheduler and physics, and the autorelease pool is drained at the end. After an end request has
 * been handled, further frames return at once.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/EventDispatcher.h"
#include "engine/MainLoop.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TransitionScene.h"
#include "engine/View.h"

namespace engine {

namespace {
Director* theDirector = nullptr;
}

Director* Director::getInstance()
{
    if (!theDirector) theDirector = new Director();
    return theDirector;
}

Director* Director::getInstanceIfExists() { return theDirector; }

void Director::destroyInstance()
{
    if (!theDirector) return;
    theDirector->endRunningScene();
    theDirector->pendingScene_.reset();
    theDirector->view_.reset();
    // Everything that may hold the last reference to a node goes while the director still
    // exists, so the nodes' destructors find intact managers.
    theDirector->actionManager_->removeAllActions();
    theDirector->scheduler_->unscheduleAll();
    theDirector->eventDispatcher_->removeAllEventListeners();
    AutoreleasePool::getInstance().drain();
    delete theDirector;
    theDirector = nullptr;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher())
{
}

Director::~Director()
{
    delete actionManager_;
    delete scheduler_;
    delete eventDispatcher_;
}

void Director::setView(View* view) { view_ = view; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Device::getFrameSize(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }

void Director::runWithScene(Scene* scene)
{
    // Meant for the first scene: it has no effect once a scene is running, where replaceScene() is
    // the way to change it.
    if (runningScene_ || !scene) return;
    pendingScene_ = scene;
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    pendingScene_ = scene;
}

void Director::mainLoop(float dt)
{
    if (ended_) return;
    // Runs before the end check, so an end requested by a pending task takes effect in the same
    // frame. It also runs while animation is off.
    MainLoop::runPending();
    if (endRequested_) {
        endRunningScene();
        ended_ = true;
        AutoreleasePool::getInstance().drain();
        return;
    }
    if (animating_) {
        applyPendingScene();
        // The time scale does not reach audio or the clock: at scale 0.5 a dt of 0.02 moves
        // actions by 0.01, but audio and the clock by 0.02.
        stepRunning(dt * scheduler_->getTimeScale());
        AudioEngine::advance(dt);
        Clock::advance(dt);
    }
    ++totalFrames_;
    totalTime_ += dt;
    AutoreleasePool::getInstance().drain();
}

void Director::stepRunning(float scaled)
{
    // Goes first, so on a transition's last frame the outgoing scene has exited and been cleaned
    // up before actions and scheduled work run.
    if (transition_ && transition_->advance(scaled)) finishTransition();
    actionManager_->update(scaled);
    scheduler_->update(scaled);
    PhysicsWorld* world = runningScene_ ? runningScene_->getPhysicsWorld() : nullptr;
    if (world) world->step(scaled);
}

void Director::applyPendingScene()
{
    // A scene requested during a transition waits for its end; if several are requested meanwhile,
    // the last one wins.
    if (!pendingScene_ || transition_) return;
    // The local reference keeps the scene alive while the field is cleared. Clearing it before the
    // swap means a request made from a scene callback is kept for a later frame.
    RefPtr<Scene> next = pendingScene_;
    pendingScene_.reset();
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        startTransition(transition);
        return;
    }
    plainReplace(next.get());
}

void Director::plainReplace(Scene* incoming)
{
    RefPtr<Scene> outgoing = runningScene_;
    if (outgoing) {
        outgoing->doExitTransitionDidStart();
        outgoing->doExit();
        outgoing->cleanup();
    }
    runningScene_ = incoming;
    // The outgoing scene is released before the incoming one enters.
    outgoing.reset();
    incoming->doEnter();
    incoming->doEnterTransitionDidFinish();
    if (sceneObserver_) sceneObserver_(incoming, nullptr);
}

void Director::startTransition(TransitionScene* transition)
{
    Scene* incoming = transition->getInScene();
    // The outgoing scene needs its own reference, since runningScene_ is about to point to the
    // incoming one. It is not exited until finishTransition().
    outgoingScene_ = runningScene_;
    transition->begin(outgoingScene_.get());
    transition_ = transition;
    if (outgoingScene_) outgoingScene_->doExitTransitionDidStart();
    runningScene_ = incoming;
    incoming->doEnter();
    if (sceneObserver_) sceneObserver_(incoming, transition);
}

void Director::finishTransition()
{
    // Local references keep the transition and the outgoing scene alive through the calls below,
    // after the fields have been cleared.
    RefPtr<TransitionScene> transition = transition_;
    RefPtr<Scene> outgoing = outgoingScene_;
    transition_.reset();
    outgoingScene_.reset();
    transition->begin(nullptr);
    if (outgoing) {
        outgoing->doExit();
        outgoing->cleanup();
    }
    outgoing.reset();
    if (runningScene_) runningScene_->doEnterTransitionDidFinish();
}

void Director::endRunningScene()
{
    // Set only when the end comes in mid-transition; finishTransition() will not run then, so the
    // outgoing scene is exited and cleaned up here.
    if (outgoingScene_) {
        if (outgoingScene_->isRunning()) outgoingScene_->doExit();
        outgoingScene_->cleanup();
        outgoingScene_.reset();
    }
    transition_.reset();
    if (runningScene_) {
        if (runningScene_->isRunning()) {
            runningScene_->doExitTransitionDidStart();
            runningScene_->doExit();
        }
        runningScene_->cleanup();
        runningScene_.reset();
    }
}

} // namespace engine
