// The generated asset pack holds every asset the game names: the path literals in Classes/,
// the paths the game builds from its data tables, and the contents those assets must have for
// the game to find what it looks up (texts, glyphs, frames, skins, layout names, sound lengths).

#include "EngineFixture.h"
#include "app/AudioManager.h"
#include "paint/ColouringTables.h"
#include "puzzle/EasyMode.h"
#include "puzzle/HardCatalogue.h"
#include "puzzle/MainScene.h"
#include "ride/AirPlane.h"
#include "ride/AllVehicle.h"
#include "ride/CTT.h"
#include "ride/Car.h"
#include "ride/Ship.h"
#include "ride/Train.h"
#include "Harness.h"

#include "engine/AudioEngine.h"
#include "engine/BitmapFont.h"
#include "engine/FileUtils.h"
#include "engine/LayoutReader.h"
#include "engine/Manifest.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Value.h"
#include "engine/ValueMap.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/ListView.h"
#include "spine/SkeletonAnimation.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// The game's data tables: read from the game where it exposes them; the others mirror tables the
// game keeps inside its classes.

Names joined(std::initializer_list<Names> lists)
{
    // The union in order of first appearance: a name already taken is dropped, also when one list
    // repeats it. {a, b} and {b, c} give a, b, c.
    Names all;
    for (const Names& list : lists) {
        for (const std::string& name : list) {
            if (std::find(all.begin(), all.end(), name) == all.end()) {
                all.push_back(name);
            }
        }
    }
    return all;
}

// The vehicles of normal mode: the game's own category lists.
Names normalVehicles()
{
    // A vehicle in two categories appears twice here; framedVehicles and allVehicles drop the
    // repeat through joined.
    Names all;
    for (const Names& category : MainScene::vehicleCategories())
        all.insert(all.end(), category.begin(), category.end());
    return all;
}

// A column of a ride scene's table, row by row, leaving out the rows where it is empty.
Names rideColumn(const RideSceneData& table, const std::string& (*column)(const RideVehicle&))
{
    // An empty cell, such as the overlay of a vehicle without one, would otherwise become a path
    // like "SpecialMode/AP/.png".
    Names names;
    for (const RideVehicle& vehicle : table.vehicles)
        if (!column(vehicle).empty()) names.push_back(column(vehicle));
    return names;
}

// rideColumn takes a plain function pointer, so each column is wrapped in a function of exactly
// that signature.
const std::string& rideKey(const RideVehicle& vehicle) { return vehicle.key; }
const std::string& ridePicture(const RideVehicle& vehicle) { return vehicle.pictureStem(); }
const std::string& rideOverlay(const RideVehicle& vehicle) { return vehicle.overlay; }

// The engine sounds the loading scene preloads, and the effect sounds.
Names preloadedVehicleSounds() { return AudioManager::_soundVehicle1; }

Names effectSounds() { return AudioManager::_soundEffect; }

// The vehicles of easy mode: the game's own category lists.
Names easyVehicles()
{
    // These have pictures of their own under EasyMode/, so they stay out of framedVehicles, but
    // allVehicles takes them in because they need a sound, a spoken name and a text like the rest.
    Names all;
    for (const Names& category : EasyMode::vehicleLists()) all.insert(all.end(), category.begin(), category.end());
    return all;
}

// The vehicles shown as sheet frames "KEY.png".
Names framedVehicles() { return joined({normalVehicles(), preloadedVehicleSounds(), HardCatalogue::nameKeys()}); }

// Every vehicle key of the game; each mode's vehicle list joins here.
Names allVehicles() { return joined({framedVehicles(), easyVehicles()}); }

// These keys have no recording under their own stem: spokenStems leaves them out, and the
// "/aeroplane2.mp3" expansion checks the shared one.
Names airliners() { return {"Airplane_c_A1", "Airplane_c2_A2", "Airplane_c3_A3", "Airplane_c4_A4"}; }

// The spoken-name stem of a key: lower case up to the first "_".
std::string voiceStem(const std::string& key)
{
    // MotorGrader_C_CT13 gives motorgrader. A key without "_" is kept whole, since find returns
    // npos and substr then takes everything: Rocket gives rocket.
    std::string stem = key.substr(0, key.find('_'));
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    return stem;
}

Names spokenStems()
{
    // Keys that differ only after the first "_" yield the same stem; a repeat just checks the same
    // file again.
    Names stems;
    const Names skip = airliners();
    for (const std::string& key : allVehicles()) {
        if (std::find(skip.begin(), skip.end(), key) == skip.end()) {
            stems.push_back(voiceStem(key));
        }
    }
    return stems;
}

