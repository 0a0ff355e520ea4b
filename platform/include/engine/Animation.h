#pragma once

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

// A frame-by-frame picture sequence: sprite frames shown for one delay unit each, played
// `loops` times. Invariants: delay >= 0; loops >= 1; no null frames.
class Animation : public Ref {
public:
    static Animation* create();
    // Null frames are skipped; a negative delay reads 0, loops 0 reads 1.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // Adds the whole picture of the file; a missing file adds nothing (the cache logs it).
    void addSpriteFrameWithFile(const std::string& filename);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    // Seconds each frame shows.
    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    unsigned getLoops() const { return loops_; }
    // Put back the sprite's frame from before the animation when it stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // Seconds of one loop: frames x delay.
    float getDuration() const { return float(frames_.size()) * delayPerUnit_; }

    Animation();
    ~Animation() override;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
