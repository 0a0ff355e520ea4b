/*
 * Turns a font item into two pack entries, a text description and the page picture it refers to.
 * The wanted code points are collected in a sorted set, measured by the painter and placed by the
 * packer; the resulting PageLayout then feeds both the text and the picture. Both outputs walk the
 * same glyph list by index, so coordinates in the text match the pixels on the page. Language rows
 * and aliases must be complete before write is called, as the glyph set is read from them.
 */
#include "FontWriter.h"

#include "Canvas.h"
#include "Diagnostics.h"
#include "GlyphPainter.h"
#include "ImageEncoder.h"
#include "LanguageTable.h"
#include "PackOutput.h"
#include "PackPlan.h"
#include "PathText.h"
#include "ShelfPacker.h"

#include <set>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr int kPadding = 2;
constexpr Rgba kOutline{40, 40, 48, 255};

std::set<uint32_t> glyphSet(const FontSpec& item, const LanguageTable& languages)
{
    std::set<uint32_t> points = languages.codePoints(item.languages);
    // Printable ASCII goes in whatever the texts use; the set absorbs characters that they already
    // supplied.
    for (uint32_t c = 32; c <= 126; ++c) {
        points.insert(c);
    }
    // Texts may contain line breaks, which would otherwise be given glyph entries of their own.
    points.erase('\n');
    points.erase('\r');
    return points;
}

// Where the glyphs of a font sit on its page.
struct PageLayout {
    // Ascending code points. Entry i belongs to packed.places[i], so neither list may be reordered
    // or filtered alone.
    std::vector<uint32_t> glyphs;
    ShelfPacker::Result packed;
};

PageLayout layOut(const std::set<uint32_t>& glyphSet, const GlyphPainter& painter)
{
    PageLayout layout;
    layout.glyphs.assign(glyphSet.begin(), glyphSet.end());
    std::vector<ShelfPacker::Item> items;
    for (uint32_t id : layout.glyphs) {
        const int width = painter.width(id);
        // A space is packed as 0 x 0 rather than left out, which keeps item i standing for glyph
        // i.
        items.push_back(ShelfPacker::Item{width, width ? painter.height() : 0});
    }
    layout.packed = ShelfPacker::pack(items, kPadding);
    return layout;
}

std::string charLine(uint32_t id, const ShelfPacker::Place& place, const GlyphPainter& painter, int yOffset)
{
    // A glyph without a picture gets zeros for its position and size, but its xadvance still moves
    // the pen.
    const int width = painter.width(id);
    return "char id=" + std::to_string(id) + " x=" + std::to_string(width ? place.x : 0) +
           " y=" + std::to_string(width ? place.y : 0) + " width=" + std::to_string(width) +
           " height=" + std::to_string(width ? painter.height() : 0) + " xoffset=0 yoffset=" + std::to_string(yOffset) +
           " xadvance=" + std::to_string(painter.advance(id)) + " page=0 chnl=15\n";
}

// The .fnt text: one line per glyph below the info, common, page and chars lines.
std::string fntText(const std::string& face, const std::string& pageName, const PageLayout& layout,
                    const GlyphPainter& painter)
{
    // With unit 4 the outline is 1 and the glyph height 9 * 4 + 2 = 38. That gives yOffset 2,
    // lineHeight 42 and base 2 + 1 + 36 = 39, the bottom of the letter's lowest font row, just
    // above the outline. The extra unit in the line height is split above and below the glyph, the
    // larger part below when unit is odd.
    const int yOffset = painter.unit() / 2;
    const int lineHeight = painter.height() + painter.unit();
    const int base = yOffset + painter.outline() + 9 * painter.unit();
    std::string fnt = "info face=\"" + face + "\" size=" + std::to_string(lineHeight) +
                      " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1"
                      " padding=0,0,0,0 spacing=" +
                      std::to_string(kPadding) + "," + std::to_string(kPadding) + "\n";
    fnt += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
           " scaleW=" + std::to_string(layout.packed.width) + " scaleH=" + std::to_string(layout.packed.height) +
           " pages=1 packed=0\n";
    fnt += "page id=0 file=\"" + pageName + "\"\n";
    fnt += "chars count=" + std::to_string(layout.glyphs.size()) + "\n";
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        fnt += charLine(layout.glyphs[i], layout.packed.places[i], painter, yOffset);
    }
    return fnt + "kernings count=0\n";
}

Canvas pagePicture(const PageLayout& layout, const GlyphPainter& painter)
{
    Canvas page(layout.packed.width, layout.packed.height);
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        if (painter.width(layout.glyphs[i])) {
            page.blit(painter.paint(layout.glyphs[i]), layout.packed.places[i].x, layout.packed.places[i].y);
        }
    }
    return page;
}

} // namespace

void FontWriter::write(const FontSpec& item, const LanguageTable& languages, PackOutput& out, Diagnostics& diagnostics)
{
    // All ids are checked before anything is added, so an unknown one yields neither file.
    // LanguageTable::codePoints would skip it silently, and the font would lack those characters.
    for (const std::string& id : item.languages) {
        if (!languages.hasLanguage(id)) {
            diagnostics.error(item.where, "unknown language file id '" + id + "'");
            return;
        }
    }
    const GlyphPainter painter(item.unit, item.fill, kOutline);
    const PageLayout layout = layOut(glyphSet(item, languages), painter);
    const std::string face = PathText::stem(item.path);
    const std::string pageName = face + ".png";
    out.add(item.path, fntText(face, pageName, layout, painter), item.where, diagnostics);
    // The text names the page without a folder, so the picture has to go into the folder of the
    // .fnt itself.
    out.add(PathText::folder(item.path) + pageName, ImageEncoder::png(pagePicture(layout, painter)), item.where,
            diagnostics);
}

} // namespace assetgen
