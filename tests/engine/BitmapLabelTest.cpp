/*
 * Checks bitmap fonts in two stages. The parse tests hand font text straight to the parser and
 * look at the metrics, glyphs and kerning, or at the null result and its error message. The label
 * tests load a font file that is written for each test, build a label from it and read the layout
 * back through its line count, content size and letter sprites. Letter positions are sprite
 * centres measured from the label's lower-left corner, so the top line has the largest y. Two
 * tests go on to capture a label as a picture and read its pixels.
 */
#include "EngineFixture.h"
#include "FontFixture.h"

#include "engine/BitmapFont.h"
#include "engine/BitmapLabel.h"
#include "engine/Image.h"
#include "engine/NodeCapture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

using engine::BitmapFont;
using engine::BitmapLabel;
using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::TextHAlignment;
using engine::Vec2;

namespace {

// The font file is written after the base set-up has run, into the writable path that the harness
// supplies, so each test starts with its own copy.
class BitmapLabelTest : public harness::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        font = fontfixture::write(h.writablePath());
    }

    BitmapLabel* label(const std::string& text, TextHAlignment alignment = TextHAlignment::LEFT, int maxWidth = 0)
    {
        return BitmapLabel::createWithBMFont(font, text, alignment, maxWidth);
    }

    // Path of the font file, not a font object. The same string goes to BitmapFont::getOrLoad when
    // a test wants the font that the labels share.
    std::string font;
};

// --- the font file -------------------------------------------------------------------------------

// A font with a byte-order mark, CRLF line ends, a quoted name with a space, unknown keys and
// an unknown tag.
const char* const kSmallFont =
    "\xEF\xBB\xBFinfo face=\"A Face\" size=12 padding=0,0,0,0\r\n"
    "common lineHeight=14 base=11 scaleW=32 scaleH=32 pages=1\r\n"
    "page id=0 file=\"my page.png\"\r\n"
    "char id=65 x=3 y=4 width=5 height=6 xoffset=-1 yoffset=2 xadvance=7 page=0 chnl=15 future=9\r\n"
    "unknown tag=1\r\n"
    "kerning first=65 second=66 amount=-3";

// Parsing from text needs no files; the fixture drains the pool the fonts go to.
class BitmapFontParse : public harness::EngineFixture {};

// The text puts unknown keys, an unknown tag and a byte-order mark between the known values, so
// reading these values also shows that the parser skips what it does not know.
TEST_F(BitmapFontParse, ReadsMetricsGlyphsKerningAndQuotedPageNames)
{
    std::string error;
    engine::RefPtr<BitmapFont> font = BitmapFont::createWithText(kSmallFont, error);
    // A failed parse stops here with the parser's message, before the null font would be
    // dereferenced below.
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->getLineHeight(), 14);
    EXPECT_EQ(font->getBase(), 11);
    EXPECT_EQ(font->getPageFile(0), "my page.png");
    // Glyphs are looked up by code point: 'A' is 65, the id in the char line.
    const BitmapFont::Glyph* glyph = font->getGlyph('A');
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->rect, engine::Rect(3, 4, 5, 6));
    EXPECT_EQ(glyph->xOffset, -1);
    EXPECT_EQ(glyph->yOffset, 2);
    EXPECT_EQ(glyph->xAdvance, 7);
    // 'B' occurs in the kerning line alone, so it has no glyph, yet its kerning pair is still
    // kept.
    EXPECT_EQ(font->getGlyph('B'), nullptr);
    EXPECT_EQ(font->getKerning('A', 'B'), -3);
    // Kerning pairs are ordered. The file gives -3 for 65 then 66, and the reverse pair falls back
    // to 0.
    EXPECT_EQ(font->getKerning('B', 'A'), 0);
}

