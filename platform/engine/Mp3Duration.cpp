#include "Mp3Duration.h"

#include <cstddef>

namespace engine {

namespace {

// What one frame header says.
struct FrameHeader {
    // Bytes, header included.
    size_t length = 0;
    int samples = 0;
    // Hz.
    int sampleRate = 0;
};

// Kilobits per second by bitrate index; 0 marks the free and the invalid index.
const int kMpeg1Bitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
const int kMpeg2Bitrates[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
const int kMpeg1SampleRates[3] = {44100, 48000, 32000};

// Reads a Layer III header at `p` with `available` bytes left; false when there is none.
bool readHeader(const uint8_t* p, size_t available, FrameHeader& header)
{
    if (available < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    int version = (p[1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5, 1: reserved
    int layer = (p[1] >> 1) & 3;   // 1: Layer III
    int bitrateIndex = p[2] >> 4;
    int rateIndex = (p[2] >> 2) & 3;
    if (version == 1 || layer != 1 || rateIndex == 3) return false;
    bool mpeg1 = version == 3;
    int kbps = (mpeg1 ? kMpeg1Bitrates : kMpeg2Bitrates)[bitrateIndex];
    if (kbps == 0) return false;
    header.sampleRate = kMpeg1SampleRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    header.samples = mpeg1 ? 1152 : 576;
    int padding = (p[2] >> 1) & 1;
    header.length = static_cast<size_t>((mpeg1 ? 144000 : 72000) * kbps / header.sampleRate + padding);
    return true;
}

// Offset of the first byte after a leading ID3v2 tag; 0 without one.
size_t afterId3Tag(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 10 || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3') return 0;
    size_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (bytes[i] & 0x80) return 0; // not a sync-safe size: no tag after all
        size = size << 7 | bytes[i];
    }
    bool footer = bytes[5] & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

// A frame found while searching counts only when the data ends right after it or another frame
// of the same sample rate follows, so stray sync bits in garbage are not taken for audio.
bool confirmed(const std::vector<uint8_t>& bytes, size_t pos, const FrameHeader& header)
{
    size_t next = pos + header.length;
    if (next == bytes.size()) return true;
    FrameHeader following;
    return readHeader(bytes.data() + next, bytes.size() - next, following) &&
           following.sampleRate == header.sampleRate;
}

} // namespace

double Mp3Duration::secondsIn(const std::vector<uint8_t>& bytes)
{
    double seconds = 0;
    bool found = false;
    bool inFrames = false;
    size_t pos = afterId3Tag(bytes);
    while (pos < bytes.size()) {
        FrameHeader header;
        bool frame = readHeader(bytes.data() + pos, bytes.size() - pos, header) &&
                     header.length <= bytes.size() - pos && (inFrames || confirmed(bytes, pos, header));
        if (!frame) {
            inFrames = false;
            ++pos;
            continue;
        }
        seconds += static_cast<double>(header.samples) / header.sampleRate;
        found = true;
        inFrames = true;
        pos += header.length;
    }
    return found ? seconds : -1;
}

} // namespace engine
