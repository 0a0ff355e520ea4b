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



std::set<uint32_t> glyphSet(const FontSpec& spec, const LanguageTable& languages)
{
    std::set<uint32_t> points = languages.codePoints(spec.languages);
    for (uint32_t c = 32; c <= 126; ++c) {
        points.insert(c);
    }
    points.erase('\n');
    points.erase('\r');
    return points;
}

std::string charLine(uint32_t id, const ShelfPacker::Place& place, const GlyphPainter& painter,
                     int yOffset)
{
    const int width = painter.width(id);
    return "char id=" + std::to_string(id) + " x=" + std::to_string(width ? place.x : 0)
           + " y=" + std::to_string(width ? place.y : 0) + " width=" + std::to_string(width)
           + " height=" + std::to_string(width ? painter.height() : 0) + " xoffset=0 yoffset="
           + std::to_string(yOffset) + " xadvance=" + std::to_string(painter.advance(id))
           + " page=0 chnl=15\n";
}

} // namespace

void FontWriter::write(const FontSpec& spec, const LanguageTable& languages, PackOutput& out,
                       Diagnostics& diagnostics)
{
    for (const std::string& id : spec.languages) {
        if (!languages.hasLanguage(id)) {
            diagnostics.error(spec.where, "unknown language file id '" + id + "'");
            return;
        }
    }
    const GlyphPainter painter(spec.unit, spec.fill, kOutline);
    const std::vector<uint32_t> glyphs = [&] {
        const std::set<uint32_t> set = glyphSet(spec, languages);
        return std::vector<uint32_t>(set.begin(), set.end());
    }();

    std::vector<ShelfPacker::Item> items;
    for (uint32_t id : glyphs) {
        items.push_back(ShelfPacker::Item{painter.width(id), painter.width(id) ? painter.height() : 0});
    }
    const ShelfPacker::Result packed = ShelfPacker::pack(items, kPadding);

    Canvas page(packed.width, packed.height);
    const int yOffset = painter.unit() / 2;
    const int lineHeight = painter.height() + painter.unit();
    const int base = yOffset + painter.outline() + 9 * painter.unit();
    const std::string pageName = PathText::stem(spec.path) + ".png";

    std::string fnt = "info face=\"" + PathText::stem(spec.path) + "\" size=" + std::to_string(lineHeight)
                      + " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1"
                        " padding=0,0,0,0 spacing=" + std::to_string(kPadding) + ","
                      + std::to_string(kPadding) + "\n";
    fnt += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base)
           + " scaleW=" + std::to_string(packed.width) + " scaleH=" + std::to_string(packed.height)
           + " pages=1 packed=0\n";
    fnt += "page id=0 file=\"" + pageName + "\"\n";
    fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (painter.width(glyphs[i])) {
            page.blit(painter.paint(glyphs[i]), packed.places[i].x, packed.places[i].y);
        }
        fnt += charLine(glyphs[i], packed.places[i], painter, yOffset);
    }
    fnt += "kernings count=0\n";

    out.add(spec.path, fnt, spec.where, diagnostics);
    out.add(PathText::folder(spec.path) + pageName, ImageEncoder::png(page), spec.where, diagnostics);
}

} // namespace assetgen
