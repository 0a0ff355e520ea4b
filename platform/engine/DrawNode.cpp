/*
 * Stores points in the renderer's own format as they are added and hands them over in a single
 * call at draw time.
 */
#include "engine/DrawNode.h"

#include "engine/Create.h"

namespace engine {

DrawNode::DrawNode() = default;

DrawNode* DrawNode::create(float lineWidth)
{
    return createWith<DrawNode>([&](DrawNode* node) {
        node->setLineWidth(lineWidth);
        return node->init();
    });
}

void DrawNode::drawPoint(const Vec2& position, float size, const Color4F& color)
{
    Color4B bytes(color);
    Renderer::Point point;
    point.x = position.x;
    point.y = position.y;
    point.size = size;
    point.r = bytes.r;
    point.g = bytes.g;
    point.b = bytes.b;
    point.a = bytes.a;
    points_.push_back(point);
}

void DrawNode::draw(Renderer& renderer, const DrawItem& item)
{
    // The points are kept after drawing, so they appear again on the next draw; with none stored
    // the renderer is not called.
    if (!points_.empty()) renderer.drawPoints(item, points_.data(), points_.size(), blendMode_);
}

} // namespace engine
