#pragma once

namespace assetgen {

class Diagnostics;
class LanguageTable;
class PackOutput;
struct FontSpec;

// Writes a text-format bitmap font (info, common, page, chars, kernings) and its single page
// picture beside it ("NAME.fnt" -> "NAME.png"), with glyphs for printable ASCII and every
// character of the font's language files.
class FontWriter {
public:
    static void write(const FontSpec& item, const LanguageTable& languages, PackOutput& out, Diagnostics& diagnostics);
};

} // namespace assetgen
