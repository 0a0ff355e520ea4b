// Picture bytes (PNG or JPEG, told apart by signature) as downloads and the asset pack hold
// them: decoded, and the image must keep its size invariant whether or not it decoded.
#include "engine/Image.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Image image;
    bool decoded = image.initWithImageData(data, size);
    size_t expected = size_t(image.getWidth()) * size_t(image.getHeight()) * 4;
    if (image.getDataLen() != expected || (decoded && expected == 0)) {
        std::fprintf(stderr, "image of %d x %d holds %zu bytes (decoded %d)\n", image.getWidth(), image.getHeight(),
                     image.getDataLen(), decoded);
        std::abort();
    }
    return 0;
}
