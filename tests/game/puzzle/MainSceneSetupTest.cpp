// The round set-up of normal mode: layout by screen shape, the draws of backgrounds and
// vehicles, the tray order and the fitting of the name labels.

#include "NormalModeFixture.h"

#include "app/AudioManager.h"
#include "app/LanguageManager.h"
#include "puzzle/MainScene.h"
#include "puzzle/NameLabel.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "engine/testing/RandomScript.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One screen shape and the layout it must lead to. The tray row is the tray's height divided by
// trayDivisor plus trayOffset, so a tray 270 high would put the row at 270 / 1.35 + 10 = 210 in
// the 3:2 case and at 270 / 1.5 + 5 = 185 in the 4:3 case.
struct LayoutCase {
    const char* name;
    engine::Size frame;
    const char* logLine;
    float trayDivisor;
    float trayOffset;
    float trayScaleY;
    // Extra height for the shadows alone, added after the tray offset; the tray row does not
    // include it.
    float shadowLift;
};

// Test names show the case name.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// Shadow lift divisors of the default draws' categories: city, air, construction.
const float kDefaultDivisors[] = {7, 5, 9};

} // namespace

class NormalLayout : public NormalModeFixture, public ::testing::WithParamInterface<LayoutCase> {};

// The expected positions are rebuilt from the sizes of the loaded images, so new artwork of
// another size does not break the test, while a changed divisor or offset does.
TEST_P(NormalLayout, TheScreenShapeChoosesTheTrayAndShadowLayout)
{
    const LayoutCase& c = GetParam();
    harness::BootOptions options;
    options.frameSize = c.frame;
    bootNormal(options);
    MainScene* scene = openMainScene();
    ASSERT_NE(scene, nullptr);

    // Three of the five shapes expect the same log line, so the line alone cannot tell the very
    // wide layout from the plain one; the shadow lift does that.
    EXPECT_TRUE(h.logged(c.logLine));
    EXPECT_FLOAT_EQ(scene->getTrayDivisor(), c.trayDivisor);
    EXPECT_FLOAT_EQ(scene->getTrayOffset(), c.trayOffset);
    EXPECT_FLOAT_EQ(scene->getShadowLift(), c.shadowLift);
    engine::Node* tray = &h.get("bg_choice");
    EXPECT_FLOAT_EQ(tray->getScaleY(), c.trayScaleY);
    const float row = tray->getContentSize().height / c.trayDivisor + c.trayOffset;
    EXPECT_FLOAT_EQ(scene->trayRowY(), row);

    // One panel's middle serves for all three shadows because the panels stand at the same height.
    // The tag of a panel is its background number, and the default draws put background 0 first.
    const float panelMiddle = h.findByTag(0)->getBoundingBox().getMidY();
    for (size_t i = 0; i < 3; ++i) {
        engine::Sprite* shadow = scene->getShadows()[i];
        // A shadow rises above the panel middle by a share of its own height, and the share
        // depends on the vehicle's category. A city shadow 140 high in the 3:2 frame stands 140 /
        // 7 + 10 + 0 = 30 above the middle.
        const float expected =
            panelMiddle + shadow->getContentSize().height / kDefaultDivisors[i] + c.trayOffset + c.shadowLift;
        EXPECT_FLOAT_EQ(shadow->getPositionY(), expected) << i;
        EXPECT_FLOAT_EQ(scene->getSprites()[i]->getPositionY(), row) << i;
        EXPECT_FLOAT_EQ(scene->getLabels()[i]->getPositionY(), row) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    NormalMode, NormalLayout,
    ::testing::Values(LayoutCase{"ThreeByTwo", {960, 640}, "___________ti le Iphone4", 1.35f, 10, 1.25f, 0},
                      LayoutCase{"SixteenByNine", {1334, 750}, "___________ti le Iphone5", 1.4f, 10, 1.05f, 0},
                      LayoutCase{"SixteenByTen", {1280, 800}, "___________ti le Iphone6", 1.5f, 5, 1, 0},
                      LayoutCase{"FourByThree", {1024, 768}, "___________ti le Iphone6", 1.5f, 5, 1, 0},
                      LayoutCase{"VeryWide", {2000, 900}, "___________ti le Iphone6", 1.5f, 5, 1, 100}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// From back to front the visible parts are panels 1, tray 18, ground shadows 19, vehicles with
// their shadows 20, emitter 21 and menu 100. A ground shadow has to stay between the tray and the
// vehicles: at 18 or less it could vanish behind the tray, and above 20 it would cover the vehicle
// it belongs to.
TEST_F(NormalModeFixture, TheRoundsNodesStandAtTheirDepths)
{
    bootNormal();
    MainScene* scene = openMainScene();
    ASSERT_NE(scene, nullptr);
    struct Named {
        const char* name;
        int z;
        bool visible;
    };
    // All four must be direct children of the scene layer, since local depths can be compared only
    // between nodes with the same parent.
    for (const Named& c : {Named{"bg_choice", 18, true}, Named{"menu", 100, true}, Named{"endImg", 0, false},
                           Named{"_emitter", 21, true}}) {
        engine::Node* node = h.find(c.name);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->getParent(), scene) << c.name;
        EXPECT_EQ(node->getLocalZOrder(), c.z) << c.name;
        EXPECT_EQ(node->isVisible(), c.visible) << c.name;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    auto* timer = &h.get<engine::Sprite>("endImg");
    EXPECT_EQ(timer->getSpriteFrame(), frames->getSpriteFrameByName("know.png"));
    EXPECT_EQ(timer->getPosition(), engine::Vec2(1334, 0));

    for (size_t i = 0; i < 3; ++i) {
        // The scene's lists run in parallel: entry i of the backgrounds, numbers, sprites,
        // shadows, ground shadows and labels all belong to panel i.
        const int number = scene->getUsedIndices()[i];
        EXPECT_EQ(h.findByTag(scene->getUsedBackgrounds()[i])->getLocalZOrder(), 1) << i;
        EXPECT_EQ(scene->getSprites()[i]->getLocalZOrder(), 20) << i;
        EXPECT_EQ(scene->getShadows()[i]->getLocalZOrder(), 20) << i;
        EXPECT_EQ(scene->getLabels()[i]->getLocalZOrder(), 20) << i;
        EXPECT_FALSE(scene->getLabels()[i]->isVisible()) << i;
        engine::Sprite* ground = scene->getGroundShadows()[i];
        EXPECT_EQ(ground->getLocalZOrder(), 19) << i;
        EXPECT_EQ(ground->getSpriteFrame(), frames->getSpriteFrameByName("vehicle_shadow.png")) << i;
        EXPECT_FLOAT_EQ(ground->getScaleX(), 0.7f) << i;
        EXPECT_FLOAT_EQ(ground->getScaleY(), 0.6f) << i;
        // Under its vehicle, a third lower.
        EXPECT_FLOAT_EQ(ground->getPositionX(), scene->getSprites()[i]->getPositionX()) << i;
        // Both heights are measured from the bottom of the scene, so a vehicle at 210 has its
        // ground shadow at 210 / 1.5 = 140.
        EXPECT_FLOAT_EQ(ground->getPositionY(), scene->getSprites()[i]->getPositionY() / 1.5f) << i;
        // Vehicle and target shadow carry the same number and the same scale, so the one covers
        // the other without resizing when it is dropped there.
        for (engine::Sprite* sprite : {scene->getSprites()[i], scene->getShadows()[i]}) {
            EXPECT_EQ(sprite->getTag(), number) << i;
            EXPECT_FLOAT_EQ(sprite->getScale(), 1.1f) << i;
        }
    }
}

// One full bob lasts 2.8 s: 1.4 s out to 5 right and 7 up, then 1.4 s back. The checks fall on the
// two turning points, where the offset is known exactly.
TEST_F(NormalModeFixture, TheHomeButtonBobsInTheTopRightCorner)
{
    bootNormal();
    openMainScene();
    engine::Node* home = h.get("menu").getChildren().front();
    const engine::Size size = home->getContentSize();
    // The inset comes from the unscaled size: a button 180 wide rests 50 from the right edge,
    // although it is drawn at 0.6.
    const engine::Vec2 rest(1334 - size.width / 3.6f, 750 - size.height / 3.6f);
    EXPECT_FLOAT_EQ(home->getScale(), 0.6f);
    // Opening the scene has already stepped one frame, which is taken off here so that the check
    // lands on the turning point.
    h.run(1.4f - harness::Harness::kFrame);
    EXPECT_NEAR(home->getPositionX(), rest.x + 5, 0.01f);
    EXPECT_NEAR(home->getPositionY(), rest.y + 7, 0.01f);
    h.run(1.4f);
    EXPECT_NEAR(home->getPositionX(), rest.x, 0.01f);
    EXPECT_NEAR(home->getPositionY(), rest.y, 0.01f);
}

// The draws are queued by hand because queueRound() writes exactly one background and one vehicle
// per panel and so has no place for a rejected value. The ten values split into 3 3 for the first
// panel, 0 3 4 for the second, 0 1 4 6 for the third and a final 0 for the tray.
TEST_F(NormalModeFixture, RepeatedDrawsAreDrawnAgainSoNoBackgroundOrNumberRepeats)
{
    bootNormal();
    // Air 3, then a city background whose number 3 is taken, then city again and number 4.
    engine::testing::RandomScript::queue({3, 3, 0, 3, 4, 0, 1, 4, 6, 0});
    engine::Scene* built = MainScene::createScene();
    ASSERT_NE(built, nullptr);
    engine::Director::getInstance()->runWithScene(built);
    h.step();
    MainScene* scene = mainScene();

    EXPECT_EQ(scene->getUsedBackgrounds(), (std::vector<int>{3, 0, 1}));
    // Numbers must differ across the whole round and not just within a category: the city vehicle
    // 3 is refused because the air vehicle 3 is already in play. The number is also the tag that
    // links a vehicle to its shadow, so a repeat would make two pairs look alike.
    EXPECT_EQ(scene->getUsedIndices(), (std::vector<int>{3, 4, 6}));
    EXPECT_EQ(scene->getRoundNames(), (std::vector<std::string>{"Airplane_c4_A4", "Car_c2_C5", "Convertible_c_C7"}));
    for (size_t i = 0; i < 3; ++i) {
        const std::string& key = scene->getRoundNames()[i];
        const int number = scene->getUsedIndices()[i];
        EXPECT_EQ(scene->getSprites()[i]->getName(), key);
        EXPECT_EQ(scene->getShadows()[i]->getName(), key);
        EXPECT_EQ(scene->getLabels()[i]->getName(), key);
        EXPECT_EQ(scene->getSprites()[i]->getTag(), number);
        EXPECT_EQ(scene->getShadows()[i]->getTag(), number);
        EXPECT_EQ(scene->getGroundShadows()[i]->getTag(), number);
        // The label shares the name but not the number, so a search by number finds no label.
        EXPECT_EQ(scene->getLabels()[i]->getTag(), engine::Node::INVALID_TAG);
        EXPECT_EQ(scene->getShadows()[i]->getTextureKey(), "NormalMode/NormalShadow/" + key + "_sd.png");
        EXPECT_EQ(scene->getLabels()[i]->getString(), LanguageManager::getInstance()->getStringForKey(key));
    }
}

// The panel centres fall at x 222.5, 667 and 1111.5, and at y 750 - 345 = 405. The height uses the
// unscaled 690, so the vertical scale of 1.2 stretches a panel without moving its centre.
TEST_F(NormalModeFixture, PanelsStandLeftCentreAndRightAtTheTop)
{
    bootNormal();
    MainScene* scene = openMainScene();
    const std::vector<int> backgrounds = {0, 3, 7};
    const float xs[] = {445.0f / 2, 1334.0f / 2, 1334 - 445.0f / 2};
    for (size_t m = 0; m < 3; ++m) {
        engine::Node* panel = h.findByTag(backgrounds[m]);
        ASSERT_NE(panel, nullptr) << m;
        EXPECT_FLOAT_EQ(panel->getPositionX(), xs[m]);
        EXPECT_FLOAT_EQ(panel->getPositionY(), 750 - 690.0f / 2);
        EXPECT_FLOAT_EQ(panel->getScaleY(), 1.2f);
        // Shadow and label take the x of their panel, whereas the vehicles are placed by the tray
        // draw and need not stand below their own panel.
        EXPECT_FLOAT_EQ(scene->getShadows()[m]->getPositionX(), xs[m]);
        EXPECT_FLOAT_EQ(scene->getLabels()[m]->getPositionX(), xs[m]);
    }
}

// Which vehicle (index into sprites) stands left, centre and right for each tray draw.
class NormalTrayOrder : public NormalModeFixture, public ::testing::WithParamInterface<std::vector<int>> {};

// The parameter holds the tray draw followed by the sprite indices expected left, centre and
// right. The outer two are pushed outwards according to their own width: a vehicle 200 wide moves
// by 200 * 1.1 / 8 = 27.5, to 306 on the left or 1028 on the right.
TEST_P(NormalTrayOrder, TheTrayDrawShufflesTheVehicles)
{
    bootNormal();
    RoundDraws draws = defaultDraws();
    draws.tray = GetParam()[0];
    MainScene* scene = openMainScene(draws);
    const float w = 1334;
    engine::Sprite* left = scene->getSprites()[static_cast<size_t>(GetParam()[1])];
    engine::Sprite* centre = scene->getSprites()[static_cast<size_t>(GetParam()[2])];
    engine::Sprite* right = scene->getSprites()[static_cast<size_t>(GetParam()[3])];
    // The offset is a quarter of half the vehicle's scaled width.
    EXPECT_FLOAT_EQ(left->getPositionX(), w / 4 - left->getContentSize().width * 1.1f / 2 / 4);
    EXPECT_FLOAT_EQ(centre->getPositionX(), w / 2);
    EXPECT_FLOAT_EQ(right->getPositionX(), 3 * w / 4 + right->getContentSize().width * 1.1f / 2 / 4);
}

// In none of the three orders does every vehicle stand under its own panel; draw 0, for example,
// puts the vehicle of the second panel on the left, the third in the centre and the first on the
// right.
INSTANTIATE_TEST_SUITE_P(NormalMode, NormalTrayOrder,
                         ::testing::Values(std::vector<int>{0, 1, 2, 0}, std::vector<int>{1, 1, 0, 2},
                                           std::vector<int>{2, 2, 0, 1}),
                         [](const ::testing::TestParamInfo<std::vector<int>>& info) {
                             return "Draw" + std::to_string(info.param[0]);
                         });

namespace {

struct LabelCase {
    const char* name;
    const char* language;
    // Background and vehicle number of the first panel.
    int background;
    int vehicle;
    // Expected both in the scene's own list of label scales and on the label itself, so the two
    // must be kept in step.
    float scale;
    float lineWidth;
};

// Test names show the case name.
void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }

} // namespace

class NormalLabelFit : public NormalModeFixture, public ::testing::WithParamInterface<LabelCase> {};

// The fit depends on language and vehicle together. The same city vehicle 25 is shrunk in German
// and in Dutch, but sea vehicle 5 is shrunk in German only.
TEST_P(NormalLabelFit, LongNamesAndSomeLanguagesGetTheirOwnFit)
{
    const LabelCase& c = GetParam();
    harness::BootOptions options;
    options.language = c.language;
    bootNormal(options);
    // The other two panels are fixed to backgrounds 8 and 7 with vehicles 1 and 2. A case must not
    // use these values for the first panel, because a repeated draw is rejected and the rest of
    // the queued values would then move up by one.
    MainScene* scene = openMainScene({{c.background, 8, 7}, {c.vehicle, 1, 2}, 0});
    ASSERT_NE(scene, nullptr);
    NameLabel* label = scene->getLabels()[0];
    EXPECT_FLOAT_EQ(scene->getLabelScales()[0], c.scale);
    EXPECT_FLOAT_EQ(label->getScale(), c.scale);
    EXPECT_FLOAT_EQ(label->getMaxLineWidth(), c.lineWidth);
}

INSTANTIATE_TEST_SUITE_P(NormalMode, NormalLabelFit,
                         ::testing::Values(LabelCase{"Plain", "en", 0, 0, 0.7f, 500},
                                           LabelCase{"GermanRoadSweeper", "de", 0, 25, 0.5f, 800},
                                           LabelCase{"GermanHovercraft", "de", 5, 5, 0.5f, 800},
                                           LabelCase{"DutchRoadSweeper", "nl", 0, 25, 0.5f, 800},
                                           LabelCase{"DutchHovercraft", "nl", 5, 5, 0.7f, 500},
                                           LabelCase{"LongGermanName", "de", 3, 14, 0.63f, 730},
                                           LabelCase{"LongIndonesianName", "id", 3, 14, 0.63f, 730},
                                           LabelCase{"Japanese", "ja", 0, 0, 0.7f, 420},
                                           LabelCase{"Korean", "ko", 0, 0, 0.7f, 420}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST_F(NormalModeFixture, AMissingLocalisationShowsTheFallbackText)
{
    // The second argument skips reading the language file, so no key has a text. The round must
    // still be built, with every label showing the fallback.
    bootNormal(harness::BootOptions(), false);
    MainScene* scene = openMainScene();
    for (NameLabel* label : scene->getLabels()) EXPECT_EQ(label->getString(), "KO CO");
}

// Opening the first round stores the NORMAL_GUI flag, and the next scene finds it set and adds no
// guide. The flag lives in UserDefault and not in the scene, which is why a new scene still knows
// about it.
TEST_F(NormalModeFixture, TheDragGuideShowsOnTheFirstRoundOnly)
{
    bootNormal();
    MainScene* scene = openMainScene();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("NORMAL_GUI"));
    // Counts the guide hands by texture, as the sprite is not looked up by a name of its own; a
    // count also catches a guide added twice.
    auto hands = [this] {
        size_t count = 0;
        for (engine::Node* node : h.findAll("")) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite && sprite->getTextureKey() == "Home/guide.png") ++count;
        }
        return count;
    };
    EXPECT_EQ(hands(), 1u);

    // No draws are queued for this round, as the test looks at nothing that depends on them. The
    // new scene is built while the old one still runs, so their addresses differ and the
    // comparison below is meaningful. The old pointer is only compared after this and must not be
    // dereferenced.
    engine::Director::getInstance()->replaceScene(MainScene::createScene());
    h.step();
    EXPECT_NE(mainScene(), scene);
    EXPECT_EQ(hands(), 0u);
}

namespace {

// The paths are listed in panel order, the spoken name before the engine sound of the same
// vehicle.
struct PreloadCase {
    const char* name;
    std::vector<int> backgrounds;
    std::vector<int> vehicles;
    std::vector<std::string> paths;
};

// Test names show the case name.
void PrintTo(const PreloadCase& c, std::ostream* out) { *out << c.name; }

} // namespace

class NormalPreload : public NormalModeFixture, public ::testing::WithParamInterface<PreloadCase> {};

// The spoken name is the key's stem up to its first "_" (the whole key without one), in lower
// case; the airliners share one recording.
TEST_P(NormalPreload, EachRoundPreloadsItsNamesAndEngineSoundsIntoTheSoundCache)
{
    bootNormal();
    openMainScene({GetParam().backgrounds, GetParam().vehicles, 0});
    // Compares the whole list, so a missing, additional, repeated or reordered entry fails the
    // test.
    EXPECT_EQ(AudioManager::_ListSound, GetParam().paths);
}

// The spoken path is derived from the key while the engine path keeps it unchanged:
// MotorGrader_C_CT13 gives motorgrader.mp3 for the voice and MotorGrader_C_CT13.mp3 for the
// engine. Airplane_c2_A2 is the exception to the stem rule, with aeroplane2.mp3 as its voice.
INSTANTIATE_TEST_SUITE_P(
    NormalMode, NormalPreload,
    ::testing::Values(PreloadCase{"Stems",
                                  {0, 3, 7},
                                  {0, 1, 2},
                                  {"Music/Speaker/english/ambulance.mp3", "Music/CarSound/Ambulance_c_C1.mp3",
                                   "Music/Speaker/english/aeroplane2.mp3", "Music/CarSound/Airplane_c2_A2.mp3",
                                   "Music/Speaker/english/bulldozer.mp3", "Music/CarSound/Bulldozer_c_CT2.mp3"}},
                      PreloadCase{"KeysWithoutUnderscore",
                                  {0, 3, 1},
                                  {21, 15, 25},
                                  {"Music/Speaker/english/pickuptruck.mp3", "Music/CarSound/pickuptruck.mp3",
                                   "Music/Speaker/english/rocket.mp3", "Music/CarSound/Rocket.mp3",
                                   "Music/Speaker/english/roadsweepers.mp3", "Music/CarSound/RoadSweepers.mp3"}},
                      PreloadCase{"MixedCaseStems",
                                  {7, 5, 8},
                                  {13, 10, 4},
                                  {"Music/Speaker/english/motorgrader.mp3", "Music/CarSound/MotorGrader_C_CT13.mp3",
                                   "Music/Speaker/english/sailboat.mp3", "Music/CarSound/SailBoat_c2_B11.mp3",
                                   "Music/Speaker/english/train.mp3", "Music/CarSound/Train_c5_T5.mp3"}}),
    [](const ::testing::TestParamInfo<PreloadCase>& info) { return info.param.name; });

// Three rounds draw all nine backgrounds, each panel asking for the last vehicle of its list, so
// the boundaries of the background-to-category rule are all crossed.
class NormalBackgroundCategory : public NormalModeFixture, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(NormalBackgroundCategory, EachBackgroundCarriesAVehicleOfItsCategory)
{
    // Category of each background: 0 city, 1 air, 2 sea, 3 construction, 4 train.
    const size_t kCategoryOf[] = {0, 0, 0, 1, 1, 2, 2, 3, 4};
    // Taken from the scene, so the test follows the lists when vehicles are added at their end or
    // removed.
    const std::vector<std::vector<std::string>>& lists = MainScene::vehicleCategories();
    bootNormal();
    RoundDraws draws;
    draws.backgrounds = GetParam();
    // The last index of a list is its size minus one. The three lists of a round need different
    // lengths: two of equal length would ask for the same number twice, and the redraw would use
    // up a value meant for a later draw.
    for (int b : draws.backgrounds) draws.vehicles.push_back(static_cast<int>(lists[kCategoryOf[b]].size()) - 1);
    MainScene* scene = openMainScene(draws);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getRoundNames().size(), 3u);
    for (size_t m = 0; m < 3; ++m) {
        const int b = draws.backgrounds[m];
        const std::vector<std::string>& list = lists[kCategoryOf[b]];
        const std::string& key = scene->getRoundNames()[m];
        EXPECT_EQ(key, list.back()) << "background " << b;
        // Equal x positions show that the background really stands in the panel where its vehicle
        // belongs, which the names alone would not prove.
        EXPECT_EQ(h.findByTag(b)->getPositionX(), scene->getShadows()[m]->getPositionX()) << "background " << b;
    }
}

// Each round mixes three different categories: city, air and sea twice, then city, construction
// and train.
INSTANTIATE_TEST_SUITE_P(NormalMode, NormalBackgroundCategory,
                         ::testing::Values(std::vector<int>{0, 3, 5}, std::vector<int>{1, 4, 6},
                                           std::vector<int>{2, 7, 8}));