// A refused font must give both a null result and a message, since callers print the message when
// they get null.
TEST_F(BitmapFontParse, RejectsMalformedFonts)
{
    // Put before the later cases so that the refusal comes from the line appended to it and not
    // from a lacking line height.
    const char* const kCommon = "common lineHeight=12\n";
    // The cases sit at or past the edges of what is accepted. 1114112 is 0x110000, one above the
    // last Unicode code point, and the twenty-digit line height does not fit in 64 bits. "8px"
    // shows that a number followed by other characters is refused, not cut short.
    const std::vector<std::string> cases = {
        "",
        "BMF\x03\x01\x02",
        "info face=\"x\"\nchar id=65 width=1 height=1",
        "common lineHeight=0",
        "common lineHeight=-4",
        "common lineHeight=twelve",
        "common lineHeight=99999999999999999999",
        std::string(kCommon) + "char x=1 width=2",
        std::string(kCommon) + "char id=65 width=8px",
        std::string(kCommon) + "char id=1114112",
        std::string(kCommon) + "char id=-1",
        std::string(kCommon) + "char id=65 width=-1 height=3",
        std::string(kCommon) + "char id=65 page=64",
        std::string(kCommon) + "page id=99 file=\"a.png\"",
        std::string(kCommon) + "kerning first=65 second=2000000 amount=1",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(BitmapFont::createWithText(text, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// Cuts the text at each byte, so the end falls inside the byte-order mark, inside a quoted name
// and between a CR and its LF. Either outcome is accepted for a prefix, but the result and the
// message must agree.
TEST_F(BitmapFontParse, EveryPrefixOfAFontParsesOrFailsCleanly)
{
    const std::string text = kSmallFont;
    // The bound is inclusive so that the whole text is tried as well as the empty one.
    for (size_t length = 0; length <= text.size(); ++length) {
        std::string error;
        BitmapFont* font = BitmapFont::createWithText(text.substr(0, length), error);
        EXPECT_EQ(font == nullptr, !error.empty()) << "prefix of " << length;
    }
}

// The cache and the labels hold a font independently: a purge empties the cache, while a label
// made earlier goes on with the font it has.
TEST_F(BitmapLabelTest, FontsAreCachedAndCountedPurgesKeepLabelsWorking)
{
    BitmapFont* first = BitmapFont::getOrLoad(font);
    ASSERT_TRUE(first);
    EXPECT_EQ(BitmapFont::getOrLoad(font), first);
    BitmapLabel* held = label("AB");
    // The count is read just before the purge and compared by difference, so purges made earlier
    // do not matter.
    unsigned purges = BitmapFont::getPurgeCount();

    BitmapFont::purgeCachedData();

    EXPECT_EQ(BitmapFont::getPurgeCount(), purges + 1);
    EXPECT_EQ(BitmapFont::getCachedFontCount(), 0u);
    EXPECT_EQ(held->getFont(), first) << "a label keeps its font through a purge";
    // Laying out new text after the purge uses the held font. The cached count stays 0 below, so
    // this neither loads the file again nor puts the font back in the cache.
    held->setString("ABC");
    EXPECT_TRUE(held->getLetter(2));
    EXPECT_EQ(BitmapFont::getCachedFontCount(), 0u);
    // With the cache empty, this request has to load the font from its file again.
    EXPECT_TRUE(BitmapFont::getOrLoad(font));
}

// --- missing and bad files -------------------------------------------------------------------------

TEST_F(BitmapLabelTest, MissingFontGivesAnEmptyLabel)
{
    // A font that cannot be loaded still gives a label, not null, so callers can go on using it.
    // It keeps its string but has no letters and no size.
    BitmapLabel* empty = BitmapLabel::createWithBMFont("fonts/none.fnt", "AB CD", TextHAlignment::CENTER, 100);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(h.logged("missing asset: fonts/none.fnt"));
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    EXPECT_EQ(empty->getLetter(0), nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    // Changing the text and the width must also work without a font: the string is stored and the
    // size stays zero.
    empty->setString("XYZ");
    empty->setMaxLineWidth(5);
    EXPECT_EQ(empty->getString(), "XYZ");
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
}

TEST_F(BitmapLabelTest, MalformedFontIsABadAssetAndGivesAnEmptyLabel)
{
    // Here the file exists but its line height is not a number, so the log says "bad asset" where
    // an absent file gives "missing asset".
    std::string path = h.writablePath() + "broken.fnt";
    engine::FileUtils::getInstance()->writeStringToFile("common lineHeight=oops\n", path);
    BitmapLabel* empty = BitmapLabel::createWithBMFont(path, "AB");
    EXPECT_TRUE(h.logged("bad asset: " + path));
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    EXPECT_EQ(empty->getLetter(0), nullptr);
}

TEST_F(BitmapLabelTest, MissingPagePictureKeepsMetricsAndDrawsNothing)
{
    // The false argument leaves the page picture unwritten, so the metrics load and the picture
    // does not.
    std::string noPage = fontfixture::write(h.writablePath(), "nopage", false);
    BitmapLabel* blind = BitmapLabel::createWithBMFont(noPage, "AB");
    EXPECT_TRUE(h.logged("missing asset: " + h.writablePath() + "nopage.png"));
    // Two advances of 10 and one line of 12, taken from the metrics alone.
    EXPECT_EQ(blind->getContentSize(), Size(20, 12));
    ASSERT_TRUE(blind->getLetter(1));
    EXPECT_EQ(blind->getLetter(1)->getContentSize(), Size(8, 10));

    engine::RefPtr<engine::Image> shot = engine::NodeCapture::capture(blind);
    // Must hold before the loop, because an empty picture would let the pixel checks pass without
    // looking at anything.
    ASSERT_EQ(shot->getWidth(), 20);
    for (int y = 0; y < shot->getHeight(); ++y)
        for (int x = 0; x < shot->getWidth(); ++x) ASSERT_EQ(fontfixture::pixel(*shot, x, y).a, 0);
}

// --- letters --------------------------------------------------------------------------------------

TEST_F(BitmapLabelTest, LettersIndexCodePointsWithNoneForSpacesNewlinesAndUnknownGlyphs)
{
    // "é" is two bytes, "€" has no glyph, 0xFF is not UTF-8 (one replacement character).
    BitmapLabel* text = label("\xC3\xA9 A\n\xE2\x82\xAC"
                              "B\xFF");
    // By index the text is é, space, A, newline, €, B and the replacement character. The literal
    // is split before the B because B is a hex digit and would otherwise be read as part of the
    // \xAC escape.
    ASSERT_EQ(text->getStringLength(), 7);
    const std::vector<bool> hasLetter = {true, false, true, false, false, true, false};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(text->getLetter(i) != nullptr, hasLetter[size_t(i)]) << "index " << i;
    // Indices outside the text give null: -1 lies before the first character and 7 is one past the
    // last.
    EXPECT_EQ(text->getLetter(-1), nullptr);
    EXPECT_EQ(text->getLetter(7), nullptr);
    EXPECT_EQ(text->getLetter(2)->getParent(), text);
}

TEST_F(BitmapLabelTest, TwoWordNameHasNoLetterAtItsSpace)
{
    BitmapLabel* name = label("Fire Truck");
    // Index 4 is the space after "Fire". The comparison demands a letter at all the other indices,
    // so letters after the space keep their place in the string.
    for (int i = 0; i < name->getStringLength(); ++i) EXPECT_EQ(name->getLetter(i) == nullptr, i == 4) << i;
}

TEST_F(BitmapLabelTest, LettersRestAtPenPositionsWithKerning)
{
    BitmapLabel* text = label("AVA");
    // Pen: A at 0, V at 10 - 2, A at 18; each letter's centre is pen + 1 + 4, 1 + 5 below the top.
    EXPECT_EQ(text->getContentSize(), Size(28, 12));
    // The y of 6 is the line height of 12 less the 6 from the top of the line to the glyph's
    // centre.
    EXPECT_EQ(text->getLetter(0)->getPosition(), Vec2(5, 6));
    EXPECT_EQ(text->getLetter(1)->getPosition(), Vec2(13, 6));
    // There is no kerning from V to A, so the second A starts at 8 + 10 = 18 and its centre is at
    // 23. Its advance of 10 then gives the content width of 28.
    EXPECT_EQ(text->getLetter(2)->getPosition(), Vec2(23, 6));
    EXPECT_EQ(text->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

// The limit is inclusive: "AB CD" is 45 wide and fits in 45, but breaks at 44. Spaces at a break
// do not count, so "AB  CD" at 40 gives lines of 20. A word wider than the limit stays whole and
// widens the label.
TEST_F(BitmapLabelTest, WrappingTable)
{
    struct Case {
        const char* text;
        int maxWidth;
        // A newline at the end opens another line, so "AB\n" has two, while an empty string has
        // none.
        int lines;
        // Width of the widest line by 12 for each line, so three lines are 36 high.
        Size size;
    };
    // Words "AB" are 20 wide and a space 5, so "AB CD" is 45.
    const Case cases[] = {
        {"AB CD EF", 0, 1, Size(70, 12)},    {"AB CD EF", 45, 2, Size(45, 24)},
        {"AB CD EF", 44, 3, Size(20, 36)},   {"AB CD EF", 1000, 1, Size(70, 12)},
        {"ABCDEFG HI", 30, 2, Size(70, 24)}, {"AB\nCD EF", 0, 2, Size(45, 24)},
        {"AB\nCD EF", 30, 3, Size(20, 36)},  {"AB  CD", 40, 2, Size(20, 24)},
        {"AB\n", 0, 2, Size(20, 24)},        {"", 0, 0, Size(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.maxWidth));
        BitmapLabel* text = label(c.text, TextHAlignment::LEFT, c.maxWidth);
        EXPECT_EQ(text->getLineCount(), c.lines);
        EXPECT_EQ(text->getContentSize(), c.size);
    }
}

TEST_F(BitmapLabelTest, WrappedWordStartsItsLineAndALongWordStaysWhole)
{
    BitmapLabel* text = label("AB CDEFGHIJ K", TextHAlignment::LEFT, 30);
    ASSERT_EQ(text->getLineCount(), 3);
    // Line tops 36, 24, 12: "CDEFGHIJ" (80 wide) is whole on line 2 and "K" starts line 3.
    EXPECT_EQ(text->getLetter(3)->getPosition(), Vec2(5, 18));
    // Index 10 is J, the eighth letter of its word: its pen is at 70 and its centre at 75. Its y
    // is the line top of 24 less 6.
    EXPECT_EQ(text->getLetter(10)->getPosition(), Vec2(75, 18));
    EXPECT_EQ(text->getLetter(12)->getPosition(), Vec2(5, 6));
    EXPECT_EQ(text->getContentSize(), Size(80, 36));
}

TEST_F(BitmapLabelTest, AlignmentOffsetsShortLinesWithinTheWidestLine)
{
    struct Case {
        TextHAlignment alignment;
        // Centre x of the first letter on the second line. "AB" is 20 wide in a label of 40, so
        // the spare 20 moves it by 0, 10 or 20 from the left-aligned 5.
        float shortLineX;
    };
    const Case cases[] = {{TextHAlignment::LEFT, 5}, {TextHAlignment::CENTER, 15}, {TextHAlignment::RIGHT, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        BitmapLabel* text = label("ABCD\nAB", c.alignment);
        EXPECT_EQ(text->getContentSize(), Size(40, 24));
        EXPECT_EQ(text->getLetter(0)->getPosition(), Vec2(5, 18));
        // Index 5 is the A after the newline, since the newline takes index 4.
        EXPECT_EQ(text->getLetter(5)->getPosition(), Vec2(c.shortLineX, 6));
    }
}

TEST_F(BitmapLabelTest, LayoutChangesKeepLetterColoursAndNewTextResetsThem)
{
    BitmapLabel* text = label("AB CD", TextHAlignment::CENTER);
    text->getLetter(0)->setColor(Color3B::RED);
    // The pointer is kept to show that a new width or alignment moves the existing sprites and
    // does not create others, which is why their colours last.
    engine::Sprite* first = text->getLetter(0);

    // The text is 45 wide, so a limit of 30 breaks it into two lines.
    text->setMaxLineWidth(30);
    text->setAlignment(TextHAlignment::RIGHT);
    EXPECT_EQ(text->getLetter(0), first);
    EXPECT_EQ(text->getLetter(0)->getColor(), Color3B::RED);
    EXPECT_EQ(text->getLineCount(), 2);

    text->setString("AB CD");
    EXPECT_EQ(text->getLetter(0)->getColor(), Color3B::RED) << "the same text keeps the letters";
    text->setString("XY");
    // Different text brings new letters, which start white. Two children remain below; had the
    // four old letters stayed, there would be six.
    EXPECT_EQ(text->getLetter(0)->getColor(), Color3B::WHITE);
    EXPECT_EQ(text->getChildrenCount(), 2u) << "old letters leave the label";
}

TEST_F(BitmapLabelTest, LetterColoursMultiplyWithTheLabelsWhenDrawn)
{
    BitmapLabel* text = label("AB");
    text->getLetter(0)->setColor(Color3B(255, 0, 0));
    text->getLetter(1)->setColor(Color3B(0, 255, 0));
    text->setColor(Color3B(128, 128, 128));
    text->setOpacity(51);
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(text->getContentSize());
    holder->addChild(text);
    // The label is 20 x 12 with its anchor in the middle, so at (10, 6) it fills the holder
    // exactly and label coordinates are also picture coordinates.
    text->setPosition(10, 6);

    engine::RefPtr<engine::Image> shot = engine::NodeCapture::capture(holder);
    // The red letter under a grey label gives 255 * 128 / 255 = 128, and the label's opacity of 51
    // becomes the alpha.
    EXPECT_EQ(fontfixture::pixel(*shot, 5, 6), Color4B(128, 0, 0, 51));
    EXPECT_EQ(fontfixture::pixel(*shot, 15, 6), Color4B(0, 128, 0, 51));
    // Each glyph is 8 wide in an advance of 10 and starts 1 in, so the letters cover x from 1 to 9
    // and from 11 to 19.
    EXPECT_EQ(fontfixture::pixel(*shot, 10, 6).a, 0) << "between the letters";
    EXPECT_EQ(fontfixture::pixel(*shot, 5, 11).a, 0) << "above the glyph, inside the line";
}

} // namespace
