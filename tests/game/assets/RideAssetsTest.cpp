// The ride scenes' assets hold what the rounds look up in them: the layout children the sea
// rolls and the mixed landscape moves, the skins and animations of the mascots and the end
// figure, and for every vehicle of each of the six scenes its ride picture, its piece, the
// overlay and animation frames it wears (large enough for their cut), its engine sound, its
// spoken name in every voice and its label's text in every language.

#include "EngineFixture.h"
#include "ride/AirPlane.h"
#include "ride/AllVehicle.h"
#include "ride/CTT.h"
#include "ride/Car.h"
#include "ride/CarrierOverlay.h"
#include "ride/Ship.h"
#include "ride/Train.h"

#include "engine/FileUtils.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/LogCapture.h"
#include "spine/SkeletonAnimation.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include <string>
#include <vector>

namespace {

// Checks the ride assets in two ways. Two plain tests cover the landscape layouts and the
// skeletons, while a parameterised one runs once per ride scene. Each of its cases supplies the
// scene's own vehicle table, a rule for where the pieces come from and a function listing the
// overlay files with their minimum sizes. File names are derived from the table rows, so a new row
// is checked as soon as it is added.
class RideAssets : public harness::EngineFixture {};

TEST_F(RideAssets, TheLandscapeLayoutsHoldTheChildrenTheRidesLookUp)
{
    const std::pair<std::string, std::vector<std::string>> layouts[] = {
        {"SpecialMode/BG/SHIP.csb", {"boat_wave1_1"}},
        {"SpecialMode/BG/AllVehicle.csb", {"all_bg_5", "all_bg2_7", "all_bg1_6"}}};
    for (const auto& [file, children] : layouts) {
        // Cleared for each file, so a complaint is charged to the layout that caused it.
        engine::testing::LogCapture::clear();
        engine::Node* layout = engine::LayoutReader::load(file);
        ASSERT_NE(layout, nullptr) << file;
        for (const std::string& name : children) EXPECT_NE(layout->getChildByName(name), nullptr) << file << name;
        EXPECT_EQ(layout->getContentSize().width, 1334);
        EXPECT_EQ(engine::testing::LogCapture::lines(), std::vector<std::string>()) << file << " loads cleanly";
    }
}

TEST_F(RideAssets, SkeletonsHaveTheSkinsAndAnimationsTheRidesPlay)
{
    struct Case {
        std::string base;
        std::vector<std::string> skins;
        std::vector<std::string> animations;
    };
    const Case cases[] = {{"Home/manchoi/rabbit", {"T", "R"}, {"T", "R", "idle"}},
                          {"Home/manchoi/end_game_anim", {"default"}, {"end", "end_idle"}}};
    for (const Case& c : cases) {
        skeleton::SkeletonAnimation* skeleton =
            skeleton::SkeletonAnimation::createWithJsonFile(c.base + ".json", c.base + ".atlas", 1);
        ASSERT_NE(skeleton, nullptr);
        // Skins and animations can only be looked up in loaded data, so an empty skeleton ends the
        // test here instead of failing at each name.
        ASSERT_FALSE(skeleton->isEmpty()) << c.base;
        for (const std::string& skin : c.skins) EXPECT_TRUE(skeleton->setSkin(skin)) << c.base << " " << skin;
        for (const std::string& name : c.animations)
            EXPECT_TRUE(skeleton->setAnimation(0, name, true)) << c.base << " " << name;
    }
}

// A file a carrier wears and the size its cut needs.
struct Worn {
    std::string file;
    // Zero for width and height sets no minimum: the file must still load as a sprite, but any
    // size passes.
    float width;
    float height;
};

// Holds functions instead of finished lists, so the scene tables are read inside the test body and
// not while the suite is being registered.
struct RideCase {
    const char* name;
    const RideSceneData& (*table)();
    // True when the piece of this piece key is its ride picture rather than a sheet frame.
    bool (*pieceIsPicture)(const std::string& pieceKey);
    // The overlay and animation files of every row.
    std::function<std::vector<Worn>()> worn;
};

void PrintTo(const RideCase& c, std::ostream* out) { *out << c.name; }

bool never(const std::string&) { return false; }
bool always(const std::string&) { return true; }
// True only for keys that begin with "Train", capital included; the word further along does not
// count.
bool isTrain(const std::string& key) { return key.rfind("Train", 0) == 0; }

// Gives every animation frame the same minimum, 350 by 277, which the test compares with the
// loaded sprite's size.
std::vector<Worn> framesOf(const std::string& stem, int count)
{
    std::vector<Worn> worn;
    for (const std::string& file : CarrierOverlay::frameFiles(stem, count)) worn.push_back({file, 350, 277});
    return worn;
}

std::vector<Worn> airPlaneWorn()
{
    std::vector<Worn> worn;
    for (const RideVehicle& aircraft : AirPlane::sceneTable().vehicles) {
        const std::vector<Worn> rotor = framesOf("SpecialMode/AP/" + aircraft.key, aircraft.frames);
        worn.insert(worn.end(), rotor.begin(), rotor.end());
        // An aircraft without an overlay is skipped; otherwise the list would ask for a file
        // called just ".png".
        if (!aircraft.overlay.empty()) worn.push_back({"SpecialMode/AP/" + aircraft.overlay + ".png", 0, 0});
    }
    return worn;
}

// The four wave pictures belong to the scene as a whole, so no vehicle table is consulted.
std::vector<Worn> shipWorn()
{
    std::vector<Worn> worn;
    for (int k = 1; k <= 4; ++k) worn.push_back({"SpecialMode/SHIP/wave" + std::to_string(k) + ".png", 200, 200});
    return worn;
}

// The folder is joined directly to the key and so must end in a slash. Each vehicle contributes
// one file, number 0, with no minimum size.
std::vector<Worn> lightsOf(const char* folder, const std::vector<RideVehicle>& vehicles)
{
    std::vector<Worn> worn;
    worn.reserve(vehicles.size());
    for (const RideVehicle& vehicle : vehicles) worn.push_back({CarrierOverlay::file(folder + vehicle.key, 0), 0, 0});
    return worn;
}

std::vector<Worn> carWorn()
{
    std::vector<Worn> worn;
    for (const RideVehicle& vehicle : Car::sceneTable().vehicles) {
        // Two wheel frames are demanded for every car, whatever the row's own frame count says.
        const std::vector<Worn> wheels = framesOf("SpecialMode/CAR/" + vehicle.key, 2);
        worn.insert(worn.end(), wheels.begin(), wheels.end());
    }
    return worn;
}

// Trains wear a light; aircraft their rotor frames, if any; road vehicles two wheel frames.
std::vector<Worn> allVehicleWorn()
{
    std::vector<Worn> worn;
    for (const RideVehicle& vehicle : AllVehicle::sceneTable().vehicles) {
        const std::string stem = "SpecialMode/" + vehicle.pictureStem();
        std::vector<Worn> more = framesOf(stem, vehicle.frames);
        // For rail vehicles the frame list is replaced, not extended, so a train is asked for its
        // single light and for no animation frames.
        if (vehicle.lane == AllVehicle::RAIL) more = {{CarrierOverlay::file(stem, 0), 0, 0}};
        worn.insert(worn.end(), more.begin(), more.end());
    }
    return worn;
}

const char* const kVoiceFolders[] = {"english", "netherland", "korea",  "potu", "russian", "spanish", "turkey", "china",
                                     "japan",   "french",     "german", "indo", "thai",    "italy",   "vietnam"};
// Language files and voice folders are named differently, and the test loops over the two lists
// separately. A new language needs an entry in both to have its texts and its voices checked.
const char* const kLanguages[] = {"en", "nl", "kr", "pt", "ru", "sp", "tk", "cn",
                                  "jp", "fr", "ge", "id", "th", "it", "vi"};

// The four airliners share one recording. Any other key is cut at its first underscore and put in
// lower case, so a key "Bus_2" would give "bus.mp3"; a key without an underscore is used whole.
std::string spokenFile(const std::string& key)
{
    const std::string airliners[] = {"Airplane_c_A1", "Airplane_c2_A2", "Airplane_c3_A3", "Airplane_c4_A4"};
    if (std::find(std::begin(airliners), std::end(airliners), key) != std::end(airliners)) return "aeroplane2.mp3";
    std::string stem = key.substr(0, key.find('_'));
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    return stem + ".mp3";
}

// Supplies the label keys for scenes that name each vehicle separately.
std::vector<std::string> keysOf(const RideSceneData& table)
{
    std::vector<std::string> keys;
    for (const RideVehicle& vehicle : table.vehicles) keys.push_back(vehicle.key);
    return keys;
}

// Adds the case parameter to the shared fixture, leaving the plain tests above to run once.
class RideSceneAssets : public RideAssets, public ::testing::WithParamInterface<RideCase> {};

TEST_P(RideSceneAssets, EveryVehicleHasItsPicturesFramesSoundsAndTexts)
{
    const RideCase& c = GetParam();
    const RideSceneData& table = c.table();
    // Pieces are looked up by frame name below, so the sheets must be in the cache before the
    // loop.
    for (const char* sheet : {"NormalMode/CAR.plist", "NormalMode/AIR_BOAT.plist", "NormalMode/CTT_TRAIN.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const RideVehicle& vehicle : table.vehicles) {
        const std::string& key = vehicle.key;
        SCOPED_TRACE(key);
        std::string picture = table.pictureFormat;
        // Replaces the two characters of "%s" with the stem: "A/%s.png" and "B" give "A/B.png".
        // The format must contain "%s", since replace throws when given the not-found position.
        picture.replace(picture.find("%s"), 2, vehicle.pictureStem());
        EXPECT_TRUE(files->isFileExist(picture)) << picture;
        // A piece that is its ride picture has no sheet frame to look for, and its file was
        // checked just above.
        if (!c.pieceIsPicture(vehicle.pieceKey())) {
            EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(vehicle.pieceKey() + ".png"),
                      nullptr);
        }
        EXPECT_TRUE(files->isFileExist("Music/CarSound/" + key + ".mp3"));
        for (const char* folder : kVoiceFolders)
            EXPECT_TRUE(files->isFileExist(std::string("Music/Speaker/") + folder + "/" + spokenFile(key))) << folder;
    }
    // Runs once per scene, after the vehicle loop and outside its trace, so the messages carry the
    // file name.
    for (const Worn& worn : c.worn()) {
        engine::Sprite* sprite = engine::Sprite::create(worn.file);
        ASSERT_NE(sprite, nullptr) << worn.file;
        EXPECT_GE(sprite->getContentSize().width, worn.width) << worn.file;
        EXPECT_GE(sprite->getContentSize().height, worn.height) << worn.file;
    }
    for (const char* language : kLanguages) {
        rapidjson::Document texts;
        texts.Parse(files->getStringFromFile(std::string("Language/") + language + ".json").c_str());
        // Missing or malformed text does not parse to an object, and HasMember may only be called
        // on one.
        ASSERT_TRUE(texts.IsObject()) << language;
        // A scene with a label key shows one shared text, so only that key is needed; with an
        // empty label key every vehicle needs a text of its own.
        for (const std::string& key : table.labelKey.empty() ? keysOf(table) : std::vector<std::string>{table.labelKey})
            EXPECT_TRUE(texts.HasMember(key.c_str())) << language << " has no text for " << key;
    }
}

// The second function decides the piece check: never looks up every piece in the sheets, always
// looks up none, and isTrain suits the mixed scene, where only the trains use their pictures.
INSTANTIATE_TEST_SUITE_P(
    Scenes, RideSceneAssets,
    ::testing::Values(RideCase{"AirPlane", &AirPlane::sceneTable, &never, &airPlaneWorn},
                      RideCase{"Ship", &Ship::sceneTable, &never, &shipWorn},
                      RideCase{"AllVehicle", &AllVehicle::sceneTable, &isTrain, &allVehicleWorn},
                      RideCase{"Train", &Train::sceneTable, &always,
                               [] { return lightsOf("SpecialMode/TRAIN/", Train::sceneTable().vehicles); }},
                      RideCase{"CTT", &CTT::sceneTable, &never,
                               [] { return lightsOf("SpecialMode/CTT/", CTT::sceneTable().vehicles); }},
                      RideCase{"Car", &Car::sceneTable, &never, &carWorn}),
    [](const ::testing::TestParamInfo<RideCase>& info) { return std::string(info.param.name); });

} // namespace
