#pragma once

#include <cstdint>

namespace assetgen {

// The unaccented ASCII letter behind an accented Latin letter (Latin-1 Supplement, Latin
// Extended-A, the Vietnamese horned letters and Latin Extended Additional's Vietnamese block),
// so that placeholder fonts can draw it as that letter with a mark above.
class LatinBase {
public:
    // 0 when `codePoint` is not such a letter.
    static char of(uint32_t codePoint);
};

} // namespace assetgen
