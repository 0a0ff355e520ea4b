#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

class Canvas;

// Encodes canvases into file bytes. Output depends only on the pixels (no time or text chunks),
// so the pack is byte-for-byte reproducible.
class ImageEncoder {
public:
    // RGBA PNG; empty on failure.
    static std::vector<uint8_t> png(const Canvas& canvas);
    // Baseline JPEG, quality 90, alpha dropped; empty on failure.
    static std::vector<uint8_t> jpeg(const Canvas& canvas);
};

} // namespace assetgen
