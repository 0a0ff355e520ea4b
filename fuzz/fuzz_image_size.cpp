// Picture size sniffing (PNG or JPEG headers, read without decoding): a size it reports must be
// positive, and when the bytes also decode, the picture must have that size.
#include "ImageCodec.h"
#include "engine/Image.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int width = 0;
    int height = 0;
    std::string error;
    if (!engine::ImageCodec::readSize(data, size, width, height, error)) return 0;
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "sniffed a size of %d x %d\n", width, height);
        std::abort();
    }
    engine::Image image;
    if (image.initWithImageData(data, size) && (image.getWidth() != width || image.getHeight() != height)) {
        std::fprintf(stderr, "sniffed %d x %d, decoded %d x %d\n", width, height, image.getWidth(), image.getHeight());
        std::abort();
    }
    return 0;
}
