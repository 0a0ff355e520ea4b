/*
 * Compresses a canvas in memory with libpng or TurboJPEG and returns the bytes in a vector. For
 * PNG, the structures and the row table belong to png(), while encodePng makes the calls that can
 * jump out on error and appendBytes collects the output. Failures come back as an empty vector,
 * without a message.
 */
#include "ImageEncoder.h"

#include "Canvas.h"

#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstdio>

namespace assetgen {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but a null flush function would make libpng fall back to its stdio
// one, which expects a FILE pointer.
void flushNothing(png_structp) {}

// Owns libpng's write and info structures for one encode.
class PngWriteStructs {
public:
    PngWriteStructs()
    {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
    }
    // Also runs after a partly failed constructor; png_destroy_write_struct accepts null
    // structures.
    ~PngWriteStructs() { png_destroy_write_struct(&png_, &info_); }
    PngWriteStructs(const PngWriteStructs&) = delete;
    PngWriteStructs& operator=(const PngWriteStructs&) = delete;

    bool ok() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Runs the libpng calls; libpng reports errors by longjmp, so nothing with a destructor may
// live in this frame.
bool encodePng(PngWriteStructs& s, const Canvas& canvas, std::vector<png_bytep>& rows, std::vector<uint8_t>* out)
{
    // An error in a later libpng call returns here with a non-zero value, so this must come before
    // those calls.
    if (setjmp(png_jmpbuf(s.png()))) {
        return false;
    }
    png_set_write_fn(s.png(), out, appendBytes, flushNothing);
    png_set_IHDR(s.png(), s.info(), canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png(), s.info());
    png_write_image(s.png(), rows.data());
    png_write_end(s.png(), nullptr);
    return true;
}

} // namespace

std::vector<uint8_t> ImageEncoder::png(const Canvas& canvas)
{
    std::vector<uint8_t> out;
    if (canvas.width() <= 0 || canvas.height() <= 0) {
        return out;
    }
    PngWriteStructs structs;
    if (!structs.ok()) {
        return out;
    }
    // The table is built here because a vector has a destructor and so must stay out of
    // encodePng's frame. Its entries point into the canvas without copying: at width 10, row 3
    // starts at byte 120.
    std::vector<png_bytep> rows(static_cast<size_t>(canvas.height()));
    auto* base = const_cast<uint8_t*>(canvas.pixels().data());
    for (int y = 0; y < canvas.height(); ++y) {
        rows[static_cast<size_t>(y)] = base + static_cast<size_t>(y) * canvas.width() * 4;
    }
    if (!encodePng(structs, canvas, rows, &out)) {
        // Bytes appended before the error would otherwise pass for a finished file.
        out.clear();
    }
    return out;
}

std::vector<uint8_t> ImageEncoder::jpeg(const Canvas& canvas)
{
    std::vector<uint8_t> out;
    tjhandle handle = tjInitCompress();
    if (!handle) {
        return out;
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Pitch 0 tells TurboJPEG that the rows are tightly packed, and the null buffer makes it
    // allocate the output itself, hence tjFree below.
    const int result = tjCompress2(handle, canvas.pixels().data(), canvas.width(), 0, canvas.height(), TJPF_RGBA,
                                   &buffer, &size, TJSAMP_420, 90, 0);
    if (result == 0) {
        out.assign(buffer, buffer + size);
    }
    tjFree(buffer);
    tjDestroy(handle);
    return out;
}

} // namespace assetgen
