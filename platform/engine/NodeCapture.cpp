#include "engine/NodeCapture.h"

#include "ImageCodec.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

Image* NodeCapture::capture(Node* node, float scale)
{
    if (!node) return nullptr;
    const Size& size = node->getContentSize();
    // Rounded half away from zero in double and range-checked before narrowing, so that a huge
    // or non-finite size cannot wrap into range; NaN and negative sides read 0.
    double width = std::max(0.0, std::round(double(size.width * scale)));
    double height = std::max(0.0, std::round(double(size.height * scale)));
    bool fits = width <= ImageCodec::kMaxSide && height <= ImageCodec::kMaxSide &&
                ImageCodec::isAcceptableSize(int(width), int(height));
    if ((width > 0 || height > 0) && !fits) {
        log("capture: %.0f x %.0f pixels is not a usable size", width, height);
        width = height = 0;
    }
    if (width == 0 || height == 0) width = height = 0;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    Rasterizer rasterizer(pixels.data(), int(width), int(height));
    DrawList::render(node, AffineTransform::scaling(scale, scale), rasterizer);
    return Image::createWithPixels(std::move(pixels), int(width), int(height));
}

} // namespace engine
