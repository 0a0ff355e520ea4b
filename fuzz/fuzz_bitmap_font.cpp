// Text-format bitmap fonts (.fnt): parsed without pages; a font that parses must keep its
// invariants (a positive line height, glyphs of non-negative size on a valid page).
#include "engine/AutoreleasePool.h"
#include "engine/BitmapFont.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool glyphIsSound(const engine::BitmapFont::Glyph& glyph)
{
    return glyph.rect.size.width >= 0 && glyph.rect.size.height >= 0 && glyph.page >= 0 &&
           glyph.page <= engine::BitmapFont::kMaxPageId;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    engine::BitmapFont* font =
        engine::BitmapFont::createWithText(std::string(reinterpret_cast<const char*>(data), size), error);
    if (font) {
        // Printable ASCII covers the glyphs seeds and mutations mostly define.
        for (uint32_t code = 0; code < 128; ++code) {
            const engine::BitmapFont::Glyph* glyph = font->getGlyph(code);
            if (glyph && !glyphIsSound(*glyph)) {
                std::fprintf(stderr, "glyph %u breaks the font's invariants\n", code);
                std::abort();
            }
            font->getKerning(code, 'A');
        }
        if (!(font->getLineHeight() > 0)) {
            std::fprintf(stderr, "font parsed with line height %f\n", font->getLineHeight());
            std::abort();
        }
    } else if (error.empty()) {
        std::fprintf(stderr, "font rejected without a reason\n");
        std::abort();
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
