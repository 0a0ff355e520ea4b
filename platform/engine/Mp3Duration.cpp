#include "Mp3Duration.h"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

// What one frame header says.
struct FrameHeader {
    // Bytes, header included.
    size_t length = 0;
    int samples = 0;
    // Hz.
    int sampleRate = 0;
    // Bytes from the frame's start to its audio data: header, CRC and side information.
    size_t dataOffset = 0;
    // Bytes of the CRC after the header: 2 when the frame is protected, else 0.
    size_t crcBytes = 0;
};

// What an encoder's information frame (the "Xing" or "Info" frame, which holds no audio) says
// of the audio that follows it.
struct InfoFrame {
    // Samples the encoder added before and after the real audio; 0 when not recorded.
    int delay = 0;
    int padding = 0;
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
    header.length = static_cast<size_t>(mpeg1 ? 144000 : 72000) * kbps / header.sampleRate + padding;
    bool mono = (p[3] >> 6) == 3;
    header.crcBytes = (p[1] & 1) == 0 ? 2 : 0;
    header.dataOffset = 4 + header.crcBytes + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    return true;
}

uint32_t bigEndian32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

bool startsWith(const uint8_t* p, const char* text)
{
    for (size_t i = 0; text[i]; ++i)
        if (p[i] != static_cast<uint8_t>(text[i])) return false;
    return true;
}

bool isInfoTagAt(const uint8_t* frame, const FrameHeader& header, size_t at)
{
    return at + 8 <= header.length && (startsWith(frame + at, "Xing") || startsWith(frame + at, "Info"));
}

// Reads the information frame that an encoder puts first, when the frame at `frame` (whole
// inside the data, described by `header`) is one. Its fields: the tag, 32 bits of flags, then
// the frame count, byte count, 100-byte table and quality that the flags announce, then the
// encoder's extension: a 9-byte encoder name and, 12 bytes on, 12 bits of delay and 12 of
// padding. The tag follows the side information; in a frame with a CRC, LAME writes it where
// it would stand without the CRC, other encoders after it: both places are tried.
bool readInfoFrame(const uint8_t* frame, const FrameHeader& header, InfoFrame& info)
{
    size_t at = header.dataOffset - header.crcBytes;
    if (!isInfoTagAt(frame, header, at)) at = header.dataOffset;
    if (!isInfoTagAt(frame, header, at)) return false;
    uint32_t flags = bigEndian32(frame + at + 4);
    at += 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    const size_t delayAt = at + 21;
    if (delayAt + 3 > header.length) return true;
    const uint8_t* encoder = frame + at;
    if (!startsWith(encoder, "LAME") && !startsWith(encoder, "Lavf") && !startsWith(encoder, "Lavc")) return true;
    const uint8_t* gap = frame + delayAt;
    info.delay = gap[0] << 4 | gap[1] >> 4;
    info.padding = (gap[1] & 0x0F) << 8 | gap[2];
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
    return readHeader(bytes.data() + next, bytes.size() - next, following) && following.sampleRate == header.sampleRate;
}

} // namespace

double Mp3Duration::secondsIn(const std::vector<uint8_t>& bytes)
{
    double seconds = 0;
    bool found = false;
    bool inFrames = false;
    // Hz of the first frame; 0 before it.
    int firstRate = 0;
    InfoFrame info;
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
        inFrames = true;
        bool first = firstRate == 0;
        if (first) firstRate = header.sampleRate;
        if (!(first && readInfoFrame(bytes.data() + pos, header, info))) {
            seconds += static_cast<double>(header.samples) / header.sampleRate;
            found = true;
        }
        pos += header.length;
    }
    if (!found) return -1;
    // The encoder's added silence is not part of the sound, as players play it.
    double added = static_cast<double>(info.delay + info.padding) / firstRate;
    return seconds > added ? seconds - added : 0;
}

} // namespace engine
