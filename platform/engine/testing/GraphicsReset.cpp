/*
 * Resets shared graphics state for tests: the render texture drawing stack, the sprite frames and
 * the texture cache.
 */
#include "engine/testing/GraphicsReset.h"

#include "engine/RenderTexture.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine::testing {

void GraphicsReset::reset()
{
    RenderTexture::resetDrawingStack();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->reset();
}

} // namespace engine::testing
