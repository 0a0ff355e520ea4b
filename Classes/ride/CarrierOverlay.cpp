/*
 * Names overlay pictures and turns them into sprites that already run an endless action, so a
 * caller only has to place them and add them to a carrier.
 */
#include "ride/CarrierOverlay.h"

#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

using engine::Actions;

const engine::Rect CarrierOverlay::kFrameCut(0, 0, 350, 277);

std::string CarrierOverlay::file(const std::string& stem, int frame)
{
    return stem + "_w" + (frame > 0 ? std::to_string(frame) : std::string()) + ".png";
}

std::vector<std::string> CarrierOverlay::frameFiles(const std::string& stem, int count)
{
    std::vector<std::string> files;
    for (int frame = 1; frame <= count; ++frame) files.push_back(file(stem, frame));
    return files;
}

engine::Sprite* CarrierOverlay::animated(const std::vector<std::string>& files, const engine::Rect& cut, float seconds)
{
    // Checked first because front() on an empty list is undefined.
    if (files.empty()) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(files.front());
    if (!sprite) return nullptr;
    std::vector<engine::SpriteFrame*> frames;
    // A frame that cannot be made is left out and the loop gets shorter; with none left the sprite
    // is returned standing still.
    for (const std::string& name : files)
        if (engine::SpriteFrame* frame = engine::SpriteFrame::create(name, cut)) frames.push_back(frame);
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, seconds);
    if (animation && !frames.empty())
        if (engine::Animate* animate = engine::Animate::create(animation))
            sprite->runAction(Actions::repeatForever(animate));
    return sprite;
}

engine::Sprite* CarrierOverlay::blinking(const std::string& file)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    // One blink lasts 0.1 + 0.01 + 0.1 = 0.21 seconds, and the next fade in follows at once, so
    // the light is hardly ever fully dark.
    sprite->runAction(Actions::repeatForever(
        Actions::sequence(Actions::fadeIn(kBlinkFade), Actions::delay(kBlinkPause), Actions::fadeOut(kBlinkFade))));
    return sprite;
}
