/*
 * Fills a rectangle with one colour; the create and init variants funnel into the three-argument
 * initWithColor, which stores the colour as separate RGB and opacity, while draw reads the content
 * size afresh.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

#include "engine/Create.h"

namespace engine {

LayerColor::LayerColor() = default;

LayerColor* LayerColor::create() { return createWithInit<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color)
{
    return createWith<LayerColor>([&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createWith<LayerColor>([&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color)
{
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // The qualified call matters: a plain init() would come back here through LayerColor::init
    // without end. It also sets the visible size, so the given size has to be set after it.
    if (!Layer::init()) return false;
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const DrawItem& item)
{
    renderer.drawSolid(item, Rect(Vec2::ZERO, contentSize_), Color4B::WHITE, BlendMode::NORMAL);
}

} // namespace engine
