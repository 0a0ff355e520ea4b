#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Length of MPEG-1, -2 and -2.5 Layer III audio as players give it: the sum of the frames'
// sample counts over their sample rates, without an encoder's information frame ("Xing" or
// "Info") as first frame, and less the encoder delay and padding that frame records. A leading
// ID3v2 tag is skipped; garbage between frames is scanned past; a frame cut off by the end of
// the data does not count.
class Mp3Duration {
public:
    // Seconds, or a negative value when the bytes hold no complete frame.
    static double secondsIn(const std::vector<uint8_t>& bytes);
};

} // namespace engine
