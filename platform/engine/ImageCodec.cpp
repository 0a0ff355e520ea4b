/*
 * Decodes and encodes PNG through libpng's simplified API and JPEG through TurboJPEG. detect()
 * looks at the leading bytes and steers readSize() and decode() to the helpers for that format.
 * Both decoders read the header and check the size before allocating pixels, so a small file
 * claiming a huge picture is refused early. The encoders take RGBA8 input and apply the same size
 * limits.
 */
#include "ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kJpegSignature[3] = {0xff, 0xd8, 0xff};

// Owns a TurboJPEG handle for one call.
struct TurboHandle {
    explicit TurboHandle(tjhandle h) : handle(h) {}
    ~TurboHandle()
    {
        if (handle) tjDestroy(handle);
    }
    // A copy would destroy the same handle twice.
    TurboHandle(const TurboHandle&) = delete;
    TurboHandle& operator=(const TurboHandle&) = delete;
    tjhandle handle;
};

// Big-endian 32-bit read; the caller checks the bounds.
uint32_t readBigEndian32(const uint8_t* p)
{
    // Each byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted by
    // 24 would not fit a signed int. Bytes 00 00 05 36 give 1334.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Expects detect() to have matched the signature; it checks just the IHDR type. The 24 bytes are 8
// of signature, 4 of length, 4 of type and 4 for each side.
bool readPngSize(const uint8_t* data, size_t length, int& width, int& height, std::string& error)
{
    // Signature, IHDR length and type, then width and height.
    if (length < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        error = "truncated PNG header";
        return false;
    }
    uint32_t w = readBigEndian32(data + 16);
    uint32_t h = readBigEndian32(data + 20);
    // Compared as unsigned before the cast: 0xffffffff would otherwise become a negative int.
    if (w > uint32_t(ImageCodec::kMaxSide) || h > uint32_t(ImageCodec::kMaxSide) ||
        !ImageCodec::isAcceptableSize(int(w), int(h))) {
        error = "unsupported PNG size";
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

// Width and height are written by TurboJPEG before the limits are checked, so they can hold a
// refused size when this returns false.
bool readJpegSize(const uint8_t* data, size_t length, int& width, int& height, std::string& error)
{
    TurboHandle decoder(tjInitDecompress());
    int subsampling = 0;
    int colorspace = 0;
    if (!decoder.handle || tjDecompressHeader3(decoder.handle, data, static_cast<unsigned long>(length), &width,
                                               &height, &subsampling, &colorspace) != 0) {
        error = "unreadable JPEG header";
        return false;
    }
    if (!ImageCodec::isAcceptableSize(width, height)) {
        error = "unsupported JPEG size";
        return false;
    }
    return true;
}

bool decodePng(const uint8_t* data, size_t length, std::vector<uint8_t>& rgba, int& width, int& height, bool& hasAlpha,
               std::string& error)
{
    if (!readPngSize(data, length, width, height, error)) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng refuses the image structure unless the version is set, and expects the other fields
    // zeroed.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        error = image.message;
        return false;
    }
    // Must be read before the next line replaces the file's own format with the one wanted for
    // output.
    hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // The size macro depends on the format just set: RGBA takes 4 bytes a pixel, so 100 x 50 needs
    // 20000 bytes.
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means tightly packed rows, top row first. No background is needed, as the
    // alpha channel is kept.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        rgba.clear();
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    return true;
}

bool decodeJpeg(const uint8_t* data, size_t length, std::vector<uint8_t>& rgba, int& width, int& height, bool& hasAlpha,
                std::string& error)
{
    if (!readJpegSize(data, length, width, height, error)) return false;
    TurboHandle decoder(tjInitDecompress());
    // The header pass has already bounded both sides, so this product stays within 4 * kMaxPixels
    // bytes. The pitch of 0 below stands for width * 4, matching this buffer.
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    // Warnings (a truncated stream among them) stop the decode: a partial picture is a failure.
    if (!decoder.handle || tjDecompress2(decoder.handle, data, static_cast<unsigned long>(length), rgba.data(), width,
                                         0, height, TJPF_RGBA, TJFLAG_STOPONWARNING) != 0) {
        error = decoder.handle ? tjGetErrorStr2(decoder.handle) : "no JPEG decoder";
        rgba.clear();
        return false;
    }
    // JPEG carries no alpha; TurboJPEG fills the fourth byte with 255.
    hasAlpha = false;
    return true;
}

} // namespace

// Both limits matter: 16384 x 4096 is exactly 2^26 pixels and passes, while 16384 x 8192 has legal
// sides but too many pixels. The product is taken in 64 bits.
bool ImageCodec::isAcceptableSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           int64_t(width) * int64_t(height) <= kMaxPixels;
}

