#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <vector>

namespace engine {

// A node that draws square dots collected since its last clear, in the order added, under its
// own transform (identity for a parentless node at its defaults). Dots are stored compactly
// (x, y, size, RGBA bytes) so that fills of about 10^6 dots stay cheap.
class DrawNode : public Node {
public:
    static constexpr float kDefaultLineWidth = 2;

    static DrawNode* create(float lineWidth = kDefaultLineWidth);

    void clear() { points_.clear(); }
    // A dot of side `size` centred on `position` (node space); the colour is converted to bytes.
    void drawPoint(const Vec2& position, float size, const Color4F& color);
    size_t getPointCount() const { return points_.size(); }
    const std::vector<Renderer::Point>& getPoints() const { return points_; }

    // Recorded only: the node draws no lines.
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode getBlendMode() const { return blendMode_; }

    void draw(Renderer& renderer, const DrawItem& item) override;
    std::string getDescription() const override { return "DrawNode"; }

    DrawNode();

private:
    std::vector<Renderer::Point> points_;
    float lineWidth_ = kDefaultLineWidth;
    BlendMode blendMode_ = BlendMode::NORMAL;
};

} // namespace engine
