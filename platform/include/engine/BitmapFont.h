#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Texture2D;
namespace testing {
class BitmapFontReset;
}

// A parsed text-format bitmap font (.fnt): line metrics, glyphs by code point, kerning pairs
// and the page pictures the glyphs are cut from. Fonts loaded from files are cached by full
// path and shared by every label that uses them.
// Invariants: line height > 0; glyph sizes are >= 0; every value read lies within
// +-kMaxMagnitude; glyphs may name a page that has no picture (they then draw nothing).
class BitmapFont : public Ref {
public:
    // One glyph: where its picture lies on its page and how it sits on a line.
    struct Glyph {
        // Texels on the page, origin at the page's top-left corner, size as drawn.
        Rect rect;
        // Points from the pen position to the glyph's left edge.
        float xOffset = 0;
        // Points from the line's top down to the glyph's top.
        float yOffset = 0;
        // Points the pen moves on after the glyph.
        float xAdvance = 0;
        // Index into the pages.
        int page = 0;
    };

    // Largest absolute value a number in a font may have; beyond it the font is malformed.
    static constexpr long kMaxMagnitude = 1L << 20;
    // Largest page id a font may use.
    static constexpr int kMaxPageId = 63;

    // The cached font of `path` (resolved through the search paths), else the font parsed from
    // the file, with its page pictures loaded from the file's folder, and cached. A missing file
    // logs `missing asset: <path>`, one that does not parse `bad asset: <path>`; both give
    // nullptr.
    static BitmapFont* getOrLoad(const std::string& path);
    // Parses .fnt text without loading pages (the fuzzing entry point). nullptr, with the reason
    // in `error`, when the text is not a valid font. The result is autoreleased.
    static BitmapFont* createWithText(const std::string& text, std::string& error);

    // Drops every cached font (labels keep the fonts they hold) and counts the call.
    static void purgeCachedData();
    // Number of purgeCachedData() calls so far.
    static unsigned getPurgeCount();
    // Number of fonts in the cache.
    static size_t getCachedFontCount();

    // Loads the page pictures named by the font from `folder` (empty or ending in "/") through
    // the texture cache; a missing picture is logged by the cache and leaves its page empty.
    void loadPages(const std::string& folder);

    // Points from one line's top to the next.
    float getLineHeight() const { return lineHeight_; }
    // Points from a line's top to its baseline.
    float getBase() const { return base_; }
    // nullptr when the font has no glyph for the code point.
    const Glyph* getGlyph(uint32_t codePoint) const;
    // Points added to the pen between `first` and `second`; 0 for pairs without kerning.
    float getKerning(uint32_t first, uint32_t second) const;
    // The picture of page `page`; nullptr when it is missing or not loaded.
    Texture2D* getPageTexture(int page) const;
    // The picture file a page names ("" when the font names none).
    std::string getPageFile(int page) const;
    size_t getGlyphCount() const { return glyphs_.size(); }

    BitmapFont();
    ~BitmapFont() override;

private:
    friend class BitmapFontParser;
    friend class testing::BitmapFontReset;

    // Forgets every cached font and the purge count.
    static void resetCache();

    static uint64_t kerningKey(uint32_t first, uint32_t second) { return (uint64_t(first) << 32) | second; }

    // Points, > 0 once parsed.
    float lineHeight_ = 0;
    float base_ = 0;
    std::map<uint32_t, Glyph> glyphs_;
    std::map<uint64_t, float> kernings_;
    // Page id -> picture file name as written in the font.
    std::map<int, std::string> pageFiles_;
    // Page id -> loaded picture; absent until loadPages() finds it.
    std::map<int, RefPtr<Texture2D>> pages_;
};

} // namespace engine
