/*
 * Builds a layer that ignores its anchor point for positioning and starts at the director's
 * visible size.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

#include "engine/Create.h"

namespace engine {

Layer::Layer() { ignoreAnchorPointForPosition_ = true; }

Layer* Layer::create() { return createWithInit<Layer>(); }

bool Layer::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

} // namespace engine
