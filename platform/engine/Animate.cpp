/*
 * Plays an animation on a sprite by turning the progress of the interval action into a frame
 * index. The run lasts the animation's duration times its loops, and the sprite's frame is
 * replaced only when the index changes. startWithTarget saves the frame shown before, which stop
 * can put back.
 */
#include "engine/Animate.h"

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {

float durationOf(const Animation* animation)
{
    return animation ? animation->getDuration() * float(animation->getLoops()) : 0.0f;
}

} // namespace

Animate::Animate(Animation* animation) : ActionInterval(durationOf(animation)), animation_(animation) {}

Animate::~Animate() = default;

Animate* Animate::create(Animation* animation)
{
    if (!animation) {
        log("Animate: no animation");
        return nullptr;
    }
    Animate* action = new (std::nothrow) Animate(animation);
    if (action) action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    shownIndex_ = -1;
    Sprite* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) log("Animate: target is not a sprite");
    originalFrame_ = sprite ? sprite->getSpriteFrame() : nullptr;
}

void Animate::update(float t)
{
    Sprite* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    long count = long(frames.size());
    long total = count * long(animation_->getLoops());
    // With 4 frames and 2 loops total is 8: t = 0.6 gives step 4, frame 0 of the second loop. At t
    // = 1 the step is held at 7, the last frame, since 8 would wrap round to frame 0.
    long step = t >= 1 ? total - 1 : long(std::floor(double(std::max(0.0f, t)) * double(total)));
    long index = std::min(step, total - 1) % count;
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite->setSpriteFrame(frames[size_t(index)].get());
}

void Animate::stop()
{
    Sprite* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_->getRestoreOriginalFrame() && originalFrame_) sprite->setSpriteFrame(originalFrame_.get());
    originalFrame_ = nullptr;
    // The base stop clears target_, so the sprite has to be restored before this call.
    ActionInterval::stop();
}

Action* Animate::clone() const { return create(animation_.get()); }

} // namespace engine
