/*
 * Makes the pictureless sprite and centres its anchor, passing a failed creation on as nullptr.
 */
#include "paint/SpriteContainer.h"

#include "engine/Create.h"

SpriteContainer* SpriteContainer::createSpriteContainer()
{
    SpriteContainer* container = engine::createWithInit<SpriteContainer>();
    if (container) container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return container;
}
