#pragma once

#include "Canvas.h"
#include "Rgba.h"

#include <string>
#include <vector>

namespace assetgen {

// Paints one placeholder picture: a flat colour, a darker frame and a label (normally the
// asset's own name) as large as fits, wrapped after "/" or "_" or before "." where possible.
class PictureMaker {
public:
    // Largest font scale tried for labels.
    static constexpr int kMaxScale = 6;

    static Canvas make(int width, int height, Rgba fill, const std::string& label);
    // The label split into lines of at most `maxChars` characters, breaking between parts (see
    // above) when the next part does not fit, and inside a part only when it is longer than a
    // line, which sets `splitPart`.
    static std::vector<std::string> wrap(const std::string& label, size_t maxChars, bool& splitPart);
};

} // namespace assetgen
