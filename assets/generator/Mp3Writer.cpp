#include "Mp3Writer.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int kBitRate = 128000;
// Bytes of one frame without padding, and the remainder that padding pays back:
// 144 x 128000 / 44100 = 417 remainder 42300.
constexpr int kSlotNumerator = 144 * kBitRate;
constexpr int kFrameBytes = kSlotNumerator / Mp3Writer::kSampleRate;
constexpr int kRemainder = kSlotNumerator % Mp3Writer::kSampleRate;

// Sync, MPEG-1, Layer III, no CRC; bit-rate index 9 (128k), 44.1 kHz; mono.
constexpr uint8_t kHeader0 = 0xFF;
constexpr uint8_t kHeader1 = 0xFB;
constexpr uint8_t kHeader2 = 0x90;
constexpr uint8_t kPaddingBit = 0x02;
constexpr uint8_t kHeader3 = 0xC0;

} // namespace

int Mp3Writer::frameCount(double seconds)
{
    const double frames = std::ceil(seconds * kSampleRate / kSamplesPerFrame - 1e-9);
    return frames < 1 ? 1 : static_cast<int>(frames);
}

std::vector<uint8_t> Mp3Writer::silence(double seconds)
{
    std::vector<uint8_t> out;
    const int frames = frameCount(seconds);
    out.reserve(static_cast<size_t>(frames) * (kFrameBytes + 1));
    int carried = 0;
    for (int i = 0; i < frames; ++i) {
        carried += kRemainder;
        const bool padded = carried >= kSampleRate;
        if (padded) {
            carried -= kSampleRate;
        }
        const size_t start = out.size();
        out.resize(start + kFrameBytes + (padded ? 1 : 0), 0);
        out[start] = kHeader0;
        out[start + 1] = kHeader1;
        out[start + 2] = static_cast<uint8_t>(kHeader2 | (padded ? kPaddingBit : 0));
        out[start + 3] = kHeader3;
    }
    return out;
}

} // namespace assetgen
