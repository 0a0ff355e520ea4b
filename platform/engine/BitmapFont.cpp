/*
 * Loads bitmap fonts from .fnt text and keeps them in one cache for the whole process, keyed by
 * resolved path. On a cache miss getOrLoad reads the file, has BitmapFontParser fill the font's
 * tables, loads the page textures and only then stores the font. The first parse error ends the
 * load and nothing is cached, so the next call tries again. Fonts made straight from text through
 * createWithText are not cached and get no page textures. The getters are plain lookups in the
 * filled tables.
 */
#include "engine/BitmapFont.h"

#include "engine/Create.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// Highest Unicode code point.
constexpr long kMaxCodePoint = 0x10FFFF;

// The map holds a reference to each cached font. The purge count rises with every purgeCachedData
// call, so comparing two readings shows whether the cache was emptied in between, unless
// resetCache ran.
struct FontCache {
    std::map<std::string, RefPtr<BitmapFont>> fonts;
    unsigned purges = 0;
};

// Built on first use and never destroyed, so fonts held by other statics stay valid at exit.
FontCache& cache()
{
    static FontCache* instance = new FontCache();
    return *instance;
}

// Keeps the trailing slash so a file name can be appended directly: "fonts/a.fnt" gives "fonts/",
// and a bare name gives an empty string.
std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// '\r' counts as blank because lines are split at '\n' alone; files with Windows line ends would
// otherwise carry it into the last value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One line of a .fnt file: its tag and its key=value pairs, quotes removed.
struct FontLine {
    std::string tag;
    std::map<std::string, std::string> values;
};

// Turns `page id=0 file="a b.png"` into tag "page" with id "0" and file "a b.png". A key without
// '=' gets an empty value, and a quote that is never closed runs to the end of the line.
FontLine splitLine(const std::string& line)
{
    FontLine out;
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    out.tag = line.substr(start, i - start);
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        size_t keyStart = i;
        while (i < line.size() && !isBlank(line[i]) && line[i] != '=') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            bool quoted = i < line.size() && line[i] == '"';
            if (quoted) ++i;
            size_t valueStart = i;
            while (i < line.size() && (quoted ? line[i] != '"' : !isBlank(line[i]))) ++i;
            value = line.substr(valueStart, i - valueStart);
            if (quoted && i < line.size()) ++i;
        }
        // The key is empty after trailing blanks or at a stray '='. A repeated key keeps its last
        // value.
        if (!key.empty()) out.values[key] = value;
    }
    return out;
}

} // namespace

// Reads the lines of a .fnt text into a font; stops at the first malformed value.
class BitmapFontParser {
public:
    explicit BitmapFontParser(BitmapFont& font) : font_(font) {}

    bool parse(const std::string& text, std::string& error)
    {
        size_t lineNumber = 0;
        size_t start = 0;
        // The `<=` lets empty text through as one empty line; after the last line, start is size +
        // 1 and the loop ends.
        while (start <= text.size() && error_.empty()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            ++lineNumber;
            parseLine(splitLine(text.substr(start, end - start)));
            if (!error_.empty()) error_ = "line " + std::to_string(lineNumber) + ": " + error_;
            start = end + 1;
        }
        // Checked after the loop because the common line may stand anywhere.
        if (error_.empty() && !sawCommon_) error_ = "no common line";
        error = error_;
        return error_.empty();
    }

private:
    void parseLine(const FontLine& line)
    {
        // Tags are compared whole, so "chars" is not taken for "char"; lines with other tags, such
        // as "info", are skipped.
        if (line.tag == "common")
            parseCommon(line);
        else if (line.tag == "page")
            parsePage(line);
        else if (line.tag == "char")
            parseChar(line);
        else if (line.tag == "kerning")
            parseKerning(line);
    }

    void parseCommon(const FontLine& line)
    {
        sawCommon_ = true;
        font_.lineHeight_ = float(number(line, "lineHeight", 0));
        font_.base_ = float(number(line, "base", 0));
        // An absent lineHeight reads as 0 and is refused here too.
        if (error_.empty() && font_.lineHeight_ <= 0) error_ = "lineHeight must be positive";
    }

    void parsePage(const FontLine& line)
    {
        long id = number(line, "id", 0);
        if (!error_.empty()) return;
        if (id < 0 || id > BitmapFont::kMaxPageId) {
            error_ = "page id out of range";
            return;
        }
        auto file = line.values.find("file");
        // A page without a file name is still recorded; loadPages passes over it.
        font_.pageFiles_[int(id)] = file == line.values.end() ? std::string() : file->second;
    }

