// Sound files as the audio engine measures them: the length from the MPEG Layer III frame
// headers, which must be negative (no frame) or finite and non-negative.
#include "Mp3Duration.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    double seconds = engine::Mp3Duration::secondsIn(std::vector<uint8_t>(data, data + size));
    if (!std::isfinite(seconds)) {
        std::fprintf(stderr, "MP3 length %f\n", seconds);
        std::abort();
    }
    return 0;
}
