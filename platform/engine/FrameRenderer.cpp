/*
 * Draws the running scene, or the running transition in its place, into a top-level pixel buffer
 * on the CPU. The sizeless render() takes the view's frame size, the sized one allocates the
 * pixels, and renderInto() fills them. The scene is visited once into a draw list, which is then
 * replayed band by band.
 */
#include "engine/FrameRenderer.h"

#include "ImageCodec.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/DrawItem.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Rasterizer.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/View.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

// Rows drawn at a time: a band of a 1334-pixel-wide frame stays in a core's cache while every
// item blends onto it.
constexpr int kBandRows = 48;

// Covers the frame with the fade colour at the transition's current strength.
void drawFadeOverlay(const TransitionScene& transition, Rasterizer& rasterizer)
{
    // Strength rises and falls linearly: progress 0 gives 0, 0.25 gives 0.5, 0.5 gives 1 and 1
    // gives 0 again.
    float strength = 1 - std::fabs(2 * transition.getProgress() - 1);
    DrawItem item;
    Rect frame(0, 0, float(rasterizer.getWidth()), float(rasterizer.getHeight()));
    rasterizer.drawSolid(item, frame, Color4B(transition.getColor(), colorFloatToByte(strength)), BlendMode::NORMAL);
}

} // namespace

Size FrameRenderer::getFrameSize()
{
    View* view = Director::getInstance()->getView();
    return view ? view->getFrameSize() : Device::getFrameSize();
}

Image* FrameRenderer::render()
{
    Size frame = getFrameSize();
    return render(int(std::lround(frame.width)), int(std::lround(frame.height)));
}

Image* FrameRenderer::render(int width, int height)
{
    // A refused size still yields an Image, an empty 0 x 0 one; the check also comes before the
    // casts to size_t, which would turn a negative side huge.
    if (!ImageCodec::isAcceptableSize(width, height)) {
        log("frame: %d x %d pixels is not a usable size", width, height);
        return Image::createWithPixels({}, 0, 0);
    }
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    renderInto(pixels.data(), width, height);
    return Image::createWithPixels(std::move(pixels), width, height, false);
}

void FrameRenderer::renderInto(uint8_t* pixels, int width, int height)
{
    Rasterizer rasterizer(pixels, width, height);
    Director* director = Director::getInstance();
    TransitionScene* transition = director->getRunningTransition();
    Scene* scene = transition ? transition : director->getRunningScene();
    Size visible = director->getVisibleSize();
    DrawList list;
    if (scene && visible.width > 0 && visible.height > 0) {
        // The axes scale separately: 667 x 375 visible points on a 1334 x 750 frame give 2 and 2,
        // while other proportions stretch.
        AffineTransform toFrame =
            AffineTransform::scaling(float(width) / visible.width, float(height) / visible.height);
        scene->visit(list, toFrame, nullptr);
    }
    bool fade = transition && transition->getKind() == TransitionKind::FADE;
    for (int firstRow = 0; firstRow < height; firstRow += kBandRows) {
        // The last range may end past the frame: 750 rows give 16 bands, the last being 720 to
        // 768.
        rasterizer.setRowRange(firstRow, firstRow + kBandRows);
        rasterizer.clear(Color4B::BLACK);
        list.drawAll(rasterizer);
        if (fade) drawFadeOverlay(*transition, rasterizer);
    }
}

} // namespace engine