    void parseChar(const FontLine& line)
    {
        // The id is required here, since the fallback of 0 would file the glyph under code point
        // 0.
        if (!line.values.count("id")) {
            error_ = "char without id";
            return;
        }
        long id = number(line, "id", 0);
        BitmapFont::Glyph glyph;
        glyph.rect = Rect(float(number(line, "x", 0)), float(number(line, "y", 0)), float(number(line, "width", 0)),
                          float(number(line, "height", 0)));
        glyph.xOffset = float(number(line, "xoffset", 0));
        glyph.yOffset = float(number(line, "yoffset", 0));
        glyph.xAdvance = float(number(line, "xadvance", 0));
        glyph.page = int(number(line, "page", 0));
        // One check covers all the reads above, because number() keeps the first error and returns
        // fallbacks from then on.
        if (!error_.empty()) return;
        // The range is tested while id is still a signed long; the cast to uint32_t would hide a
        // negative value. The page number is only checked for range, not for a matching page line.
        if (id < 0 || id > kMaxCodePoint)
            error_ = "char id out of range";
        else if (glyph.rect.size.width < 0 || glyph.rect.size.height < 0)
            error_ = "negative glyph size";
        else if (glyph.page < 0 || glyph.page > BitmapFont::kMaxPageId)
            error_ = "glyph page out of range";
        else
            font_.glyphs_[uint32_t(id)] = glyph;
    }

    void parseKerning(const FontLine& line)
    {
        long first = number(line, "first", 0);
        long second = number(line, "second", 0);
        long amount = number(line, "amount", 0);
        if (!error_.empty()) return;
        if (first < 0 || first > kMaxCodePoint || second < 0 || second > kMaxCodePoint) {
            error_ = "kerning code point out of range";
            return;
        }
        // getKerning builds its key with the same function and argument order, so the two must
        // change together.
        font_.kernings_[BitmapFont::kerningKey(uint32_t(first), uint32_t(second))] = float(amount);
    }

    // The whole-number value of `key`, or `fallback` when the key is absent. Text that is not
    // a number, or a number beyond the font limits, sets the error.
    long number(const FontLine& line, const char* key, long fallback)
    {
        auto found = line.values.find(key);
        if (found == line.values.end() || !error_.empty()) return fallback;
        const std::string& text = found->second;
        // strtol reports overflow through errno but does not clear it on success, so an old ERANGE
        // would reject a good number.
        errno = 0;
        char* end = nullptr;
        long value = std::strtol(text.c_str(), &end, 10);
        // Empty text needs its own test because strtol stops at its terminator, as it does after a
        // full number. "12px" fails because the end pointer stops at 'p'.
        if (text.empty() || *end != '\0' || errno == ERANGE || value > BitmapFont::kMaxMagnitude ||
            value < -BitmapFont::kMaxMagnitude) {
            error_ = std::string("bad number for ") + key + ": '" + text + "'";
            return fallback;
        }
        return value;
    }

    BitmapFont& font_;
    std::string error_;
    bool sawCommon_ = false;
};

BitmapFont::BitmapFont() = default;

BitmapFont::~BitmapFont() = default;

BitmapFont* BitmapFont::createWithText(const std::string& text, std::string& error)
{
    return createWith<BitmapFont>([&](BitmapFont* font) { return BitmapFontParser(*font).parse(text, error); });
}

BitmapFont* BitmapFont::getOrLoad(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    // Keyed by the resolved path, so different names for one file share one font. A cached font is
    // returned without checking that the file still exists.
    std::string fullPath = files->fullPathForFilename(path);
    auto cached = cache().fonts.find(fullPath);
    if (cached != cache().fonts.end()) return cached->second.get();
    if (path.empty() || !files->isFileExist(fullPath)) {
        log("missing asset: %s", path.c_str());
        return nullptr;
    }
    std::string error;
    BitmapFont* font = createWithText(files->getStringFromFile(fullPath), error);
    if (!font) {
        log("bad asset: %s (%s)", path.c_str(), error.c_str());
        return nullptr;
    }
    // Page files are looked up relative to the folder of the .fnt file.
    font->loadPages(folderOf(fullPath));
    cache().fonts[fullPath] = font;
    return font;
}

// Drops the cache's references only. The pointers returned by getOrLoad carry no reference of
// their own, so code that keeps a font across a purge must hold one.
void BitmapFont::purgeCachedData()
{
    cache().fonts.clear();
    ++cache().purges;
}

unsigned BitmapFont::getPurgeCount() { return cache().purges; }

void BitmapFont::resetCache()
{
    cache().fonts.clear();
    cache().purges = 0;
}

size_t BitmapFont::getCachedFontCount() { return cache().fonts.size(); }

void BitmapFont::loadPages(const std::string& folder)
{
    for (const auto& [id, file] : pageFiles_) {
        if (file.empty()) continue;
        Texture2D* texture = TextureCache::getInstance()->addImage(folder + file);
        // A texture that fails to load does not fail the font; getPageTexture then returns nullptr
        // for that page.
        if (texture) pages_[id] = texture;
    }
}

const BitmapFont::Glyph* BitmapFont::getGlyph(uint32_t codePoint) const
{
    auto found = glyphs_.find(codePoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

float BitmapFont::getKerning(uint32_t first, uint32_t second) const
{
    auto found = kernings_.find(kerningKey(first, second));
    // An unlisted pair gives 0, so callers can add the result without a test.
    return found == kernings_.end() ? 0.0f : found->second;
}

Texture2D* BitmapFont::getPageTexture(int page) const
{
    auto found = pages_.find(page);
    return found == pages_.end() ? nullptr : found->second.get();
}

std::string BitmapFont::getPageFile(int page) const
{
    auto found = pageFiles_.find(page);
    return found == pageFiles_.end() ? std::string() : found->second;
}

} // namespace engine
