#pragma once

#include "engine/Sprite.h"

// A plain container node of the paint scene: a sprite without a picture, anchor (0.5, 0.5). The
// canvas container, the left panels and the sticker layer are containers.
class SpriteContainer : public engine::Sprite {
public:
    // nullptr when it cannot be allocated.
    static SpriteContainer* createSpriteContainer();
};
