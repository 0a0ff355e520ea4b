/*
 * Turns a language code into a voice folder, a set of bitmap font names and a table of texts.
 * readFile drives the work: it picks the code, finds its table row, publishes folder and fonts
 * through static members and passes the file path to loadTexts. A new table replaces the old one
 * only after it has parsed and been filtered, so getStringForKey goes on answering from the
 * previous texts when loading fails. Folder and fonts are set before the file is looked for, so
 * they change even if the texts do not.
 */
#include "app/LanguageManager.h"

#include "app/AudioManager.h"
#include "app/Settings.h"

#include "engine/Device.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <rapidjson/document.h>

#include <new>

// These starting names repeat the LATIN entry of kFontSets and must be kept in step with it. They
// stay in effect until a row with a script of its own is chosen.
std::string LanguageManager::font = "font_latin_home";
std::string LanguageManager::fontEasy = "font_latin_easy";
std::string LanguageManager::fontColor = "font_latin_color";
std::string LanguageManager::fontHome1 = "latinHome/latinhlv2";
std::string LanguageManager::fontHome2 = "latinHome/latinhlv1";
std::string LanguageManager::fontHome3 = "latinHome/latinhlv3";
std::string LanguageManager::fontHome4 = "latinHome/latinhlv4";
std::string LanguageManager::fontHome5 = "latinHome/latinhlv5";

LanguageManager* LanguageManager::_instance = nullptr;

// The texts in effect: a parsed language file whose root is an object, or an empty object.
class LanguageManager::Texts {
public:
    // A fresh rapidjson document is null, and member lookup requires an object. The empty object
    // lets getStringForKey run before any file is loaded.
    Texts() { document.SetObject(); }
    rapidjson::Document document;
};

