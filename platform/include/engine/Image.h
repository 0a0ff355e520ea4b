#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: straight-alpha RGBA8 pixels, rows top-first, tightly packed.
// Invariant: data length == width x height x 4; an image whose last init failed is empty (0 x 0).
class Image : public Ref {
public:
    static constexpr int kDefaultJpegQuality = 90;

    // An autoreleased image of the file (empty, with one log line, when it cannot be read).
    static Image* createWithFile(const std::string& path);
    // An autoreleased copy of raw RGBA8 pixels; nullptr when the size does not fit the bytes.
    static Image* createWithRawData(const uint8_t* rgba, size_t length, int width, int height, bool hasAlpha = true);
    // An autoreleased image that takes over `rgba` (width x height x 4 bytes).
    static Image* createWithPixels(std::vector<uint8_t> rgba, int width, int height, bool hasAlpha = true);

    // Reads and decodes a PNG or JPEG file (told apart by signature) through the search paths.
    // Logs `missing asset: <path>` or `bad asset: <path>` and returns false on failure.
    bool initWithImageFile(const std::string& path);
    // Decodes PNG or JPEG bytes; logs `bad asset: <data>` and returns false on failure.
    bool initWithImageData(const uint8_t* data, size_t length);
    // Copies raw RGBA8 pixels; false when `length` is not width x height x 4 or the size is bad.
    bool initWithRawData(const uint8_t* rgba, size_t length, int width, int height, bool hasAlpha = true);
    // Takes over `rgba`; false (image left empty) when its size does not match.
    bool initWithPixels(std::vector<uint8_t> rgba, int width, int height, bool hasAlpha = true);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    // False for sources without an alpha channel (their alpha reads 255).
    bool hasAlpha() const { return hasAlpha_; }
    // Always 32: decoded pixels are RGBA8 whatever the source.
    int getBitPerPixel() const { return 32; }

    // Saves by extension, case-insensitive: .jpg/.jpeg as JPEG at `jpegQuality` (alpha dropped),
    // .png as RGBA (RGB when `toRGB`); any other extension fails. `path` is a full path.
    // Returns success; failures log one line.
    bool saveToFile(const std::string& path, bool toRGB = false, int jpegQuality = kDefaultJpegQuality) const;
    // The bytes saveToFile writes to a .jpg file, in memory; false (and `out` empty) for an empty
    // image or a failed encode, with one log line. Only reads the pixels, so it may run on
    // another thread while nothing changes the image.
    bool encodeJpeg(std::vector<uint8_t>& out, int jpegQuality = kDefaultJpegQuality) const;

    Image();

private:
    void clear();

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
