#pragma once

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Size.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;

// A picture the renderer samples: a pixel size and straight-alpha RGBA8 pixels, rows top-first.
// A texture made from encoded file bytes knows its size from the header at once and decodes its
// pixels on first use; if that decode fails it shows opaque grey (128, 128, 128, 255) instead.
// Invariant: once decoded, the pixel buffer holds exactly width x height x 4 bytes.
class Texture2D : public Ref {
public:
    // Grey shown by textures whose bytes cannot be decoded.
    static constexpr Color4B kPlaceholderColor{128, 128, 128, 255};

    // An autoreleased copy of the image's pixels; nullptr for a null image.
    static Texture2D* createWithImage(Image* image);
    // An autoreleased texture of one colour (placeholders, render targets); sizes below 0 read 0.
    // nullptr (logged) for a size past the decoder's limits, which could not be allocated.
    static Texture2D* createWithColor(int width, int height, const Color4B& color);

    bool initWithImage(Image* image);
    bool initWithColor(int width, int height, const Color4B& color);
    // Keeps PNG or JPEG `bytes` for a decode on first use. False, with the reason in `error`,
    // when the header does not give a usable size. `sourceName` names it in log lines.
    bool initWithEncodedData(std::vector<uint8_t> bytes, const std::string& sourceName, std::string& error);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The size in points (1 point = 1 texel).
    Size getContentSize() const { return Size(float(width_), float(height_)); }

    // The key the texture cache holds it under; empty when it is not cached.
    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }

    // The pixels, decoding them first if needed; nullptr only for a 0 x 0 texture.
    const uint8_t* getPixels();
    // Writable pixels for render targets; forgets what is known about opacity.
    uint8_t* getMutablePixels();
    // Every alpha is 255 (decodes first if needed); the answer is kept until the pixels change.
    bool isOpaque();
    // The pixels are in memory (false until a file-backed texture is first used).
    bool isDecoded() const { return encoded_.empty(); }

    Texture2D();

private:
    void decode();
    void fill(const Color4B& color);

    int width_ = 0;
    int height_ = 0;
    std::string key_;
    // Name of the source for log lines (the file path, or empty).
    std::string sourceName_;
    // Encoded file bytes until the first decode; empty afterwards.
    std::vector<uint8_t> encoded_;
    std::vector<uint8_t> pixels_;
    // -1 unknown, 0 some alpha below 255, 1 fully opaque.
    int opaque_ = -1;
};

} // namespace engine
