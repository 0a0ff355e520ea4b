/*
 * Shows text as one child sprite per visible character of a bitmap font, with optional wrapping
 * and alignment. A text change decodes the UTF-8, recreates the sprites and lays them out; a
 * change of width or alignment only repeats the layout. Code points, letters and rest positions
 * are parallel arrays, so one index means the same character in all three. Without a font the
 * label keeps its text but has no letters, no lines and zero size.
 */
#include "engine/BitmapLabel.h"

#include "engine/BitmapFont.h"
#include "engine/Create.h"
#include "engine/Sprite.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

constexpr uint32_t kSpace = ' ';
constexpr uint32_t kNewline = '\n';

std::vector<uint32_t> decodeUtf8(const std::string& text)
{
    std::string valid;
    // Invalid sequences are replaced first because utf8to32 throws on malformed input.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::vector<uint32_t> codePoints;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(codePoints));
    return codePoints;
}

float alignmentFactor(TextHAlignment alignment)
{
    switch (alignment) {
    case TextHAlignment::CENTER: return 0.5f;
    case TextHAlignment::RIGHT: return 1.0f;
    case TextHAlignment::LEFT: break;
    }
    return 0.0f;
}

} // namespace

BitmapLabel::BitmapLabel()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
    // The letters are child sprites, so opacity and colour set on the label must cascade to reach
    // them.
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

BitmapLabel::~BitmapLabel() = default;

BitmapLabel* BitmapLabel::createWithBMFont(const std::string& fontPath, const std::string& text,
                                           TextHAlignment alignment, int maxLineWidth, const Vec2& imageOffset)
{
    return createWith<BitmapLabel>([&](BitmapLabel* label) {
        return label->initWithBMFont(fontPath, text, alignment, maxLineWidth, imageOffset);
    });
}

bool BitmapLabel::initWithBMFont(const std::string& fontPath, const std::string& text, TextHAlignment alignment,
                                 int maxLineWidth, const Vec2& imageOffset)
{
    font_ = BitmapFont::getOrLoad(fontPath);
    alignment_ = alignment;
    // Zero means no wrapping, and negative widths are treated the same way.
    maxLineWidth_ = float(std::max(maxLineWidth, 0));
    imageOffset_ = imageOffset;
    text_ = text;
    rebuildLetters();
    // Succeeds even when the font could not be loaded, so the caller still gets a label.
    return true;
}

void BitmapLabel::setString(const std::string& text)
{
    // Setting the same text keeps the existing sprites and any changes made to them.
    if (text == text_) return;
    text_ = text;
    rebuildLetters();
}

void BitmapLabel::setMaxLineWidth(float width)
{
    maxLineWidth_ = std::max(width, 0.0f);
    // The sprites are kept, but layout moves them back to their rest positions.
    layout();
}

void BitmapLabel::setAlignment(TextHAlignment alignment)
{
    alignment_ = alignment;
    layout();
}

Sprite* BitmapLabel::getLetter(int index) const
{
    // Indices count code points, not bytes. Blanks and characters without a drawable glyph have a
    // null entry, so a null result does not mean the end of the text.
    if (index < 0 || size_t(index) >= letters_.size()) return nullptr;
    return letters_[size_t(index)].get();
}

Vec2 BitmapLabel::getLetterRestPosition(int index) const
{
    if (!getLetter(index)) return Vec2();
    return restPositions_[size_t(index)];
}

void BitmapLabel::rebuildLetters()
{
    // A letter may have been moved to another parent or removed from outside, so only those still
    // attached here are removed.
    for (const RefPtr<Sprite>& letter : letters_)
        if (letter && letter->getParent() == this) removeChild(letter.get(), true);
    letters_.clear();
    codePoints_ = decodeUtf8(text_);
    for (uint32_t codePoint : codePoints_) {
        Sprite* letter = makeLetter(codePoint);
        // Null letters are stored too; leaving them out would shift every later index.
        letters_.emplace_back(letter);
        if (letter) addChild(letter);
    }
    layout();
}

Sprite* BitmapLabel::makeLetter(uint32_t codePoint) const
{
    if (!font_ || codePoint == kSpace || codePoint == kNewline) return nullptr;
    const BitmapFont::Glyph* glyph = font_->getGlyph(codePoint);
    if (!glyph || glyph->rect.size.width <= 0 || glyph->rect.size.height <= 0) return nullptr;
    // The offset moves only the area cut from the page picture; layout works from the unshifted
    // glyph.
    Rect rect(glyph->rect.origin + imageOffset_, glyph->rect.size);
    Texture2D* page = font_->getPageTexture(glyph->page);
    if (page) return Sprite::createWithTexture(page, rect);
    // No page picture: the letter keeps its place and size but draws nothing.
    Sprite* letter = Sprite::create();
    if (letter) letter->setContentSize(rect.size);
    return letter;
}