Names voiceFolders()
{
    // Each stem is looked for in each of these folders, so a folder added here calls for a full
    // set of recordings.
    return {"Music/Speaker/english", "Music/Speaker/netherland", "Music/Speaker/korea",  "Music/Speaker/potu",
            "Music/Speaker/russian", "Music/Speaker/spanish",    "Music/Speaker/turkey", "Music/Speaker/china",
            "Music/Speaker/japan",   "Music/Speaker/french",     "Music/Speaker/german", "Music/Speaker/indo",
            "Music/Speaker/thai",    "Music/Speaker/italy",      "Music/Speaker/vietnam"};
}

// A script's bitmap fonts and the language files whose texts they show.
struct Script {
    const char* name;
    // The font lists hold stems without extension, and a home font's stem includes its subfolder.
    // Callers pick one of the three lists through a pointer to member.
    Names easyFonts;
    Names colorFonts;
    Names homeFonts;
    Names languageFiles;
};

Names homeFonts(const std::string& prefix)
{
    // "ruHome/russianlv" gives ruHome/russianlv1 to ruHome/russianlv5.
    Names fonts;
    for (int level = 1; level <= 5; ++level) {
        fonts.push_back(prefix + std::to_string(level));
    }
    return fonts;
}

std::vector<Script> scripts()
{
    // The Latin and the Turkish script share this list, so the fonts of both must hold the
    // characters of all ten files.
    const Names latinFiles = {"Language/en.json", "Language/nl.json", "Language/pt.json", "Language/sp.json",
                              "Language/tk.json", "Language/fr.json", "Language/ge.json", "Language/id.json",
                              "Language/it.json", "Language/vi.json"};
    // An empty list, as for the Turkish home fonts, adds no path and no glyph check.
    return {
        {"latin", {"font_latin_easy"}, {"font_latin_color"}, homeFonts("latinHome/latinhlv"), latinFiles},
        {"turkish", {"font_tr_easy"}, {"font_tr_color"}, {}, latinFiles},
        {"russian", {"font_ru_easy"}, {"font_ru_color"}, homeFonts("ruHome/russianlv"), {"Language/ru.json"}},
        {"korean", {"font_kr_easy"}, {"font_kr_color"}, homeFonts("krHome/korealv"), {"Language/kr.json"}},
        {"chinese", {"font_cn_easy"}, {"font_cn_color"}, homeFonts("cnHome/chinalv"), {"Language/cn.json"}},
        {"japanese", {"font_jp_easy"}, {"font_jp_color"}, homeFonts("jpHome/japanlv"), {"Language/jp.json"}},
        {"thai", {"font_th_easy"}, {"font_th_color"}, homeFonts("thHome/thailandlv"), {"Language/th.json"}},
    };
}

Names languageFiles()
{
    Names files;
    for (const Script& script : scripts()) {
        // The running result goes in first, which keeps the order of scripts() and lets the Latin
        // files, named by two scripts, appear once.
        files = joined({files, script.languageFiles});
    }
    return files;
}

Names fontsOf(Names Script::*which)
{
    Names fonts;
    for (const Script& script : scripts()) {
        // script.*which reads the list that the caller chose: with &Script::easyFonts the result
        // starts font_latin_easy, font_tr_easy.
        fonts = joined({fonts, script.*which});
    }
    return fonts;
}

// The order matters as well as the names: the layout test compares the home screen's list items
// with this list one by one.
Names modes() { return {"LEVEL1", "LEVEL2", "LEVEL3", "LEVEL4", "LEVEL5", "LEVEL6", "LEVEL7"}; }

// Keys the game looks up in every language file.
Names textKeys() { return joined({modes(), allVehicles()}); }

Names languageCodes()
{
    // These are the stems of the pictures in Language/LogoCountry/, not of the language files: the
    // list has "de", while latinFiles has ge.json.
    return {"en", "fr", "de", "pt", "es", "nl", "ru", "tr", "jp", "ko", "cn", "vi", "id", "th", "it"};
}