// Each length is checked before its comparison, so short input is UNKNOWN and not read past its
// end. A match says nothing about the rest of the data.
ImageCodec::Format ImageCodec::detect(const uint8_t* data, size_t length)
{
    if (!data) return Format::UNKNOWN;
    if (length >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
        return Format::PNG;
    if (length >= sizeof kJpegSignature && std::memcmp(data, kJpegSignature, sizeof kJpegSignature) == 0)
        return Format::JPEG;
    return Format::UNKNOWN;
}

bool ImageCodec::readSize(const uint8_t* data, size_t length, int& width, int& height, std::string& error)
{
    switch (detect(data, length)) {
    case Format::PNG: return readPngSize(data, length, width, height, error);
    case Format::JPEG: return readJpegSize(data, length, width, height, error);
    case Format::UNKNOWN: break;
    }
    error = "not a PNG or JPEG";
    return false;
}

// The outputs are meaningful just when this returns true; on failure the size may already have
// been set.
bool ImageCodec::decode(const uint8_t* data, size_t length, std::vector<uint8_t>& rgba, int& width, int& height,
                        bool& hasAlpha, std::string& error)
{
    switch (detect(data, length)) {
    case Format::PNG: return decodePng(data, length, rgba, width, height, hasAlpha, error);
    case Format::JPEG: return decodeJpeg(data, length, rgba, width, height, hasAlpha, error);
    case Format::UNKNOWN: break;
    }
    error = "not a PNG or JPEG";
    return false;
}

bool ImageCodec::encodePng(const uint8_t* rgba, int width, int height, bool toRGB, std::vector<uint8_t>& out,
                           std::string& error)
{
    if (!rgba || !isAcceptableSize(width, height)) {
        error = "nothing to encode";
        return false;
    }
    std::vector<uint8_t> rgb;
    const uint8_t* source = rgba;
    if (toRGB) {
        size_t pixels = size_t(width) * size_t(height);
        rgb.resize(pixels * 3);
        // Copies three bytes out of every four. Alpha is dropped without blending, so a
        // transparent pixel shows whatever colour it stored.
        for (size_t i = 0; i < pixels; ++i) std::memcpy(&rgb[i * 3], rgba + i * 4, 3);
        source = rgb.data();
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = toRGB ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no output buffer this call just works out the size needed; the second call then writes
    // into a buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, source, 0, nullptr)) {
        error = image.message;
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source, 0, nullptr)) {
        error = image.message;
        out.clear();
        return false;
    }
    // The write call updates `size` to the bytes really written, so the vector is cut to the exact
    // file length.
    out.resize(size);
    return true;
}

bool ImageCodec::encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out,
                            std::string& error)
{
    if (!rgba || !isAcceptableSize(width, height)) {
        error = "nothing to encode";
        return false;
    }
    TurboHandle encoder(tjInitCompress());
    // Starting from null with size 0 lets TurboJPEG allocate the output. That memory belongs to
    // this function and must go back through tjFree() on both paths; freeing null is harmless.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Full chroma resolution keeps the flat colours of drawings crisp.
    if (!encoder.handle || tjCompress2(encoder.handle, rgba, width, 0, height, TJPF_RGBA, &buffer, &size, TJSAMP_444,
                                       std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT) != 0) {
        error = encoder.handle ? tjGetErrorStr2(encoder.handle) : "no JPEG encoder";
        tjFree(buffer);
        return false;
    }
    // Copied into the vector before the library's buffer is freed. Quality was clamped above, so 0
    // encodes as 1 and 150 as 100.
    out.assign(buffer, buffer + size);
    tjFree(buffer);
    return true;
}

} // namespace engine
