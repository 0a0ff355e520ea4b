#pragma once

#include "engine/Layer.h"

namespace engine {

// A layer that draws a solid rectangle of its colour and opacity over its content size.
// At opacity 0 it draws nothing but its listeners still get touches.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const DrawItem& item) override;
    std::string getDescription() const override { return "LayerColor"; }

    LayerColor();
};

} // namespace engine