namespace {

// The bitmap fonts of one script, in the order they are written into the statics. The home
// fonts hold the "lv2" font first and the "lv1" font second.
struct FontSet {
    LanguageManager::Script script;
    const char* font;
    const char* easy;
    // Must differ between scripts, because colorFontScript recognises the script by this name. The
    // home font could not serve: LATIN and TURKISH share it.
    const char* color;
    const char* home[5];
};

const FontSet kFontSets[] = {
    {LanguageManager::Script::LATIN,
     "font_latin_home",
     "font_latin_easy",
     "font_latin_color",
     {"latinHome/latinhlv2", "latinHome/latinhlv1", "latinHome/latinhlv3", "latinHome/latinhlv4",
      "latinHome/latinhlv5"}},
    {LanguageManager::Script::TURKISH,
     "font_latin_home",
     "font_tr_easy",
     "font_tr_color",
     {"latinHome/latinhlv2", "latinHome/latinhlv1", "latinHome/latinhlv3", "latinHome/latinhlv4",
      "latinHome/latinhlv5"}},
    {LanguageManager::Script::RUSSIAN,
     "font_ru_home",
     "font_ru_easy",
     "font_ru_color",
     {"ruHome/russianlv2", "ruHome/russianlv1", "ruHome/russianlv3", "ruHome/russianlv4", "ruHome/russianlv5"}},
    {LanguageManager::Script::JAPANESE,
     "font_jp_home",
     "font_jp_easy",
     "font_jp_color",
     {"jpHome/japanlv2", "jpHome/japanlv1", "jpHome/japanlv3", "jpHome/japanlv4", "jpHome/japanlv5"}},
    {LanguageManager::Script::KOREAN,
     "font_kr_home",
     "font_kr_easy",
     "font_kr_color",
     {"krHome/korealv2", "krHome/korealv1", "krHome/korealv3", "krHome/korealv4", "krHome/korealv5"}},
    {LanguageManager::Script::CHINESE,
     "font_cn_home",
     "font_cn_easy",
     "font_cn_color",
     {"cnHome/chinalv2", "cnHome/chinalv1", "cnHome/chinalv3", "cnHome/chinalv4", "cnHome/chinalv5"}},
    {LanguageManager::Script::THAI,
     "font_th_home",
     "font_th_easy",
     "font_th_color",
     {"thHome/thailandlv2", "thHome/thailandlv1", "thHome/thailandlv3", "thHome/thailandlv4", "thHome/thailandlv5"}},
};

// One row of the language table: the codes it answers, its voice folder, its file and the
// script whose fonts it sets (none: the fonts stay as they are).
struct LanguageRow {
    // Unused places are null: {"en"} is stored as "en", null, null. A fourth code for one row
    // needs a larger array.
    const char* codes[3];
    const char* voiceFolder;
    const char* file;
    std::optional<LanguageManager::Script> fonts;
};

// Kept as a separate constant because it is both the first table row and the fallback of rowFor.
const LanguageRow kEnglish = {{"en"}, "Music/Speaker/english", "Language/en.json", std::nullopt};

// Compared in order; the first row holding the code wins.
const LanguageRow kLanguages[] = {
    kEnglish,
    {{"nl"}, "Music/Speaker/netherland", "Language/nl.json", std::nullopt},
    {{"ko"}, "Music/Speaker/korea", "Language/kr.json", LanguageManager::Script::KOREAN},
    {{"pt"}, "Music/Speaker/potu", "Language/pt.json", std::nullopt},
    {{"ru"}, "Music/Speaker/russian", "Language/ru.json", LanguageManager::Script::RUSSIAN},
    {{"es"}, "Music/Speaker/spanish", "Language/sp.json", std::nullopt},
    {{"tr"}, "Music/Speaker/turkey", "Language/tk.json", std::nullopt},
    {{"cn", "zh", "tw"}, "Music/Speaker/china", "Language/cn.json", LanguageManager::Script::CHINESE},
    {{"jp", "ja"}, "Music/Speaker/japan", "Language/jp.json", LanguageManager::Script::JAPANESE},
    {{"fr"}, "Music/Speaker/french", "Language/fr.json", std::nullopt},
    {{"de"}, "Music/Speaker/german", "Language/ge.json", std::nullopt},
    {{"id", "in"}, "Music/Speaker/indo", "Language/id.json", std::nullopt},
    {{"th"}, "Music/Speaker/thai", "Language/th.json", LanguageManager::Script::THAI},
    {{"it"}, "Music/Speaker/italy", "Language/it.json", std::nullopt},
    {{"vi"}, "Music/Speaker/vietnam", "Language/vi.json", std::nullopt},
};

bool rowHolds(const LanguageRow& row, const std::string& code)
{
    // The null test has to come first, since comparing a std::string with a null pointer is
    // undefined.
    for (const char* candidate : row.codes)
        if (candidate && code == candidate) return true;
    return false;
}

// The row of `code`: English for a code that is not exactly two characters or not in the table.
const LanguageRow& rowFor(const std::string& code)
{
    // A code with a region, such as "pt-BR", has five characters and gets English. The comparison
    // is also case-sensitive, so "KO" does not find the "ko" row.
    if (code.size() != 2) return kEnglish;
    for (const LanguageRow& row : kLanguages)
        if (rowHolds(row, code)) return row;
    return kEnglish;
}

} // namespace

LanguageManager* LanguageManager::getInstance()
{
    if (!_instance) _instance = new (std::nothrow) LanguageManager();
    return _instance;
}

void LanguageManager::useScriptFonts(Script script)
{
    // A script without an entry leaves all the names as they were.
    for (const FontSet& fonts : kFontSets) {
        if (fonts.script != script) continue;
        font = fonts.font;
        fontEasy = fonts.easy;
        fontColor = fonts.color;
        // The order has to match `home` in FontSet: its first name, the "lv2" font, goes to
        // fontHome1. The count 5 in the loop is tied to both arrays.
        std::string* homes[] = {&fontHome1, &fontHome2, &fontHome3, &fontHome4, &fontHome5};
        for (size_t i = 0; i < 5; ++i) *homes[i] = fonts.home[i];
        return;
    }
}

