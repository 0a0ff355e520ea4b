#pragma once

#include "engine/Sprite.h"

// A picture-less sprite used as a plain container node, anchored at its centre.
class SpriteContainer : public engine::Sprite {
public:
    static SpriteContainer* createSpriteContainer();
};
