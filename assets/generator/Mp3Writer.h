#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Writes silent MPEG-1 Layer III streams: 44.1 kHz, 128 kbit/s, mono, no CRC. Every frame
// holds 1152 samples (about 26.12 ms) and is 417 or 418 bytes long, padded in the usual
// pattern so the average bit rate is exact; all side information and main data are zero, which
// decodes as silence. The length is therefore measurable from the frame headers alone.
class Mp3Writer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kSamplesPerFrame = 1152;

    // Frames needed for `seconds` (at least one).
    static int frameCount(double seconds);
    static std::vector<uint8_t> silence(double seconds);
};

} // namespace assetgen
