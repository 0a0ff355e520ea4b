#pragma once

#include "engine/Size.h"
#include "engine/Vec2.h"

#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The endless drift of the aircraft and boat rides: carrier i starts at (-350 i, y), y drawn from
// the engine's shared random engine in [250, max(250, (int) h - 150)], moves by (1.3 w, 0) every
// 8 s forever (scaled time), and once past x = 1.5 w re-enters at (its start x - w / 2, its start
// y). Each carrier rides a dynamic, non-rotating circle body, and two static walls are added for
// every carrier. Invariant: startPoints()[i] belongs to the i-th carrier launched.
class EndlessDrift {
public:
    // The two static walls made for every carrier: box sizes and centres in scene points.
    struct Walls {
        engine::Size upperSize;
        engine::Vec2 upperAt;
        engine::Size lowerSize;
        engine::Vec2 lowerAt;
    };

    // Horizontal start spacing of the carriers, points.
    static constexpr float kSpacing = 350;
    // Lowest start height, points; the highest is the visible height less kTopMargin.
    static constexpr int kLowestY = 250;
    static constexpr int kTopMargin = 150;
    // Seconds per stretch of 1.3 w.
    static constexpr float kStretchSeconds = 8;

    // w, h: the visible size; bodyRadius: radius of each carrier's circle body, points.
    EndlessDrift(float w, float h, float bodyRadius);

    // Places carrier number `index` at its start, gives it its body and endless move, and adds
    // the two walls to `layer`.
    void launch(engine::Node* layer, engine::Sprite* carrier, int index, const Walls& walls);
    // Once a frame: re-enters every carrier that has passed 1.5 w.
    void wrap(const std::vector<engine::Sprite*>& carriers) const;

    // The highest start height: (int) h - 150, raised to the lowest on very flat screens.
    int highestY() const;
    const std::vector<engine::Vec2>& startPoints() const { return startPoints_; }

private:
    void addWall(engine::Node* layer, const engine::Size& size, const engine::Vec2& at) const;

    // Visible size, points.
    float w_;
    float h_;
    float bodyRadius_;
    std::vector<engine::Vec2> startPoints_;
};
