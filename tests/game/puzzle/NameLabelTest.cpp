// The rainbow letters of the name labels.

#include "GameFixture.h"

#include "puzzle/NameLabel.h"

#include "engine/Color.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr const char* kFont = "fonts/NewFontColor/font_latin_color.fnt";

// Six entries that are used in turn, so position j takes entry j modulo 6.
const engine::Color3B kPalette[] = {{129, 239, 75}, {251, 61, 126}, {255, 121, 193},
                                    {202, 72, 228}, {254, 194, 2},  {100, 236, 252}};
// Marks a position in the expectations.
constexpr int kNoLetter = -1;
// A letter that exists but keeps the default white, in contrast to a position without any letter
// sprite.
constexpr int kUncoloured = -2;

struct ColourCase {
    const char* name;
    const char* text;
    // Palette entry of each position, or one of the marks above.
    std::vector<int> entries;
};

// Test names show the case name.
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

} // namespace

class NameLabelTest : public GameFixture {};

class NameLabelColours : public GameFixture, public ::testing::WithParamInterface<ColourCase> {};

// Position counts every character, spaces included, so the expectations need one entry per
// character.
TEST_P(NameLabelColours, LettersTakeThePaletteEntryOfTheirPosition)
{
    bootServices();
    NameLabel* label = NameLabel::create(kFont, GetParam().text);
    ASSERT_NE(label, nullptr);
    label->animateColor();

    const std::vector<int>& entries = GetParam().entries;
    ASSERT_EQ(label->getStringLength(), static_cast<int>(entries.size()));
    for (size_t j = 0; j < entries.size(); ++j) {
        engine::Sprite* letter = label->getLetter(static_cast<int>(j));
        // A space has no sprite, so getLetter() gives nullptr there and there is no colour to
        // read.
        if (entries[j] == kNoLetter) {
            EXPECT_EQ(letter, nullptr) << j;
            continue;
        }
        ASSERT_NE(letter, nullptr) << j;
        const engine::Color3B expected =
            entries[j] == kUncoloured ? engine::Color3B::WHITE : kPalette[static_cast<size_t>(entries[j])];
        EXPECT_EQ(letter->getColor(), expected) << "position " << j;
    }
    EXPECT_FALSE(h.logged("animateColor: the label needs at least two letters"));
}

// In "Fire Truck" the space uses up entry 4, so T takes 5 and r starts again at 0. A single gap,
// even at the start, does not end the colouring, but two in a row do: in "Ro  ad" the last two
// letters stay white. One letter is enough to be coloured without the log line.
INSTANTIATE_TEST_SUITE_P(
    NormalMode, NameLabelColours,
    ::testing::Values(ColourCase{"FourLetters", "Taxi", {0, 1, 2, 3}},
                      ColourCase{"SevenLetters", "Minibus", {0, 1, 2, 3, 4, 5, 0}},
                      ColourCase{"SpaceTakesAnEntry", "Fire Truck", {0, 1, 2, 3, kNoLetter, 5, 0, 1, 2, 3}},
                      ColourCase{"LeadingSpace", " Bus", {kNoLetter, 1, 2, 3}}, ColourCase{"OneLetter", "A", {0}},
                      ColourCase{"DoubleGapStops", "Ro  ad", {0, 1, kNoLetter, kNoLetter, kUncoloured, kUncoloured}}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

// Empty text has no letter to colour; the call must return after logging.
TEST_F(NameLabelTest, AnEmptyLabelOnlyLogs)
{
    bootServices();
    NameLabel* label = NameLabel::create(kFont, "");
    ASSERT_NE(label, nullptr);
    label->animateColor();
    EXPECT_TRUE(h.logged("animateColor: the label needs at least two letters"));
}

// The colours are set once, before both animations, and must not be reset by either of them.
TEST_F(NameLabelTest, ColoursStayThroughLetterAnimations)
{
    bootServices();
    NameLabel* label = NameLabel::create(kFont, "Van");
    ASSERT_NE(label, nullptr);
    // The label has to be in the running scene, otherwise its actions would not advance with the
    // frames.
    runLayer(label);
    label->animateColor();
    label->typewriter(1.0f);
    h.run(0.5f);
    // The jump starts halfway through the one-second typewriter, so the two overlap; the 1.2 s
    // that follow outlast both.
    label->jump(1.0f, 15);
    h.run(1.2f);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(label->getLetter(j)->getColor(), kPalette[j]) << j;
}
