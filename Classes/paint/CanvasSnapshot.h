#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Image;
class Node;
} // namespace engine

// Pictures of the paint scene's canvas container, rendered on its own at a given scale whatever
// the current zoom (the container's scale is set to 1 for the capture and restored after).
class CanvasSnapshot {
public:
    // An autoreleased image of the container at `scale`; nullptr for a null container.
    static engine::Image* capture(engine::Node* canvas, float scale);
    // Captures at `scale` and saves the picture as JPEG (alpha dropped) to `path`, replacing
    // what was there. True only when the save succeeded and left a non-empty file; a failure
    // logs one line.
    static bool saveJpeg(engine::Node* canvas, float scale, const std::string& path);
    // Writes JPEG bytes made by engine::Image::encodeJpeg to `path`, replacing what was there.
    // True only when there were bytes and they left a non-empty file; a failure logs one line.
    static bool writeJpeg(const std::vector<uint8_t>& bytes, const std::string& path);
};