Names numbers(int first, int last)
{
    // Both ends are included, so numbers(0, 9) gives ten names; a first above last gives none.
    Names out;
    for (int i = first; i <= last; ++i) {
        out.push_back(std::to_string(i));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Paths the game builds at run time: each format literal of the game with every path it makes.

std::string packDir() { return harness::Harness::generatedAssetDir(); }

// `format` with its one printf conversion (%s, %d or %i) replaced by each item.
Names fill(const std::string& format, const Names& items)
{
    // The format must contain a "%", and its conversion must be two characters long, since at + 2
    // is where the rest begins. Only the first conversion is replaced, so a format with two is put
    // together from fill and concat.
    const size_t at = format.find('%');
    Names out;
    for (const std::string& item : items) {
        out.push_back(format.substr(0, at) + item + format.substr(at + 2));
    }
    return out;
}

Names concat(const Names& prefixes, const Names& suffixes)
{
    // Goes through all suffixes for one prefix before the next: two folders and three files give
    // six paths.
    Names out;
    for (const std::string& prefix : prefixes) {
        for (const std::string& suffix : suffixes) {
            out.push_back(prefix + suffix);
        }
    }
    return out;
}

// Animation names of the more-games panel: each entry's "URL" plus the panel's own tile.
Names moreGameAnimations()
{
    // packDir() is put in front of names by plain concatenation here and below, so it has to end
    // in a separator.
    const engine::ValueMap list =
        engine::FileUtils::getInstance()->getValueMapFromFile(packDir() + "WheelieMosaic/moreGame720.plist");
    Names names = {"icon"};
    // The entry's own key is ignored. The "URL" text serves as a file stem under
    // WheelieMosaic/Spine/.
    for (const auto& entry : list) {
        names.push_back(entry.second.asValueMap().at("URL").asString());
    }
    return names;
}

// Ties a literal in the sources to the paths it yields: one test looks up the format text, another
// checks the paths.
struct Expansion {
    // The literal exactly as the game writes it.
    std::string format;
    // A function instead of a finished list, so that nothing is computed until the paths are
    // wanted. moreGameAnimations, for one, reads a file through the engine, which must be running
    // by then.
    std::function<Names()> paths;
};

// The format texts are compared with the scanned literals by equality, so an entry has to change
// together with the literal in the game. A literal that takes its folder as an argument, such as
// "/%s.mp3", is expanded over all the folders it is used with.
std::vector<Expansion> expansions()
{
    return {
        {"Music/CarSound/%s.mp3", [] { return fill("Music/CarSound/%s.mp3", allVehicles()); }},
        {"%s/%s.mp3",
         [] {
             // The first %s stands for the folder, so each folder is joined to its own file names:
             // vehicle sounds under Music/CarSound/, effects directly under Music/.
             return joined({concat({"Music/CarSound/"}, fill("%s.mp3", preloadedVehicleSounds())),
                            concat({"Music/"}, fill("%s.mp3", effectSounds()))});
         }},
        {"/%s.mp3", [] { return concat(voiceFolders(), fill("/%s.mp3", spokenStems())); }},
        {"/aeroplane2.mp3", [] { return concat(voiceFolders(), {"/aeroplane2.mp3"}); }},
        {"%s.png", [] { return fill("%s.png", framedVehicles()); }},
        {"EasyMode/%s.png", [] { return fill("EasyMode/%s.png", easyVehicles()); }},
        {"EasyMode/%s_sd.png", [] { return fill("EasyMode/%s_sd.png", easyVehicles()); }},
        {"NormalMode/NormalShadow/%s_sd.png",
         [] { return fill("NormalMode/NormalShadow/%s_sd.png", normalVehicles()); }},
        {"fonts/NewFontEasy/%s.fnt", [] { return fill("fonts/NewFontEasy/%s.fnt", fontsOf(&Script::easyFonts)); }},
        {"fonts/NewFontColor/%s.fnt", [] { return fill("fonts/NewFontColor/%s.fnt", fontsOf(&Script::colorFonts)); }},
        {"fonts/NewFont/%s.fnt", [] { return fill("fonts/NewFont/%s.fnt", fontsOf(&Script::homeFonts)); }},
        {"Home/button_menu/%s.png", [] { return fill("Home/button_menu/%s.png", modes()); }},
        {"Language/LogoCountry/%s.png", [] { return fill("Language/LogoCountry/%s.png", languageCodes()); }},
        {"parentGate/%d.png", [] { return fill("parentGate/%d.png", numbers(0, 9)); }},
        {"Animal_Air%d.png", [] { return fill("Animal_Air%d.png", numbers(1, 13)); }},
        {"vehicle%d.png", [] { return fill("vehicle%d.png", numbers(1, 13)); }},
        {"Animal%d.png", [] { return fill("Animal%d.png", numbers(1, 13)); }},
        {"WheelieMosaic/Spine/%s.json", [] { return fill("WheelieMosaic/Spine/%s.json", moreGameAnimations()); }},
        {"WheelieMosaic/Spine/%s.atlas", [] { return fill("WheelieMosaic/Spine/%s.atlas", moreGameAnimations()); }},
        {"Language/%s.json", [] { return languageFiles(); }},
        {"res/Vehicle/%s.csb", [] { return fill("res/Vehicle/%s.csb", HardCatalogue::layoutNames()); }},
        {"Loading/HardShadow/%s.png", [] { return fill("Loading/HardShadow/%s.png", HardCatalogue::pictureNames()); }},
        {"Loading/HardestShadow/%s.png",
         [] { return fill("Loading/HardestShadow/%s.png", HardCatalogue::pictureNames()); }},
        {"%s_COLOR.png", [] { return fill("%s_COLOR.png", Names(car_paint_list.begin(), car_paint_list.end())); }},
        {"images/car_line/%s.png",
         [] { return fill("images/car_line/%s.png", Names(car_paint_list.begin(), car_paint_list.end())); }},
        {"images/car_csb_slideshow/%s.csb",
         [] { return fill("images/car_csb_slideshow/%s.csb", Names(car_paint_list.begin(), car_paint_list.end())); }},
        {"images/pencil/pencil_%s.png",
         [] { return fill("images/pencil/pencil_%s.png", Names(color_name_list.begin(), color_name_list.end())); }},
        {"images/paint/paint_%s.png",
         [] { return fill("images/paint/paint_%s.png", Names(color_name_list.begin(), color_name_list.end())); }},
        {"images/sticker/sticker_%d.png", [] { return fill("images/sticker/sticker_%d.png", numbers(0, 17)); }},
        {"images/color/%s%d.png",
         [] {
             // The first colour is left out, so no numbered pictures are asked of it, though
             // pencil and paint pictures are. fill puts in the name and concat adds 1.png to
             // 5.png.
             return concat(fill("images/color/%s", Names(color_name_list.begin() + 1, color_name_list.end())),
                           fill("%d.png", numbers(1, 5)));
         }},
        {"SpecialMode/SHIP/%s.png",
         [] { return fill("SpecialMode/SHIP/%s.png", rideColumn(Ship::sceneTable(), &rideKey)); }},
        {"SpecialMode/AP/%s.png",
         [] {
             // Keys and overlays share one folder. rideColumn drops empty overlays, and joined
             // merges an overlay that several vehicles use.
             const RideSceneData& table = AirPlane::sceneTable();
             return fill("SpecialMode/AP/%s.png",
                         joined({rideColumn(table, &rideKey), rideColumn(table, &rideOverlay)}));
         }},
        {"SpecialMode/CAR/%s.png",
         [] { return fill("SpecialMode/CAR/%s.png", rideColumn(Car::sceneTable(), &rideKey)); }},
        {"SpecialMode/TRAIN/%s.png",
         [] { return fill("SpecialMode/TRAIN/%s.png", rideColumn(Train::sceneTable(), &rideKey)); }},
        {"SpecialMode/CTT/%s.png",
         [] { return fill("SpecialMode/CTT/%s.png", rideColumn(CTT::sceneTable(), &rideKey)); }},
        {"SpecialMode/%s.png",
         [] { return fill("SpecialMode/%s.png", rideColumn(AllVehicle::sceneTable(), &ridePicture)); }},
    };
}

// Names with asset extensions that the game writes or fetches, never reads from the pack.
// (Easy mode also logs a voice path of a fixed folder.)
const Names kNotInPack = {"temp.plist",         "imageData%i.json",       "imageDataIcon%i.json",
                          "RimMosaic.jpg",      "/RimMosaic.jpg",         "/RimMosaicIcon.jpg",
                          "imageDataNext.json", "imageDataIconNext.json", "Music/Speaker/vietnam/%s.mp3"};

// ---------------------------------------------------------------------------------------------
// The game's string literals that name assets.

fs::path classesDir() { return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "Classes"; }

// A literal names an asset when it ends in an asset extension and is no URL, bare extension or
// message (messages have spaces).
bool namesAsset(const std::string& literal)
{
    static const Names extensions = {".png",   ".jpg", ".jpeg", ".plist", ".csb",     ".json",
                                     ".atlas", ".fnt", ".mp3",  ".ccz",   ".manifest"};
    // Only the copy is lower-cased, so an extension in capitals counts too, while the literal
    // keeps its spelling for the lookup.
    std::string lower = literal;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool asset = std::any_of(extensions.begin(), extensions.end(), [&](const std::string& ext) {
        // Greater, not equal: a bare extension is no name, and the subtraction would wrap round
        // for a literal shorter than the extension.
        return lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
    });
    // front() is reached only when asset is true, which means the literal is longer than an
    // extension and so not empty. A leading dot rules out any literal, including a path that
    // starts with "./".
    return asset && literal.front() != '.' && literal.find("://") == std::string::npos &&
           literal.find(' ') == std::string::npos;
}

// Collects the string literals of C++ source text, skipping comments and character literals.
class LiteralScanner {
public:
    explicit LiteralScanner(const std::string& text) : text_(text) {}

    Names literals()
    {
        Names out;
        while (i_ < text_.size()) {
            // The order of the branches matters. Comments come before quotes, so a quote inside a
            // comment opens nothing; the raw string comes before the plain quote, which would end
            // it at its first inner quote.
            if (startsWith("//")) {
                skipPast("\n");
            } else if (startsWith("/*")) {
                skipPast("*/");
            } else if (startsWith("R\"")) {
                out.push_back(rawString());
            } else if (text_[i_] == '"') {
                out.push_back(quoted('"'));
            } else if (text_[i_] == '\'') {
                // A character literal is read only to step over it; a double quote in single
                // quotes would otherwise open a string.
                quoted('\'');
            } else {
                ++i_;
            }
        }
        return out;
    }

private:
    // compare shortens the range at the end of the text, so a tail shorter than s is simply
    // unequal. It throws if i_ lies past the end, hence the loop's check before each use.
    bool startsWith(const char* s) const { return text_.compare(i_, std::strlen(s), s) == 0; }

    void skipPast(const std::string& end)
    {
        const size_t at = text_.find(end, i_);
        // An end mark that is not found moves the position to the end of the text, which finishes
        // the scan.
        i_ = at == std::string::npos ? text_.size() : at + end.size();
    }

    std::string quoted(char quote)
    {
        std::string value;
        for (++i_; i_ < text_.size() && text_[i_] != quote; ++i_) {
            // The backslash is dropped and the next character taken as it is: an escaped quote
            // does not end the literal, and the escape for a new line becomes the letter n.
            if (text_[i_] == '\\' && i_ + 1 < text_.size()) {
                ++i_;
            }
            value += text_[i_];
        }
        // Steps over the closing quote. In text without one the position ends one past the size,
        // which the loop in literals() also takes as the end.
        ++i_;
        return value;
    }

    std::string rawString()
    {
        const size_t open = text_.find('(', i_);
        // The delimiter stands between the opening quote and the parenthesis, two characters after
        // the R. R"x(a)x" gives the end mark )x" and the value a.
        const std::string end = ")" + text_.substr(i_ + 2, open - i_ - 2) + "\"";
        const size_t close = text_.find(end, open);
        std::string value = text_.substr(open + 1, close - open - 1);
        // Without an end mark the value runs to the end of the text and the scan stops there.
        i_ = close == std::string::npos ? text_.size() : close + end.size();
        return value;
    }

    // Only a reference is kept, so the caller's string must outlive the scanner.
    const std::string& text_;
    // The scan position, shared by all the methods and not reset, so a second call of literals()
    // returns an empty list.
    size_t i_ = 0;
};

std::string readFile(const fs::path& path)
{
    // Binary mode keeps the bytes unchanged on each platform. A file that cannot be opened gives
    // an empty string, which json() then turns into a document that is no object.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Asset-naming literals of every .cpp and .h under Classes/, with the file that holds each.
std::vector<std::pair<std::string, std::string>> gameAssetLiterals()
{
    std::vector<fs::path> files;
    // The directory iterator would throw on a missing folder; this check makes the result an empty
    // list instead.
    if (fs::is_directory(classesDir())) {
        for (const auto& entry : fs::recursive_directory_iterator(classesDir())) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified; sorting makes the literals, and so the failures, come in the
    // same order on each run.
    std::sort(files.begin(), files.end());
    // A literal written in several places is listed once for each, so a failure names each file
    // that uses it.
    std::vector<std::pair<std::string, std::string>> found;
    for (const fs::path& file : files) {
        const std::string text = readFile(file);
        for (const std::string& literal : LiteralScanner(text).literals()) {
            if (!literal.empty() && namesAsset(literal)) {
                found.emplace_back(literal, fs::relative(file, classesDir()).string());
            }
        }
    }
    return found;
}

// A "%" marks a name filled in at run time, and a leading "/" marks a tail appended to a folder,
// such as "/aeroplane2.mp3". The literal must not be empty, because front() is read.
bool isFormat(const std::string& literal) { return literal.find('%') != std::string::npos || literal.front() == '/'; }

bool listed(const Names& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// ---------------------------------------------------------------------------------------------
// Fixture: the engine booted on the generated pack, with every sheet of the pack in the frame
// cache, so that a name counts as present when it is a file or a sprite frame.

class AssetPack : public harness::EngineFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since loadIfSheet below uses the engine's file utilities and frame
        // cache.
        harness::EngineFixture::SetUp();
        // The fatal checks leave SetUp before the directory walk, which would throw on a missing
        // folder; gtest then skips the test body.
        ASSERT_FALSE(packDir().empty()) << "WHEELIE_ASSETS names no asset pack";
        ASSERT_TRUE(fs::is_directory(packDir())) << packDir();
        for (const auto& entry : fs::recursive_directory_iterator(packDir())) {
            if (entry.path().extension() == ".plist") {
                // The path is made relative to the pack, the form in which the game's literals
                // name their files.
                loadIfSheet(fs::relative(entry.path(), packDir()).string());
            }
        }
    }

    static void loadIfSheet(const std::string& plist)
    {
        const engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile(plist);
        // Not each plist is a sprite sheet: moreGame720.plist, for example, lists the panel's
        // entries. Only one whose "frames" is a map goes into the cache.
        if (map.at("frames").getType() == engine::Value::Type::MAP) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
        }
    }

    static bool present(const std::string& name)
    {
        // The name is tried as a file first, then as a frame, which relies on SetUp having loaded
        // the sheets. Vehicle pictures like "Rocket.png" may exist as frames only.
        return fs::is_regular_file(packDir() + name) ||
               engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
    }

    static rapidjson::Document json(const std::string& path)
    {
        rapidjson::Document document;
        // A parse error is not reported here. The document then stays null, so callers check
        // IsObject before they look anything up.
        document.Parse(readFile(packDir() + path).c_str());
        return document;
    }
};

// ---------------------------------------------------------------------------------------------

TEST_F(AssetPack, EveryAssetLiteralOfTheGameIsInThePack)
{
    for (const auto& [literal, file] : gameAssetLiterals()) {
        // A format names no single file and is checked through its expansion; names in kNotInPack
        // are exempt.
        if (isFormat(literal) || listed(kNotInPack, literal)) {
            continue;
        }
        EXPECT_TRUE(present(literal)) << "\"" << literal << "\" (" << file << ") is not in the pack";
    }
}

TEST_F(AssetPack, EveryFormatLiteralOfTheGameHasAnExpansion)
{
    Names formats;
    for (const Expansion& e : expansions()) {
        formats.push_back(e.format);
    }
    for (const auto& [literal, file] : gameAssetLiterals()) {
        if (isFormat(literal) && !listed(kNotInPack, literal)) {
            EXPECT_TRUE(listed(formats, literal))
                << "\"" << literal << "\" (" << file << ") builds asset paths: add it to expansions()";
        }
    }
}

TEST_F(AssetPack, EveryPathTheGameBuildsIsInThePack)
{
    for (const Expansion& e : expansions()) {
        const Names paths = e.paths();
        // With an empty list the loop below would pass without checking a path, so that is a
        // failure of its own.
        EXPECT_FALSE(paths.empty()) << e.format;
        for (const std::string& path : paths) {
            EXPECT_TRUE(present(path)) << "\"" << path << "\" (from \"" << e.format << "\") is not in the pack";
        }
    }
}

TEST_F(AssetPack, EveryLanguageFileHasATextForEveryKey)
{
    for (const std::string& file : languageFiles()) {
        const rapidjson::Document texts = json(file);
        ASSERT_TRUE(texts.IsObject()) << file << " is not a JSON object";
        for (const std::string& key : textKeys()) {
            const auto member = texts.FindMember(key.c_str());
            // Fatal, because the next line reads through the iterator, which must not be the end.
            ASSERT_NE(member, texts.MemberEnd()) << file << " has no text for " << key;
            // The length is read only once the value is known to be a string, as GetStringLength
            // requires; an empty text counts as missing.
            EXPECT_TRUE(member->value.IsString() && member->value.GetStringLength() > 0) << file << ": " << key;
        }
    }
}

// Code points of a UTF-8 text (the language files are valid UTF-8).
std::vector<uint32_t> codePoints(const std::string& text)
{
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes: below 0x80 one, below 0xE0 two,
        // below 0xF0 three, otherwise four.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's data bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. The bytes C3 A9 leave 3 from the lead and 0x29 from the tail, and (3 << 6) | 0x29
        // is 0xE9.
        uint32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second condition stops at the end of a text that is cut off inside a character.
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

TEST_F(AssetPack, EveryFontHasAGlyphForEveryCharacterOfItsLanguages)
{
    // Each folder is paired with a pointer to the list of its fonts, so one loop covers the three
    // kinds.
    const std::vector<std::pair<std::string, Names Script::*>> folders = {{"fonts/NewFontEasy/", &Script::easyFonts},
                                                                          {"fonts/NewFontColor/", &Script::colorFonts},
                                                                          {"fonts/NewFont/", &Script::homeFonts}};
    for (const Script& script : scripts()) {
        // Gathered over all files of the script before any font is checked, because each font has
        // to serve all of them; the set leaves each character to be checked once per font.
        std::set<uint32_t> needed;
        for (const std::string& file : script.languageFiles) {
            const rapidjson::Document texts = json(file);
            ASSERT_TRUE(texts.IsObject()) << file;
            // Goes over all members of the file, not just textKeys(); each value has to be a
            // string for GetString.
            for (const auto& member : texts.GetObject()) {
                const std::vector<uint32_t> points = codePoints(member.value.GetString());
                needed.insert(points.begin(), points.end());
            }
        }
        for (const auto& [folder, fonts] : folders) {
            for (const std::string& name : script.*fonts) {
                const std::string path = folder + name + ".fnt";
                engine::BitmapFont* font = engine::BitmapFont::getOrLoad(path);
                ASSERT_NE(font, nullptr) << path;
                EXPECT_NE(font->getPageTexture(0), nullptr) << path << " has no page picture";
                for (uint32_t point : needed) {
                    EXPECT_NE(font->getGlyph(point), nullptr) << path << " lacks U+" << std::hex << point;
                }
            }
        }
    }
}

TEST_F(AssetPack, SoundLengthsComeFromTheirMp3Frames)
{
    // A whole number of 1152-sample frames at 44.1 kHz; the engine's default for a file
    // without frames (1 s) is not one.
    const double frame = 1152.0 / 44100.0;
    // Walks the pack itself instead of the game's tables, so a sound that no table names is
    // checked too.
    for (const auto& entry : fs::recursive_directory_iterator(packDir())) {
        if (entry.path().extension() != ".mp3") {
            continue;
        }
        const std::string path = fs::relative(entry.path(), packDir()).string();
        // getDuration takes the id of a playing sound, not a path, so each file is started here
        // and stopped again before the next one.
        const int id = engine::AudioEngine::play2d(path);
        ASSERT_NE(id, engine::AudioEngine::INVALID_AUDIO_ID) << path;
        // Ten frames last about 0.2612 s and give 10 here; the default of 1 s gives 44100 / 1152 =
        // 38.28, far outside the tolerance of 0.001.
        const double frames = engine::AudioEngine::getDuration(id) / frame;
        // Zero is a whole number too, so a sound of no length needs this check of its own.
        EXPECT_GE(frames, 1.0) << path;
        EXPECT_NEAR(frames, std::round(frames), 1e-3) << path;
        engine::AudioEngine::stop(id);
    }
}

TEST_F(AssetPack, SkeletonsHaveTheSkinsAndAnimationsTheGamePlays)
{
    struct Case {
        // The path without extension, since a skeleton's .json and .atlas share it.
        std::string base;
        Names skins;
        Names animations;
    };
    std::vector<Case> cases = {{"Home/manchoi/man",
                                {"man1", "man2", "man3", "man4", "man5", "man6", "man7"},
                                {"man1", "man2", "man3", "man4", "man5", "man6", "man7"}}};
    for (const std::string& name : moreGameAnimations()) {
        // The panel's skeletons, its own tile included, need the same two animations and no
        // particular skin.
        cases.push_back({"WheelieMosaic/Spine/" + name, {}, {"idle", "action"}});
    }
    for (const Case& c : cases) {
        skeleton::SkeletonAnimation* character =
            skeleton::SkeletonAnimation::createWithJsonFile(c.base + ".json", c.base + ".atlas", 1.0f);
        // Fatal, as the checks below call through this pointer.
        ASSERT_NE(character, nullptr) << c.base;
        EXPECT_GT(character->getContentSize().width, 0) << c.base << " has no size";
        for (const std::string& skin : c.skins) {
            EXPECT_TRUE(character->setSkin(skin)) << c.base << " lacks skin " << skin;
        }
        for (const std::string& animation : c.animations) {
            EXPECT_TRUE(character->setAnimation(0, animation, true)) << c.base << " lacks " << animation;
        }
    }
}

// Depth-first search below `node` for a node with the given name.
engine::Node* findNode(engine::Node* node, const std::string& name)
{
    // Each child is tested before its own subtree, and that subtree before the next sibling, so
    // the first match in this order wins when names repeat. The start node itself is not tested
    // and must not be null; a null result means no match.
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = findNode(child, name)) {
            return found;
        }
    }
    return nullptr;
}

TEST_F(AssetPack, LayoutsHoldTheNodesTheGameLooksUp)
{
    // Emptied first, so that the comparison at the end sees only lines logged from here on, while
    // both layouts are loaded and searched.
    engine::testing::LogCapture::clear();
    engine::Node* home = engine::LayoutReader::load("res/Home.csb");
    ASSERT_NE(home, nullptr);
    EXPECT_NE(findNode(home, "tree_5"), nullptr);
    // The cast gives null both when no node is called lview and when that node is of another type,
    // so one check covers both.
    auto* list = dynamic_cast<engine::ui::ListView*>(findNode(home, "lview"));
    ASSERT_NE(list, nullptr) << "lview is a list view";
    Names items;
    for (engine::ui::Widget* item : list->getItems()) {
        items.push_back(item->getName());
        EXPECT_TRUE(item->isTouchEnabled()) << item->getName();
        EXPECT_GT(item->getContentSize().width, 0) << item->getName();
    }
    // Compares order and number as well: the items must run from LEVEL1 to LEVEL7 with nothing in
    // between.
    EXPECT_EQ(items, modes());

    engine::Node* road = engine::LayoutReader::load("res/ballEndRoad.csb");
    ASSERT_NE(road, nullptr);
    // The path points are looked up by tag from the layout's root, not by name through the tree,
    // so the tags are what has to stay fixed.
    for (int tag : {1, 2, 3, 11, 12, 13}) {
        EXPECT_NE(road->getChildByTag(tag), nullptr) << "path point " << tag;
    }
    EXPECT_EQ(engine::testing::LogCapture::lines(), Names()) << "the layouts load without complaint";
}

TEST_F(AssetPack, ManifestAndConfigurationAreComplete)
{
    engine::Manifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.parse(readFile(packDir() + "project.manifest"), &error)) << error;
    EXPECT_EQ(manifest.getVersion(), "1.0.0");

    const rapidjson::Document config = json("config/game.json");
    ASSERT_TRUE(config.IsObject()) << "config/game.json";
    const std::string server = config["serverBaseUrl"].GetString();
    // With a start position of 0, rfind can match only at the very beginning, so this tests a
    // prefix: 0 if the address begins with the server, npos if not.
    EXPECT_EQ(manifest.getManifestFileUrl().rfind(server, 0), 0u) << "the manifest's server is the configured one";
    for (const char* key : {"gameInfoFile", "shareLink", "interstitialAdUnit"}) {
        // HasMember comes first because rapidjson's operator[] asserts on a member that is absent.
        EXPECT_TRUE(config.HasMember(key) && config[key].IsString()) << key;
    }
    for (const char* key : {"playPubKey", "appstorePubKey", "fanpageName", "fanpageId"}) {
        EXPECT_TRUE(config["publisher"].HasMember(key) && config["publisher"][key].IsString()) << key;
    }
    EXPECT_EQ(config["testDevices"].GetArray().Size(), 3u);
    const auto& key = config["sheetKey"].GetArray();
    ASSERT_EQ(key.Size(), 4u);
    // IsUint refuses negative numbers, fractions and values above 4294967295.
    for (const auto& piece : key) {
        EXPECT_TRUE(piece.IsUint()) << "each sheet key piece is an unsigned 32-bit number";
    }
}

} // namespace