std::optional<LanguageManager::Script> LanguageManager::colorFontScript()
{
    // Works backwards from the name in effect, so it reflects the fonts actually set and not the
    // language code.
    for (const FontSet& fonts : kFontSets)
        if (fontColor == fonts.color) return fonts.script;
    return std::nullopt;
}

bool LanguageManager::usesCjkColorFont()
{
    const std::optional<Script> script = colorFontScript();
    // An empty optional compares unequal to every script, so an unrecognised font gives false
    // without a test of its own.
    return script == Script::CHINESE || script == Script::JAPANESE || script == Script::KOREAN;
}

LanguageManager::LanguageManager() : texts_(std::make_unique<Texts>()) {}

// Defined here because destroying the unique_ptr needs the full definition of Texts, which only
// this file has.
LanguageManager::~LanguageManager() = default;

void LanguageManager::readFile()
{
    // A stored choice wins; the device's language is only the default for a missing entry.
    std::string code = Settings::store()->getStringForKey(SettingKeys::kLanguage, engine::Device::getLanguageCode());
    // Keeps the code as given, even when the row falls back: "sv" stays "sv" here while folder and
    // file are the English ones.
    AudioManager::languageCurrent = code;
    engine::log("languageCurrent :%s", code.c_str());

    const LanguageRow& row = rowFor(code);
    AudioManager::floderSound = row.voiceFolder;
    if (row.fonts) useScriptFonts(*row.fonts);
    filePath_ = row.file;

    if (!engine::FileUtils::getInstance()->isFileExist(filePath_)) return;
    loadTexts(filePath_);
}

void LanguageManager::loadTexts(const std::string& path)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Checked before reading, so an oversized file is never brought into memory. A file of exactly
    // kMaxFileBytes is accepted.
    if (files->getFileSize(path) > kMaxFileBytes) {
        engine::log("language file too large: %s", path.c_str());
        return;
    }
    std::string text = files->getStringFromFile(path);
    // Parsing fills a separate object, so a failure below leaves texts_ untouched.
    auto parsed = std::make_unique<Texts>();
    // Iterative parsing: a file nested however deep cannot exhaust the stack.
    parsed->document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.c_str(),
                                                                                                   text.size());
    // Invalid UTF-8 also ends up here, because the encoding flag turns it into a parse error.
    if (parsed->document.HasParseError() || !parsed->document.IsObject()) {
        engine::log("Error read file!");
        return;
    }
    // Has to precede the swap, so that lookups never meet a text above the limit.
    dropLongTexts(*parsed);
    texts_ = std::move(parsed);
}

void LanguageManager::dropLongTexts(Texts& texts)
{
    rapidjson::Document& document = texts.document;
    // The loop header does not advance: EraseMember returns the member after the removed one, and
    // a further step would skip it. The end is fetched anew each time because erasing moves it.
    for (auto member = document.MemberBegin(); member != document.MemberEnd();) {
        if (!member->value.IsString() || member->value.GetStringLength() <= kMaxTextBytes) {
            ++member;
            continue;
        }
        // Logged before erasing, while the name still exists; at most 64 bytes of it are printed.
        engine::log("language text too long: %.64s", member->name.GetString());
        member = document.EraseMember(member);
    }
}

std::string LanguageManager::getStringForKey(const std::string& key) const
{
    const rapidjson::Document& document = texts_->document;
    // The name only refers to the key's characters without copying them, which is enough for a
    // lookup within this call.
    rapidjson::Value name(rapidjson::StringRef(key.data(), key.size()));
    auto member = document.FindMember(name);
    if (member == document.MemberEnd() || !member->value.IsString()) return kMissingText;
    // The caller gets its own copy, which stays valid after a later readFile replaces the table.
    // The explicit length keeps any NUL inside the text.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}
