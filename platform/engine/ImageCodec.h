#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG and JPEG coding for images and textures: formats are told apart by their signature, never
// by a file name. Decoded pixels are straight RGBA8, rows top-first, tightly packed. No call
// reads outside the bytes it is given; failures return false with a short reason.
class ImageCodec {
public:
    enum class Format { UNKNOWN, PNG, JPEG };

    // Largest accepted side and pixel count: guards against headers that claim huge pictures.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t(1) << 26;

    static Format detect(const uint8_t* data, size_t length);
    // Reads the pixel size from the header alone.
    static bool readSize(const uint8_t* data, size_t length, int& width, int& height, std::string& error);
    // Decodes to RGBA8; `hasAlpha` tells whether the source carried an alpha channel.
    static bool decode(const uint8_t* data, size_t length, std::vector<uint8_t>& rgba, int& width, int& height,
                       bool& hasAlpha, std::string& error);
    // Encodes RGBA8 pixels as PNG (RGBA, or RGB when `toRGB`).
    static bool encodePng(const uint8_t* rgba, int width, int height, bool toRGB, std::vector<uint8_t>& out,
                          std::string& error);
    // Encodes RGBA8 pixels as JPEG at `quality` (1..100); alpha is dropped.
    static bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out,
                           std::string& error);
    // True when the size is positive and within the limits above.
    static bool isAcceptableSize(int width, int height);
};

} // namespace engine
