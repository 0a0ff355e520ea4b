#include "engine/View.h"

#include "engine/Device.h"

#include <new>

namespace engine {

View::View(const std::string& name, const Size& frameSize) : name_(name), frameSize_(frameSize) { updateVisibleSize(); }

View* View::create(const std::string& name) { return createWithFrameSize(name, Device::getFrameSize()); }

View* View::createWithFrameSize(const std::string& name, const Size& frameSize)
{
    View* view = new (std::nothrow) View(name, frameSize);
    if (view) view->autorelease();
    return view;
}

void View::setFrameSize(float width, float height)
{
    frameSize_ = Size(width, height);
    updateVisibleSize();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    designSize_ = Size(width, height);
    policy_ = policy;
    // A zero or negative dimension switches the design size off, and the visible size then equals
    // the frame size.
    hasDesign_ = width > 0 && height > 0;
    updateVisibleSize();
}

float View::getScaleX() const { return visibleSize_.width > 0 ? frameSize_.width / visibleSize_.width : 1.0f; }

float View::getScaleY() const { return visibleSize_.height > 0 ? frameSize_.height / visibleSize_.height : 1.0f; }

void View::updateVisibleSize()
{
    if (!hasDesign_ || frameSize_.width <= 0 || frameSize_.height <= 0) {
        visibleSize_ = hasDesign_ ? designSize_ : frameSize_;
        return;
    }
    switch (policy_) {
    case ResolutionPolicy::FIXED_WIDTH:
        visibleSize_ = Size(designSize_.width, designSize_.width * frameSize_.height / frameSize_.width);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        visibleSize_ = Size(designSize_.height * frameSize_.width / frameSize_.height, designSize_.height);
        break;
    case ResolutionPolicy::EXACT_FIT: visibleSize_ = designSize_; break;
    }
}

} // namespace engine
