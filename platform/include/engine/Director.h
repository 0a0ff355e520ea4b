#pragma once

#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <functional>
#include <string>

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class TransitionScene;
class View;

// The one director: owns the view, the running scene, the scheduler, the action manager and the
// event dispatcher, and runs the frame step. Scene changes requested during a frame apply at
// the start of the next one; of several pending requests the last wins.
class Director {
public:
    static Director* getInstance();
    // Destroys the director and everything it holds (tests and the host's shutdown).
    static void destroyInstance();
    // The director if it exists, without creating one (destructors use it).
    static Director* getInstanceIfExists();

    View* getView() const { return view_.get(); }
    void setView(View* view);
    // Visible size and origin of the view in points (the frame size without a view).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }

    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    // Seconds per frame (default 1/60).
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // While stopped, a frame step only runs the main-loop queue and drains the pool.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame. A transition scene brings its
    // incoming scene in over its duration.
    void replaceScene(Scene* scene);
    // The running scene: the incoming one from the frame its transition starts.
    Scene* getRunningScene() const { return runningScene_.get(); }
    // The transition in progress, or nullptr.
    TransitionScene* getRunningTransition() const { return transition_.get(); }
    // Ends the application: the running scene exits at the next step; later steps do nothing.
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // Runs one frame of `dt` unscaled seconds (the host and the harness call it).
    void mainLoop(float dt);
    // Called whenever a new scene becomes the running one, with the transition that brings it
    // in (nullptr for a plain replace). The host traces scene changes with it.
    using SceneObserver = std::function<void(Scene* scene, TransitionScene* transition)>;
    void setSceneObserver(SceneObserver observer) { sceneObserver_ = std::move(observer); }

    // Number of frame steps run so far.
    unsigned long getTotalFrames() const { return totalFrames_; }
    // Unscaled seconds since the director was created, summed over frame steps.
    double getTotalTime() const { return totalTime_; }

private:
    Director();
    ~Director();

    void applyPendingScene();
    void startTransition(TransitionScene* transition);
    void finishTransition();
    void plainReplace(Scene* incoming);
    void endRunningScene();
    void stepRunning(float scaled);

    RefPtr<View> view_;
    bool displayStats_ = true;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> pendingScene_;
    RefPtr<TransitionScene> transition_;
    // The scene being replaced while a transition runs.
    RefPtr<Scene> outgoingScene_;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
    SceneObserver sceneObserver_;
    unsigned long totalFrames_ = 0;
    double totalTime_ = 0;
};

} // namespace engine
