#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class BitmapFont;
class Sprite;

// Horizontal alignment of a label's lines within its width.
enum class TextHAlignment { LEFT, CENTER, RIGHT };

// A text drawn with a bitmap font, one child sprite per visible character ("letter"), so that
// letters can be coloured and animated one by one. Lines break at "\n" and before a word that
// would pass the maximum line width (a longer word stays whole on its own line); the content
// size is (widest line, lines x line height) and each line is aligned within that width.
// Invariants: letters_ has one entry per code point of the text (null for spaces, newlines and
// characters without a drawable glyph); each non-null letter is a child of this label and rests
// at restPositions_ at the same index. A label without a font is empty: zero size, no letters.
// Anchor (0.5, 0.5); opacity and colour cascade to the letters and other children.
class BitmapLabel : public Node {
public:
    // The label of `text` in the font file `fontPath`. A missing font logs
    // `missing asset: <path>`, a malformed one `bad asset: <path>`; both give an empty label.
    // `maxLineWidth` is in points (0 = no wrapping); `imageOffset` (texels) shifts every glyph's
    // picture on its page.
    static BitmapLabel* createWithBMFont(const std::string& fontPath, const std::string& text,
                                         TextHAlignment alignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                         const Vec2& imageOffset = Vec2::ZERO);

    bool initWithBMFont(const std::string& fontPath, const std::string& text, TextHAlignment alignment,
                        int maxLineWidth, const Vec2& imageOffset);

    // New text (UTF-8; invalid bytes read as U+FFFD) rebuilds the letters in the default colour;
    // the same text again keeps them.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Points; 0 = no wrapping. Lays the letters out again, keeping them and their colours.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // Lays the letters out again, keeping them and their colours.
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }

    // The sprite of the index-th character (code point; spaces and newlines count); nullptr for
    // spaces, newlines, characters the font has no glyph for and indexes outside the text.
    Sprite* getLetter(int index) const;
    // Number of characters (code points) of the text.
    int getStringLength() const { return int(codePoints_.size()); }
    // Where the letter of `index` rests (its centre in label space); zero for no letter.
    Vec2 getLetterRestPosition(int index) const;
    // Number of lines of the current layout (0 for an empty text).
    int getLineCount() const { return lineCount_; }
    // The font in use; nullptr for an empty label.
    BitmapFont* getFont() const { return font_.get(); }

    std::string getDescription() const override { return "BitmapLabel"; }

    BitmapLabel();
    ~BitmapLabel() override;

protected:
    // Called after the letters were laid out again (they stand at rest).
    virtual void onLayout() {}

private:
    // One laid-out line: a range of code point indexes and its width in points.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0;
    };

    void rebuildLetters();
    // Computes lines, content size and rest positions, and moves every letter to rest.
    void layout();
    std::vector<Line> breakLines() const;
    void wrapParagraph(size_t begin, size_t end, std::vector<Line>& out) const;
    // Points from the line's start to the end of [begin, end): the pen advance, or the right
    // edge of the last glyph when that lies further.
    float measure(size_t begin, size_t end) const;
    Sprite* makeLetter(uint32_t codePoint) const;

    RefPtr<BitmapFont> font_;
    std::string text_;
    std::vector<uint32_t> codePoints_;
    // Same length as codePoints_; null where no letter is drawn. Letters are also children.
    std::vector<RefPtr<Sprite>> letters_;
    // Same length as codePoints_: each letter's centre at rest, label space.
    std::vector<Vec2> restPositions_;
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    // Points; 0 = no wrapping.
    float maxLineWidth_ = 0;
    // Texels added to each glyph's page position.
    Vec2 imageOffset_;
    int lineCount_ = 0;
};

} // namespace engine
