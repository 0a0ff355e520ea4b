/*
 * Checks how LanguageManager::readFile turns the language setting into a voice folder, a text file
 * and a set of fonts, and how getStringForKey answers from the loaded texts. Tests boot with one
 * small file per language, may then overwrite a file or the stored setting, and call readFile to
 * pick up both. The chosen folder, language code and fonts land in static members of AudioManager
 * and LanguageManager, so a second read within a test starts from what the first one left.
 */
#include "GameFixture.h"

#include "app/AudioManager.h"
#include "app/LanguageManager.h"

#include "engine/UserDefault.h"

#include <cstdio>

namespace {

// These are file names, not language codes, and the two can differ: "ko" reads kr, "es" reads sp,
// "tr" reads tk and "de" reads ge.
const char* const kLanguageFiles[] = {"en", "nl", "kr", "pt", "ru", "sp", "tk", "cn",
                                      "jp", "fr", "ge", "id", "th", "it", "vi"};

// Boots with every language file present; each file names itself under the key "file".
class LanguageManagerTest : public GameFixture {
protected:
    // Prepares files and settings but does not call readFile, so a test can still change either
    // before the first read. An empty storedLanguage leaves "LANGUAGE" unset, which is not the
    // same as storing an empty text; for that, call storeLanguage("") after booting.
    void boot(const std::string& storedLanguage, const std::string& deviceLanguage = "en")
    {
        for (const char* name : kLanguageFiles) {
            std::string path = std::string("Language/") + name + ".json";
            // For "fr" this gives "file" the text "Language/fr.json" and "Ambulance_c_C1" the text
            // "Ambulance fr", so a lookup reveals which file was really loaded.
            writeAsset(path, "{\"file\": \"" + path + "\", \"Ambulance_c_C1\": \"Ambulance " + name + "\"}");
        }
        harness::BootOptions options;
        options.language = deviceLanguage;
        if (!storedLanguage.empty()) options.settings["LANGUAGE"] = engine::Value(storedLanguage);
        bootServices(options, true);
    }

    // Changes the setting after boot, as when a player switches language; the tests call readFile
    // again afterwards to apply it.
    static void storeLanguage(const std::string& code)
    {
        engine::UserDefault::getInstance()->setStringForKey("LANGUAGE", code);
    }

