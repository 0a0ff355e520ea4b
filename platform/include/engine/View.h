#pragma once

#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <string>

namespace engine {

// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    // The design width stays; the height follows the frame's shape (unrounded).
    FIXED_WIDTH,
    // The design height stays; the width follows the frame's shape.
    FIXED_HEIGHT,
    // The design size is used as is.
    EXACT_FIT,
};

// The drawing surface: a name, a frame size in pixels and a design resolution in points.
// Invariant: the visible size is recomputed whenever the frame or the design changes.
class View : public Ref {
public:
    static View* create(const std::string& name);
    static View* createWithFrameSize(const std::string& name, const Size& frameSize);

    const std::string& getViewName() const { return name_; }
    // The frame in pixels (the device's screen); defaults to the device's frame size.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The visible part of the design, in points; origin (0, 0).
    const Size& getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Points per pixel factor of the frame (frame width / visible width).
    float getScaleX() const;
    float getScaleY() const;

    View(const std::string& name, const Size& frameSize);

private:
    void updateVisibleSize();

    std::string name_;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
    bool hasDesign_ = false;
    Size visibleSize_;
};

} // namespace engine
