/*
 * Holds a decoded picture as RGBA8 pixels with its size and an alpha flag, and loads, checks and
 * saves it. Encoded input goes through ImageCodec straight into the members, while raw input
 * passes through initWithPixels(), which checks the byte count. Each init starts with clear() or
 * reaches it before returning, so a failed one leaves an empty 0 x 0 image, not the previous
 * picture.
 */
#include "engine/Image.h"

#include "ImageCodec.h"
#include "engine/Create.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Lower-case extension after the last dot of the file name, without the dot.
std::string lowerExtension(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "v1.2/photo" has no extension, while
    // "v1.2/Photo.JPG" gives "jpg".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

Image::Image() = default;

Image* Image::createWithFile(const std::string& path)
{
    return createWith<Image>([&](Image* image) {
        // The result is dropped on purpose of the return below: a missing or bad file is logged
        // and still yields an Image, with size 0 x 0.
        image->initWithImageFile(path);
        return true;
    });
}

Image* Image::createWithRawData(const uint8_t* rgba, size_t length, int width, int height, bool hasAlpha)
{
    return createWith<Image>(
        [&](Image* image) { return image->initWithRawData(rgba, length, width, height, hasAlpha); });
}

Image* Image::createWithPixels(std::vector<uint8_t> rgba, int width, int height, bool hasAlpha)
{
    return createWith<Image>(
        [&](Image* image) { return image->initWithPixels(std::move(rgba), width, height, hasAlpha); });
}

void Image::clear()
{
    width_ = 0;
    height_ = 0;
    hasAlpha_ = false;
    pixels_.clear();
}

bool Image::initWithImageFile(const std::string& path)
{
    clear();
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        log("missing asset: %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes = files->getDataFromFile(path);
    std::string error;
    if (!ImageCodec::decode(bytes.data(), bytes.size(), pixels_, width_, height_, hasAlpha_, error)) {
        // Needed although the image was cleared above: the decoder may have set the size before it
        // failed, as decodePng() does when the header is fine but the pixel data is not.
        clear();
        log("bad asset: %s (%s)", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t length)
{
    clear();
    std::string error;
    if (!ImageCodec::decode(data, length, pixels_, width_, height_, hasAlpha_, error)) {
        clear();
        log("bad asset: <data> (%s)", error.c_str());
        return false;
    }
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, size_t length, int width, int height, bool hasAlpha)
{
    // A null pointer with length 0 passes on as an empty vector, which initWithPixels() accepts
    // for 0 x 0 alone.
    if (!rgba && length > 0) {
        clear();
        log("image: no pixels for %zu bytes", length);
        return false;
    }
    std::vector<uint8_t> pixels = rgba ? std::vector<uint8_t>(rgba, rgba + length) : std::vector<uint8_t>();
    return initWithPixels(std::move(pixels), width, height, hasAlpha);
}

bool Image::initWithPixels(std::vector<uint8_t> rgba, int width, int height, bool hasAlpha)
{
    clear();
    bool empty = width == 0 && height == 0 && rgba.empty();
    // The size check runs first, so the product is computed from positive, bounded sides. A 2 x 3
    // image needs exactly 24 bytes; extra bytes are refused just like missing ones.
    if (!empty && (!ImageCodec::isAcceptableSize(width, height) || rgba.size() != size_t(width) * size_t(height) * 4)) {
        log("image: %d x %d does not match %zu bytes", width, height, rgba.size());
        return false;
    }
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha;
    pixels_ = std::move(rgba);
    return true;
}

// Picks the format by the path's extension, ignoring case; `toRGB` matters for PNG alone and
// `jpegQuality` for JPEG alone. The picture is encoded fully in memory first, so an empty image or
// a failed encode returns before the target file is written.
bool Image::saveToFile(const std::string& path, bool toRGB, int jpegQuality) const
{
    std::string extension = lowerExtension(path);
    std::vector<uint8_t> bytes;
    std::string error;
    bool encoded = false;
    if (extension == "jpg" || extension == "jpeg") {
        encoded = ImageCodec::encodeJpeg(pixels_.data(), width_, height_, jpegQuality, bytes, error);
    } else if (extension == "png") {
        encoded = ImageCodec::encodePng(pixels_.data(), width_, height_, toRGB, bytes, error);
    } else {
        error = "unsupported extension";
    }
    if (!encoded) {
        log("image save failed: %s (%s)", path.c_str(), error.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(bytes, path);
}

bool Image::encodeJpeg(std::vector<uint8_t>& out, int jpegQuality) const
{
    out.clear();
    std::string error;
    if (!ImageCodec::encodeJpeg(pixels_.data(), width_, height_, jpegQuality, out, error)) {
        log("image encode failed: %s", error.c_str());
        // The caller's buffer ends up empty on failure, whatever the codec left in it.
        out.clear();
        return false;
    }
    return true;
}

} // namespace engine
