#pragma once

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

class Animation;
class SpriteFrame;

// The action that plays an animation on a sprite: over frames x delay x loops seconds it shows
// frame floor(t x frames x loops) mod frames, the last frame at the end. A target that is not
// a sprite is left alone (logged once at the start). Invariant: the animation is never null.
class Animate : public ActionInterval {
public:
    // nullptr for a null animation.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    std::string getKind() const override { return "Animate"; }

    ~Animate() override;

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation_;
    // The target's frame at the start, put back at stop when the animation asks for it.
    RefPtr<SpriteFrame> originalFrame_;
    // Index of the frame last shown; -1 before the first.
    long shownIndex_ = -1;
};

} // namespace engine
