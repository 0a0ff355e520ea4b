#pragma once

#include "engine/AnimatedLabel.h"

#include <string>

// The animated name label of a vehicle in normal and hard mode: an animated bitmap-font label
// that can paint its letters in a repeating six-colour rainbow. The colours are set once, right
// after the text; later letter animations keep them.
class NameLabel : public engine::AnimatedLabel {
public:
    // As AnimatedLabel::createWithBMFont; a missing font gives an empty label.
    static NameLabel* create(const std::string& fontPath, const std::string& text,
                             engine::TextHAlignment alignment = engine::TextHAlignment::LEFT, int maxLineWidth = 0,
                             const engine::Vec2& imageOffset = engine::Vec2::ZERO);

    // Paints letter j in palette entry j mod 6, for the positions before the first two missing
    // letters in a row. Positions without a letter (a space) still take up an entry. A text that
    // ends before its second position only logs a line.
    void animateColor();

    std::string getDescription() const override { return "NameLabel"; }

private:
    // Number of positions coloured: the first index n such that neither letter n nor letter
    // n + 1 exists.
    int colouredLength() const;
};
