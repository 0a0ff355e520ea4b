#include "engine/Texture2D.h"

#include "ImageCodec.h"
#include "engine/Create.h"
#include "engine/Image.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {

Texture2D::Texture2D() = default;

Texture2D* Texture2D::createWithImage(Image* image)
{
    return createWith<Texture2D>([&](Texture2D* texture) { return texture->initWithImage(image); });
}

Texture2D* Texture2D::createWithColor(int width, int height, const Color4B& color)
{
    return createWith<Texture2D>([&](Texture2D* texture) { return texture->initWithColor(width, height, color); });
}

bool Texture2D::initWithImage(Image* image)
{
    if (!image) {
        log("texture: no image");
        return false;
    }
    width_ = image->getWidth();
    height_ = image->getHeight();
    encoded_.clear();
    pixels_.assign(image->getData(), image->getData() + image->getDataLen());
    opaque_ = -1;
    return true;
}

bool Texture2D::initWithColor(int width, int height, const Color4B& color)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // Empty textures pass: negative sides were clamped to 0, and the limit is tested only when
    // both sides are positive.
    if (width > 0 && height > 0 && !ImageCodec::isAcceptableSize(width, height)) {
        log("texture: %d x %d pixels is too large", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    encoded_.clear();
    fill(color);
    return true;
}

bool Texture2D::initWithEncodedData(std::vector<uint8_t> bytes, const std::string& sourceName, std::string& error)
{
    int width = 0;
    int height = 0;
    // Nothing is stored before the size is known, so a failure leaves the members as they were.
    if (!ImageCodec::readSize(bytes.data(), bytes.size(), width, height, error)) return false;
    width_ = width;
    height_ = height;
    sourceName_ = sourceName;
    encoded_ = std::move(bytes);
    pixels_.clear();
    opaque_ = -1;
    return true;
}

void Texture2D::fill(const Color4B& color)
{
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = color.r;
        pixels_[i + 1] = color.g;
        pixels_[i + 2] = color.b;
        pixels_[i + 3] = color.a;
    }
    opaque_ = (color.a == 255 || pixels_.empty()) ? 1 : 0;
}

void Texture2D::decode()
{
    std::vector<uint8_t> bytes = std::move(encoded_);
    encoded_.clear();
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::string error;
    if (ImageCodec::decode(bytes.data(), bytes.size(), pixels_, width, height, hasAlpha, error) && width == width_ &&
        height == height_) {
        opaque_ = hasAlpha ? -1 : 1;
        return;
    }
    log("bad asset: %s (%s)", sourceName_.c_str(), error.empty() ? "size changed" : error.c_str());
    fill(kPlaceholderColor);
}

const uint8_t* Texture2D::getPixels()
{
    if (!encoded_.empty()) decode();
    return pixels_.empty() ? nullptr : pixels_.data();
}

uint8_t* Texture2D::getMutablePixels()
{
    if (!encoded_.empty()) decode();
    // The caller may change alpha bytes, so the cached answer is dropped.
    opaque_ = -1;
    return pixels_.empty() ? nullptr : pixels_.data();
}

bool Texture2D::isOpaque()
{
    if (!encoded_.empty()) decode();
    if (opaque_ < 0) {
        opaque_ = 1;
        // Starts at the first alpha byte; a texture without pixels counts as opaque.
        for (size_t i = 3; i < pixels_.size(); i += 4) {
            if (pixels_[i] != 255) {
                opaque_ = 0;
                break;
            }
        }
    }
    return opaque_ == 1;
}

} // namespace engine
