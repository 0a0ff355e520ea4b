/*
 * Finds the base letter of an accented character from its position in a few Unicode ranges.
 * LatinBase::of indexes one string for each of the two Latin ranges, handles four horned letters
 * one by one and leaves the rest to vietnamese, which walks runs of case pairs. Code points
 * outside these ranges, plain ASCII included, give 0.
 */
#include "LatinBase.h"

#include <cstring>

namespace assetgen {

namespace {

// U+00C0..U+00FF.
const char kLatin1[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
// U+0100..U+017F.
const char kExtendedA[] = "AaAaAaCcCcCcCcDd"
                          "DdEeEeEeEeEeGgGg"
                          "GgGgHhHhIiIiIiIi"
                          "IiIiJjKkkLlLlLlL"
                          "lLlNnNnNnnNnOoOo"
                          "OoOoRrRrRrSsSsSs"
                          "SsTtTtTtUuUuUuUu"
                          "UuUuWwYyYZzZzZzs";

// The extra byte is the terminating zero. A table of another length would shift letters or let the
// lookup run past its end.
static_assert(sizeof kLatin1 == 64 + 1, "one letter per code point");
static_assert(sizeof kExtendedA == 128 + 1, "one letter per code point");

// Runs of the Vietnamese block U+1EA0..U+1EF9: upper and lower case pairs of one base letter.
struct Run {
    char letter;
    int pairs;
};
const Run kVietnamese[] = {{'A', 12}, {'E', 8}, {'I', 2}, {'O', 12}, {'U', 7}, {'Y', 4}};

char vietnamese(uint32_t codePoint)
{
    uint32_t first = 0x1EA0;
    for (const Run& run : kVietnamese) {
        // A pair takes two code points, upper case first. For U+1EBF the A run ends at 0x1EA0 + 24
        // = 0x1EB8, where E begins; the offset 7 is odd, so the result is 'e'.
        const uint32_t end = first + static_cast<uint32_t>(run.pairs) * 2;
        if (codePoint >= first && codePoint < end) {
            const bool lower = (codePoint - first) % 2 == 1;
            return lower ? static_cast<char>(run.letter - 'A' + 'a') : run.letter;
        }
        first = end;
    }
    return 0;
}

} // namespace

char LatinBase::of(uint32_t codePoint)
{
    if (codePoint >= 0xC0 && codePoint <= 0xFF) {
        return kLatin1[codePoint - 0xC0];
    }
    if (codePoint >= 0x100 && codePoint <= 0x17F) {
        return kExtendedA[codePoint - 0x100];
    }
    switch (codePoint) {
    case 0x1A0: return 'O';
    case 0x1A1: return 'o';
    case 0x1AF: return 'U';
    case 0x1B0: return 'u';
    default: return vietnamese(codePoint);
    }
}

} // namespace assetgen
