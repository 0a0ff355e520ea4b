/*
 * Builds an animation from sprite frames, a delay and a loop count; the factories hand createWith
 * a function that fills the new object.
 */
#include "engine/Animation.h"

#include "engine/Create.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {

Animation::Animation() = default;

Animation::~Animation() = default;

Animation* Animation::create()
{
    return createWith<Animation>([](Animation*) { return true; });
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    return createWith<Animation>([&](Animation* animation) {
        // Going through the adder and setters applies their rules here too: null frames are
        // skipped and negative delays become 0.
        for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
        animation->setDelayPerUnit(delayPerUnit);
        animation->setLoops(loops);
        return true;
    });
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // The frame covers the whole texture; a file that yields no texture adds nothing.
    if (texture) addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

// A delay of -0.5 is stored as 0.
void Animation::setDelayPerUnit(float seconds) { delayPerUnit_ = std::max(0.0f, seconds); }

} // namespace engine
