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
    long width = std::max(0L, std::lround(size.width * scale));
    long height = std::max(0L, std::lround(size.height * scale));
    if ((width > 0 || height > 0) && !ImageCodec::isAcceptableSize(int(width), int(height))) {
        log("capture: %ld x %ld pixels is not a usable size", width, height);
        width = height = 0;
    }
    if (width == 0 || height == 0) width = height = 0;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    Rasterizer rasterizer(pixels.data(), int(width), int(height));
    DrawList::render(node, AffineTransform::scaling(scale, scale), rasterizer);
    return Image::createWithPixels(std::move(pixels), int(width), int(height));
}

} // namespace engine