    static LanguageManager* languages() { return LanguageManager::getInstance(); }
};

struct LanguageRowCase {
    // The stored "LANGUAGE".
    std::string code;
    // Expected AudioManager::floderSound and, below it, the expected path of the text file.
    std::string voiceFolder;
    std::string file;
    // fontEasy and fontHome1, fontHome2 after the read.
    std::string fontEasy;
    std::string fontHome1;
    std::string fontHome2;
};

// The table has no name generator, so its tests are only numbered; the printed code tells which
// row failed. The quotes keep odd codes readable.
void PrintTo(const LanguageRowCase& c, std::ostream* out) { *out << "\"" << c.code << "\""; }

// The fixture already brings in the googletest base class, so only the parameter interface is
// added here; TestWithParam would bring in that base a second time.
class LanguageManagerRow : public LanguageManagerTest, public ::testing::WithParamInterface<LanguageRowCase> {};

TEST_P(LanguageManagerRow, ChoosesFolderFileAndFonts)
{
    const LanguageRowCase& c = GetParam();
    boot(c.code);
    languages()->readFile();
    EXPECT_EQ(AudioManager::floderSound, c.voiceFolder);
    EXPECT_EQ(languages()->getFilePath(), c.file);
    // getFilePath gives the path that was chosen, while the "file" text proves that the contents
    // of that path were loaded.
    EXPECT_EQ(languages()->getStringForKey("file"), c.file);
    EXPECT_EQ(LanguageManager::fontEasy, c.fontEasy);
    EXPECT_EQ(LanguageManager::fontHome1, c.fontHome1);
    EXPECT_EQ(LanguageManager::fontHome2, c.fontHome2);
    // The code is kept as stored even when it falls back: "xx" reads the English file, yet
    // languageCurrent stays "xx".
    EXPECT_EQ(AudioManager::languageCurrent, c.code);
}

const std::string kLatinEasy = "font_latin_easy";
const std::string kLatinHome1 = "latinHome/latinhlv2";
const std::string kLatinHome2 = "latinHome/latinhlv1";

// Builds a row for a language shown in the Latin fonts. For example, ("de", "german", "ge")
// expects "Music/Speaker/german" and "Language/ge.json".
LanguageRowCase latinRow(const std::string& code, const std::string& folder, const std::string& file)
{
    return {code, "Music/Speaker/" + folder, "Language/" + file + ".json", kLatinEasy, kLatinHome1, kLatinHome2};
}

// Several codes may share one result: "cn", "zh" and "tw" all give the Chinese row, "id" and "in"
// the Indonesian one. Codes must match whole, so "k" does not count as Korean. The "tr" row
// expects Latin fonts because those are in place before the read; reading Turkish leaves the fonts
// alone.
INSTANTIATE_TEST_SUITE_P(Table, LanguageManagerRow,
                         ::testing::Values(latinRow("en", "english", "en"), latinRow("nl", "netherland", "nl"),
                                           LanguageRowCase{"ko", "Music/Speaker/korea", "Language/kr.json",
                                                           "font_kr_easy", "krHome/korealv2", "krHome/korealv1"},
                                           latinRow("pt", "potu", "pt"),
                                           LanguageRowCase{"ru", "Music/Speaker/russian", "Language/ru.json",
                                                           "font_ru_easy", "ruHome/russianlv2", "ruHome/russianlv1"},
                                           latinRow("es", "spanish", "sp"), latinRow("tr", "turkey", "tk"),
                                           LanguageRowCase{"cn", "Music/Speaker/china", "Language/cn.json",
                                                           "font_cn_easy", "cnHome/chinalv2", "cnHome/chinalv1"},
                                           LanguageRowCase{"zh", "Music/Speaker/china", "Language/cn.json",
                                                           "font_cn_easy", "cnHome/chinalv2", "cnHome/chinalv1"},
                                           LanguageRowCase{"tw", "Music/Speaker/china", "Language/cn.json",
                                                           "font_cn_easy", "cnHome/chinalv2", "cnHome/chinalv1"},
                                           LanguageRowCase{"jp", "Music/Speaker/japan", "Language/jp.json",
                                                           "font_jp_easy", "jpHome/japanlv2", "jpHome/japanlv1"},
                                           LanguageRowCase{"ja", "Music/Speaker/japan", "Language/jp.json",
                                                           "font_jp_easy", "jpHome/japanlv2", "jpHome/japanlv1"},
                                           latinRow("fr", "french", "fr"), latinRow("de", "german", "ge"),
                                           latinRow("id", "indo", "id"), latinRow("in", "indo", "id"),
                                           LanguageRowCase{"th", "Music/Speaker/thai", "Language/th.json",
                                                           "font_th_easy", "thHome/thailandlv2", "thHome/thailandlv1"},
                                           latinRow("it", "italy", "it"), latinRow("vi", "vietnam", "vi"),
                                           // Anything else is English.
                                           latinRow("eng", "english", "en"), latinRow("xx", "english", "en"),
                                           latinRow("k", "english", "en"), latinRow("EN", "english", "en")));

TEST_F(LanguageManagerTest, WithoutAStoredLanguageTheDeviceLanguageCounts)
{
    boot("", "ru");
    languages()->readFile();
    EXPECT_EQ(AudioManager::languageCurrent, "ru");
    EXPECT_TRUE(h.logged("languageCurrent :ru"));
    EXPECT_EQ(languages()->getFilePath(), "Language/ru.json");
}

TEST_F(LanguageManagerTest, AnEmptyDeviceLanguageIsEnglish)
{
    // Neither source names a language here: the setting is unset and the device reports an empty
    // text.
    boot("", "");
    languages()->readFile();
    EXPECT_EQ(AudioManager::floderSound, "Music/Speaker/english");
    EXPECT_EQ(languages()->getStringForKey("file"), "Language/en.json");
}

TEST_F(LanguageManagerTest, AStoredEmptyLanguageIsEnglishWhateverTheDevice)
{
    boot("", "ru");
    // The key now exists with an empty value, and that alone outranks the device's "ru". With the
    // key unset, the same boot would read Russian.
    storeLanguage("");
    languages()->readFile();
    EXPECT_EQ(AudioManager::languageCurrent, "");
    EXPECT_EQ(AudioManager::floderSound, "Music/Speaker/english");
    EXPECT_EQ(languages()->getStringForKey("file"), "Language/en.json");
}

TEST_F(LanguageManagerTest, KoreanSetsEveryFontStatic)
{
    boot("ko");
    languages()->readFile();
    EXPECT_EQ(LanguageManager::fontEasy, "font_kr_easy");
    EXPECT_EQ(LanguageManager::fontColor, "font_kr_color");
    EXPECT_EQ(LanguageManager::fontHome1, "krHome/korealv2");
    EXPECT_EQ(LanguageManager::fontHome2, "krHome/korealv1");
    EXPECT_EQ(LanguageManager::fontHome3, "krHome/korealv3");
    EXPECT_EQ(LanguageManager::fontHome4, "krHome/korealv4");
    EXPECT_EQ(LanguageManager::fontHome5, "krHome/korealv5");
}

// Uses only static members, so it needs no fixture and no boot.
TEST(LanguageManagerFonts, TheColourFontTellsItsScriptAndWhetherItIsChineseJapaneseOrKorean)
{
    using Script = LanguageManager::Script;
    const Script all[] = {Script::LATIN,  Script::TURKISH, Script::RUSSIAN, Script::JAPANESE,
                          Script::KOREAN, Script::CHINESE, Script::THAI};
    // A round trip: useScriptFonts sets the fonts, and colorFontScript must recover the same
    // script from them. LATIN and TURKISH must therefore stay distinguishable by their colour
    // font.
    for (const Script script : all) {
        LanguageManager::useScriptFonts(script);
        EXPECT_EQ(LanguageManager::colorFontScript(), script) << LanguageManager::fontColor;
        const bool cjk = script == Script::CHINESE || script == Script::JAPANESE || script == Script::KOREAN;
        EXPECT_EQ(LanguageManager::usesCjkColorFont(), cjk) << LanguageManager::fontColor;
    }
    // A font name outside the known set yields no script at all, rather than a default one, and
    // does not count as CJK.
    LanguageManager::fontColor = "font_unknown_color";
    EXPECT_EQ(LanguageManager::colorFontScript(), std::nullopt);
    EXPECT_FALSE(LanguageManager::usesCjkColorFont());
    // The font members are static and outlive this test, so the Latin set is put back for whatever
    // runs next in the process.
    LanguageManager::useScriptFonts(Script::LATIN);
}

// Two reads in a row show what Turkish leaves untouched: the folder and texts change, while the
// fonts are still those set by the Korean read.
TEST_F(LanguageManagerTest, TurkishAfterKoreanChangesFolderAndFileOnly)
{
    boot("ko");
    languages()->readFile();
    storeLanguage("tr");
    languages()->readFile();
    EXPECT_EQ(AudioManager::floderSound, "Music/Speaker/turkey");
    EXPECT_EQ(languages()->getStringForKey("file"), "Language/tk.json");
    EXPECT_EQ(LanguageManager::fontEasy, "font_kr_easy");
    EXPECT_EQ(LanguageManager::fontColor, "font_kr_color");
    EXPECT_EQ(LanguageManager::fontHome5, "krHome/korealv5");
}

TEST_F(LanguageManagerTest, EveryKeyIsMissingBeforeAnyRead)
{
    boot("en");
    // "KO CO" is the text returned for a key that is not found, the empty key included.
    EXPECT_EQ(languages()->getStringForKey("file"), "KO CO");
    EXPECT_EQ(languages()->getStringForKey(""), "KO CO");
}

TEST_F(LanguageManagerTest, LooksUpKeysByTheirWholeText)
{
    boot("fr");
    languages()->readFile();
    EXPECT_EQ(languages()->getStringForKey("Ambulance_c_C1"), "Ambulance fr");
    // One character fewer or one more than a real key finds nothing, so neither a prefix nor an
    // extension of a key matches.
    EXPECT_EQ(languages()->getStringForKey("Ambulance_c_C"), "KO CO");
    EXPECT_EQ(languages()->getStringForKey("Ambulance_c_C10"), "KO CO");
}

// One way in which the Dutch file can fail to load, with the log line expected from the attempt.
struct BadFileCase {
    const char* name;
    // Contents of "Language/nl.json"; null: no such file.
    std::string text;
    // When false, the file written by boot is removed and text plays no part.
    bool exists;
    // The line logged about it; empty: none.
    const char* logLine;
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class LanguageManagerBadFile : public LanguageManagerTest, public ::testing::WithParamInterface<BadFileCase> {};

// The damaged file is in place from the start, but the first read takes English and never needs
// it. The second read, after the switch to "nl", meets it and must leave the English texts in use.
TEST_P(LanguageManagerBadFile, KeepsTheTextsLoadedBefore)
{
    boot("en");
    const BadFileCase& c = GetParam();
    if (c.exists)
        writeAsset("Language/nl.json", c.text);
    else
        std::remove((assets.path() + "Language/nl.json").c_str());
    languages()->readFile();
    // Drops what the English read logged, so the checks below see only lines from the Dutch one.
    h.clearLog();

    storeLanguage("nl");
    languages()->readFile();

    EXPECT_EQ(AudioManager::floderSound, "Music/Speaker/netherland") << "the folder changes anyway";
    EXPECT_EQ(languages()->getStringForKey("file"), "Language/en.json");
    if (*c.logLine) {
        EXPECT_TRUE(h.logged(c.logLine));
    }
    // Checks both directions: the general error must appear where the row names it and must be
    // absent otherwise, so a missing file logs no error and an oversized one logs only its own
    // message.
    EXPECT_EQ(h.logged("Error read file!"), std::string(c.logLine) == "Error read file!");
}

// A downloaded file can be anything: nesting a million levels deep must not exhaust the stack,
// nor a huge file the memory.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageManagerBadFile,
    ::testing::Values(BadFileCase{"Missing", "", false, ""},
                      BadFileCase{"NotJson", "{\"file\": \"half", true, "Error read file!"},
                      BadFileCase{"Empty", "", true, "Error read file!"},
                      BadFileCase{"RootIsAnArray", "[\"file\", \"x\"]", true, "Error read file!"},
                      BadFileCase{"RootIsAText", "\"file\"", true, "Error read file!"},
                      BadFileCase{"DeeplyNested", "{\"file\": " + std::string(1000000, '['), true, "Error read file!"},
                      BadFileCase{"InvalidUtf8", "{\"file\": \"caf\xC3\x28\"}", true, "Error read file!"},
                      BadFileCase{"OverTheSizeLimit",
                                  "{\"file\": \"" + std::string(LanguageManager::kMaxFileBytes, 'x') + "\"}", true,
                                  "language file too large: Language/nl.json"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// The limit is inclusive: a text of exactly kMaxTextBytes is kept, and one "b" more makes it
// missing. An overlong text costs only its own key; the others in the file still load.
TEST_F(LanguageManagerTest, TextsOverTheLengthLimitAreMissingAndNulBytesAreKept)
{
    boot("it");
    const std::string longest(LanguageManager::kMaxTextBytes, 'a');
    // Written after boot, which has already created an ordinary it.json that this replaces.
    writeAsset("Language/it.json", "{\"long\": \"" + longest + "b\", \"longest\": \"" + longest +
                                       "\", \"nul\": \"a\\u0000b\", \"text\": \"ok\"}");
    languages()->readFile();
    EXPECT_EQ(languages()->getStringForKey("long"), "KO CO");
    EXPECT_TRUE(h.logged("language text too long: long"));
    EXPECT_EQ(languages()->getStringForKey("longest"), longest);
    // The explicit length 3 is needed because a std::string built from a plain C string would stop
    // at the NUL and hold only "a".
    EXPECT_EQ(languages()->getStringForKey("nul"), std::string("a\0b", 3));
    EXPECT_EQ(languages()->getStringForKey("text"), "ok");
}

// Numbers, objects and null are not converted to text; their keys answer as if absent, and the
// valid text beside them still loads.
TEST_F(LanguageManagerTest, MembersThatAreNotTextsAreMissing)
{
    boot("it");
    writeAsset("Language/it.json", R"({"number": 5, "object": {"a": "b"}, "null": null, "text": "ok"})");
    languages()->readFile();
    EXPECT_EQ(languages()->getStringForKey("number"), "KO CO");
    EXPECT_EQ(languages()->getStringForKey("object"), "KO CO");
    EXPECT_EQ(languages()->getStringForKey("null"), "KO CO");
    EXPECT_EQ(languages()->getStringForKey("text"), "ok");
}

// A successful read discards the previous texts instead of merging into them, so a key found only
// in the Italian file is gone after the French read. Contrast a failed read, which keeps the old
// texts.
TEST_F(LanguageManagerTest, ANewFileReplacesEveryText)
{
    boot("it");
    writeAsset("Language/it.json", R"({"only_it": "si"})");
    languages()->readFile();
    storeLanguage("fr");
    languages()->readFile();
    EXPECT_EQ(languages()->getStringForKey("only_it"), "KO CO");
    EXPECT_EQ(languages()->getStringForKey("file"), "Language/fr.json");
}

} // namespace