void BitmapLabel::layout()
{
    std::vector<Line> lines = breakLines();
    lineCount_ = int(lines.size());
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    float lineHeight = font_ ? font_->getLineHeight() : 0.0f;
    float height = lineHeight * float(lines.size());
    setContentSize(Size(width, height));

    // Characters outside every line, such as newlines and the spaces at a break, keep this zero
    // position.
    restPositions_.assign(codePoints_.size(), Vec2());
    float factor = alignmentFactor(alignment_);
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        // Y grows upwards, so the first line starts at the full height: with two lines of height
        // 20 the tops are 40 and 20.
        float top = height - lineHeight * float(k);
        // Spare width is shared out by the factor: a 60 wide line in a 100 wide label starts at 0,
        // 20 or 40 for left, centre or right.
        float pen = (width - line.width) * factor;
        for (size_t i = line.begin; i < line.end; ++i) {
            // Kerning and advance must be applied exactly as in measure, or the lines would not
            // match their measured widths. No null check is needed, since without a font there are
            // no lines.
            if (i > line.begin) pen += font_->getKerning(codePoints_[i - 1], codePoints_[i]);
            const BitmapFont::Glyph* glyph = font_->getGlyph(codePoints_[i]);
            if (!glyph) continue;
            const Size& size = glyph->rect.size;
            // This is the centre of the glyph box. With pen 20, xOffset 2 and width 10, x is 27;
            // with top 40, yOffset 4 and height 12, y is 30.
            restPositions_[i] = Vec2(pen + glyph->xOffset + size.width / 2, top - glyph->yOffset - size.height / 2);
            pen += glyph->xAdvance;
        }
    }
    for (size_t i = 0; i < letters_.size(); ++i)
        if (letters_[i]) letters_[i]->setPosition(restPositions_[i]);
    // Called last, when the size and all letter positions are final.
    onLayout();
}

std::vector<BitmapLabel::Line> BitmapLabel::breakLines() const
{
    std::vector<Line> lines;
    if (!font_ || codePoints_.empty()) return lines;
    size_t begin = 0;
    // Runs one step past the end to close the last paragraph. "a\n" therefore gives two lines, the
    // second empty but still adding to the height.
    for (size_t i = 0; i <= codePoints_.size(); ++i) {
        if (i < codePoints_.size() && codePoints_[i] != kNewline) continue;
        wrapParagraph(begin, i, lines);
        begin = i + 1;
    }
    return lines;
}

void BitmapLabel::wrapParagraph(size_t begin, size_t end, std::vector<Line>& out) const
{
    size_t lineBegin = begin;
    if (maxLineWidth_ > 0) {
        // Greedy: each word joins the line unless that takes the line past the width; the
        // spaces at a break belong to no line.
        size_t lineEnd = begin;
        bool hasWord = false;
        size_t i = begin;
        while (true) {
            size_t wordBegin = i;
            while (wordBegin < end && codePoints_[wordBegin] == kSpace) ++wordBegin;
            if (wordBegin == end) break;
            size_t wordEnd = wordBegin;
            while (wordEnd < end && codePoints_[wordEnd] != kSpace) ++wordEnd;
            // The first word is accepted whatever its width, so a word wider than the limit gets a
            // line of its own and sticks out. With 10 wide characters and a limit of 40, "aa bb"
            // measures 50 and breaks into "aa" and "bb".
            if (hasWord && measure(lineBegin, wordEnd) > maxLineWidth_) {
                out.push_back(Line{lineBegin, lineEnd, measure(lineBegin, lineEnd)});
                lineBegin = wordBegin;
            }
            hasWord = true;
            lineEnd = wordEnd;
            i = wordEnd;
        }
    }
    // Closes the last line, or the whole paragraph when wrapping is off. It runs to the end of the
    // paragraph, so trailing spaces count towards its width.
    out.push_back(Line{lineBegin, end, measure(lineBegin, end)});
}

float BitmapLabel::measure(size_t begin, size_t end) const
{
    if (!font_) return 0;
    float pen = 0;
    float right = 0;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin) pen += font_->getKerning(codePoints_[i - 1], codePoints_[i]);
        const BitmapFont::Glyph* glyph = font_->getGlyph(codePoints_[i]);
        if (!glyph) continue;
        // A glyph can reach past its advance: with xOffset 1, width 10 and advance 8, a single
        // letter measures 11, not 8.
        if (glyph->rect.size.width > 0) right = std::max(right, pen + glyph->xOffset + glyph->rect.size.width);
        pen += glyph->xAdvance;
    }
    return std::max(pen, right);
}

} // namespace engine
