#pragma once

#include "engine/Color.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

namespace engine {

// The kinds of scene transition the game uses.
enum class TransitionKind {
    // Switches at the end of the duration without an effect.
    NONE,
    // The outgoing scene fades to a colour, then the incoming one fades in from it.
    FADE,
    // The incoming scene is revealed from the centre outwards.
    PROGRESS_IN_OUT,
    // The incoming scene moves in from the left.
    MOVE_IN_LEFT,
};

// A scene change with an effect over a duration in scaled seconds. The director runs it: at its
// start the outgoing scene gets exit-transition-started and the incoming one enters; both run
// for the duration; at its end the outgoing one exits and is released and the incoming one gets
// enter-transition-finished.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* incoming);
    static TransitionScene* createFade(float duration, Scene* incoming, const Color3B& color = Color3B::BLACK);
    static TransitionScene* createProgressInOut(float duration, Scene* incoming);
    static TransitionScene* createMoveInLeft(float duration, Scene* incoming);

    TransitionKind getKind() const { return kind_; }
    float getDuration() const { return duration_; }
    const Color3B& getColor() const { return color_; }
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    // Elapsed fraction 0..1.
    float getProgress() const;
    // Short name of the kind for traces ("fade", "progress-in-out", "move-in-left", "none").
    std::string getKindName() const;

    // Director use: sets the outgoing scene and starts the clock.
    void begin(Scene* outgoing);
    // Director use: advances by scaled seconds; true once the duration has passed.
    bool advance(float dt);
    // Draws the outgoing and incoming scenes with the effect at the current progress.
    void visit(DrawList& list, const AffineTransform& parentToTarget, const Rect* clip) override;
    std::string getDescription() const override { return "TransitionScene"; }

    TransitionScene(TransitionKind kind, float duration, Scene* incoming, const Color3B& color);

private:
    TransitionKind kind_;
    float duration_;
    Color3B color_;
    float elapsed_ = 0;
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
};

} // namespace engine
