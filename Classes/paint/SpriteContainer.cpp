#include "paint/SpriteContainer.h"

#include <new>

SpriteContainer* SpriteContainer::createSpriteContainer()
{
    SpriteContainer* container = new (std::nothrow) SpriteContainer();
    if (!container || !container->init()) {
        delete container;
        return nullptr;
    }
    container->autorelease();
    container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return container;
}
