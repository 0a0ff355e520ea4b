#pragma once

#include "engine/Size.h"
#include "engine/Vec2.h"

#include <utility>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The endless drift of the aircraft and boat rides: carrier i starts at (-350 i, y), moves by
// (1.3 w, 0) every 8 s forever (scaled time), and once past x = 1.5 w re-enters at (its start x -
// w / 2, its start y). Each carrier rides a dynamic, non-rotating circle body, and two static
// walls, one above and one below, are added for every carrier. Each pair of walls reaches from two
// body radii left of where its carrier re-enters to two radii past the wrap point, so wherever a
// carrier drifts it is held between the walls, never beyond their ends. The start height y is
// drawn from the engine's shared random engine in [250, (int) h - 150] narrowed to the heights
// whose body clears both walls; on a screen too flat for any, in [250, max(250, (int) h - 150)].
// Invariant: startPoints()[i] belongs to the i-th carrier launched.
class EndlessDrift {
public:
    // The two static walls made for every carrier: box heights and the y of their centres, in
    // scene points. Their width and x follow from the drift.
    struct Walls {
        float upperHeight = 0;
        float upperY = 0;
        float lowerHeight = 0;
        float lowerY = 0;
    };

    // Horizontal start spacing of the carriers, points.
    static constexpr float kSpacing = 350;
    // Lowest start height, points; the highest is the visible height less kTopMargin.
    static constexpr int kLowestY = 250;
    static constexpr int kTopMargin = 150;
    // Seconds per stretch of 1.3 w.
    static constexpr float kStretchSeconds = 8;
    // How far the walls reach beyond the re-entry and the wrap point, in body radii.
    static constexpr float kWallOverhang = 2;

    // w, h: the visible size; bodyRadius: radius of each carrier's circle body, points.
    EndlessDrift(float w, float h, float bodyRadius);

    // Places carrier number `index` at its start, gives it its body and endless move, and adds
    // its two walls to `layer`.
    void launch(engine::Node* layer, engine::Sprite* carrier, int index, const Walls& walls);
    // Once a frame: re-enters every carrier that has passed 1.5 w.
    void wrap(const std::vector<engine::Sprite*>& carriers) const;

    // The range of start heights between `walls`, lowest first (see above).
    std::pair<int, int> startHeights(const Walls& walls) const;
    // Left and right end of the walls made for carrier number `index`, scene points.
    std::pair<float, float> wallSpan(int index) const;
    const std::vector<engine::Vec2>& startPoints() const { return startPoints_; }

private:
    void addWall(engine::Node* layer, const engine::Size& size, const engine::Vec2& at) const;

    // Visible size, points.
    float w_;
    float h_;
    float bodyRadius_;
    std::vector<engine::Vec2> startPoints_;
};
