#pragma once

#include <memory>
#include <optional>
#include <string>

// The language in effect: it points the game at the language's voice folder and bitmap fonts
// and serves the localised texts of its JSON file. Invariant: the texts in effect are those of
// the last language file of at most kMaxFileBytes that parsed into an object of valid UTF-8
// (none before the first), without its texts longer than kMaxTextBytes. Main thread only.
class LanguageManager {
public:
    // The scripts whose bitmap fonts the game carries; Turkish has its own easy and colour fonts.
    enum class Script { LATIN, TURKISH, RUSSIAN, JAPANESE, KOREAN, CHINESE, THAI };

    // The one instance, created on first use and never destroyed.
    static LanguageManager* getInstance();
    virtual ~LanguageManager();

    // Chooses the language (the stored "LANGUAGE", else the device's), sets the voice folder
    // and the fonts of its script, and loads its file when it exists and parses.
    void readFile();
    // The text of `key`; "KO CO" when the texts in effect have no such text.
    std::string getStringForKey(const std::string& key) const;
    // The language file path last chosen; empty before the first readFile.
    const std::string& getFilePath() const { return filePath_; }
    // Points every font name below at the fonts of `script`.
    static void useScriptFonts(Script script);
    // The script whose colour font fontColor names; none when it names no script's colour font.
    static std::optional<Script> colorFontScript();
    // True while the colour font is the Chinese, Japanese or Korean one: the name labels then
    // swell instead of moving their letters.
    static bool usesCjkColorFont();

    // Bitmap font names per use; "fonts/NewFontEasy/%s.fnt" and the like name the files.
    // The home font of the script ("fonts/NewFont/%s.fnt").
    static std::string font;
    // Easy mode and the ride scenes.
    static std::string fontEasy;
    // Normal and hard mode.
    static std::string fontColor;
    // Labels of the mode list; fontHome1 holds the "lv2" font and fontHome2 the "lv1" font.
    static std::string fontHome1;
    static std::string fontHome2;
    static std::string fontHome3;
    static std::string fontHome4;
    static std::string fontHome5;

    // The text given for a key the texts in effect lack.
    static constexpr const char* kMissingText = "KO CO";
    // Bytes a language file may hold; a larger one is not read. An update can deliver it.
    static constexpr long long kMaxFileBytes = 1 << 20;
    // Bytes one text may hold; a longer one is treated as missing (a label cannot show it).
    static constexpr size_t kMaxTextBytes = 64 << 10;

private:
    // The parsed language file (a JSON document), hidden from users of this header.
    class Texts;

    LanguageManager();
    // Parses `path` and, when it parses into an object, makes it the texts in effect.
    void loadTexts(const std::string& path);
    // Drops (and logs) the texts over kMaxTextBytes.
    static void dropLongTexts(Texts& texts);

    static LanguageManager* _instance;

    // Never null.
    std::unique_ptr<Texts> texts_;
    std::string filePath_;
};
