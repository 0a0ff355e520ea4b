/*
 * Builds a bitmap-font label and paints its letters in a repeating cycle of six colours, up to the
 * length found by scanning the letters.
 */
#include "puzzle/NameLabel.h"

#include "engine/Color.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

// The rainbow, indexed by letter position modulo its size.
constexpr engine::Color3B kPalette[] = {
    {129, 239, 75}, {251, 61, 126}, {255, 121, 193}, {202, 72, 228}, {254, 194, 2}, {100, 236, 252},
};
constexpr int kPaletteSize = static_cast<int>(sizeof(kPalette) / sizeof(kPalette[0]));

} // namespace

NameLabel* NameLabel::create(const std::string& fontPath, const std::string& text, engine::TextHAlignment alignment,
                             int maxLineWidth, const engine::Vec2& imageOffset)
{
    return engine::createWith<NameLabel>(
        [&](NameLabel* label) { return label->initWithBMFont(fontPath, text, alignment, maxLineWidth, imageOffset); });
}

int NameLabel::colouredLength() const
{
    // One missing letter doesn't end the scan, but two in a row do: with letters only at 0 and 2
    // the result is 3.
    int n = 0;
    while (getLetter(n) || getLetter(n + 1)) ++n;
    return n;
}

void NameLabel::animateColor()
{
    const int count = colouredLength();
    if (count < 1) {
        engine::log("animateColor: the label needs at least two letters");
        return;
    }
    for (int j = 0; j < count; ++j) {
        // A gap is skipped but still uses up its colour, and position 6 starts again at the first
        // entry.
        if (engine::Sprite* letter = getLetter(j)) letter->setColor(kPalette[j % kPaletteSize]);
    }
}
