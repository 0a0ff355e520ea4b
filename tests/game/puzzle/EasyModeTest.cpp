// Easy mode played through the harness: the round's draws, drops, the three-timer end of a won
// round, next, play-again and home.

#include "GameFixture.h"

#include "app/AudioManager.h"
#include "app/LanguageManager.h"
#include "puzzle/BallEndGame.h"
#include "puzzle/EasyMode.h"

#include "engine/AnimatedLabel.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/RandomScript.h"
#include "sdk/testing/AdsScript.h"
#include "sdk/testing/BridgeScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>

using engine::Vec2;
using engine::testing::AudioLog;
using harness::Harness;

namespace {

constexpr float kWidth = 1334;
constexpr float kHeight = 750;

// The draws of a round: category, background, the three candidates (indices into the category's
// list; the last is the answer) and the column order.
struct EasyDraws {
    // The defaults give a land round: list entries 0, 3 and 5 as candidates, with entry 5 as the
    // answer.
    int category = 1;
    int background = 0;
    std::vector<int> candidates = {0, 3, 5};
    int column = 0;
};

bool near(const Vec2& a, const Vec2& b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

// The log is not cleared between checks; a test takes its length as a mark and later asks
// playedSince for what came after it.
size_t playMark() { return AudioLog::plays().size(); }

std::vector<std::string> playedSince(size_t mark)
{
    // A mark equal to the current length gives an empty list. The same mark can be used again, and
    // the result then grows with each new sound.
    std::vector<std::string> paths;
    const std::vector<engine::testing::AudioCall> plays = AudioLog::plays();
    for (size_t i = mark; i < plays.size(); ++i) paths.push_back(plays[i].path);
    return paths;
}

} // namespace

class EasyModeTest : public GameFixture {
protected:
    void SetUp() override { bootEasy(); }

    void bootEasy(harness::BootOptions options = harness::BootOptions())
    {
        bootServices(std::move(options));
        // The frames must be in the cache before a round is built, because neither open() nor the
        // tests load the sheets.
        for (const char* sheet : {"Home/ballDeal.plist", "images/uigame.plist", "Home/spriteSmall.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        LanguageManager::getInstance()->readFile();
        sdk::testing::AdsScript::setMode(sdk::testing::AdsScript::Mode::MANUAL);
    }

    static void queueRound(const EasyDraws& draws)
    {
        // The order must match the order in which the round draws. The defaults give 1, 0, 0, 3,
        // 5, 0: category, background, three candidates, column. A new draw in the scene has to be
        // added at the same place here.
        std::vector<int> values = {draws.category, draws.background};
        values.insert(values.end(), draws.candidates.begin(), draws.candidates.end());
        values.push_back(draws.column);
        engine::testing::RandomScript::queue(values);
    }

    EasyMode* open(const EasyDraws& draws = EasyDraws())
    {
        queueRound(draws);
        engine::Scene* scene = EasyMode::createScene();
        if (!scene) return nullptr;
        engine::Director::getInstance()->runWithScene(scene);
        // The scene takes its first frame here, so the caller gets a round that is already
        // running.
        h.step();
        return easy();
    }

    EasyMode* easy() const
    {
        // Looks the layer up in the running scene each time instead of keeping a pointer, so it
        // stays right if the scene changes.
        engine::Scene* scene = h.runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<EasyMode*>(child)) return layer;
        return nullptr;
    }

    // The index is that of the draw, not the place in the column. It holds while the round is
    // open; placing the answer shortens the list.
    engine::Sprite* candidate(size_t i) const { return easy()->getSprites()[i]; }

    // Drags candidate i onto the shadow and lets the column settle.
    void dropOnShadow(engine::Sprite* dragged)
    {
        h.drag(Harness::worldCentre(dragged), Harness::worldCentre(&h.get("foo_off")));
        // This second is part of the time since the win; tests that measure the timers add 1.0 for
        // it.
        h.run(1.0f);
    }
    // The answer is drawn last, so it is at the back of the list for as long as it has not been
    // placed.
    void win() { dropOnShadow(easy()->getSprites().back()); }

    // Steps until `path` is played; the seconds it took, or -1.
    float secondsUntilPlayed(const std::string& path, float limit = 12)
    {
        // Only sounds after this call count, so the same path played earlier is not found. Failing
        // with -1 also spoils the sums in the tests: 1.0 + (-1) = 0 is far from any expected time.
        const size_t mark = playMark();
        for (float t = 0; t < limit; t += Harness::kFrame) {
            for (const std::string& played : playedSince(mark))
                if (played == path) return t;
            h.step();
        }
        return -1;
    }
    float secondsUntilControls(float limit = 12)
    {
        for (float t = 0; t < limit; t += Harness::kFrame) {
            // Looks before stepping, so controls that are already there give 0.
            if (h.find("nextBtn")) return t;
            h.step();
        }
        return -1;
    }
};

// --- round set-up ---------------------------------------------------------------------------------

struct CategoryCase {
    const char* name;
    int category;
    int backgroundDraw;
    const char* background;
    // Index of the category's list in EasyMode::vehicleLists().
    size_t list;
    // The column draw, which picks the order given in columnOrder.
    int column;
    // Candidate at the bottom, middle and top of the column.
    std::vector<size_t> columnOrder;
};

void PrintTo(const CategoryCase& c, std::ostream* out) { *out << c.name; }

class EasyRoundSetUp : public EasyModeTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(EasyRoundSetUp, TheCategoryChoosesBackgroundListAndTheColumn)
{
    const CategoryCase& c = GetParam();
    EasyDraws draws;
    draws.category = c.category;
    draws.background = c.backgroundDraw;
    draws.column = c.column;
    EasyMode* scene = open(draws);
    ASSERT_NE(scene, nullptr);
    const std::vector<std::string>& list = EasyMode::vehicleLists()[c.list];

    EXPECT_EQ(h.get<engine::Sprite>("bg").getTextureKey(), c.background);
    EXPECT_EQ(scene->getVehicleList(), list);
    ASSERT_EQ(scene->getSprites().size(), 3u);
    // Entry 5, because the default candidates are 0, 3, 5 and the last one is the answer.
    const std::string answer = list[5];
    EXPECT_EQ(scene->answerKey(), answer);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(candidate(i)->getTextureKey(), "EasyMode/" + list[static_cast<size_t>(draws.candidates[i])] + ".png");
    auto* shadow = &h.get<engine::Sprite>("foo_off");
    EXPECT_EQ(shadow->getTextureKey(), "EasyMode/" + answer + "_sd.png");
    EXPECT_EQ(shadow->getTag(), 199);
    // About (889.3, 421.3) on the 1334 x 750 screen.
    EXPECT_EQ(shadow->getPosition(), Vec2(2 * kWidth / 3, kHeight / 1.78f));
    // Only the answer's marker lies on the shadow.
    EXPECT_EQ(scene->getTargetMarkers()[2]->getPosition(), shadow->getPosition());
    // At x = 2668, a full screen width beyond the right edge, so a wrong candidate cannot reach
    // its target on screen.
    EXPECT_EQ(scene->getTargetMarkers()[0]->getPosition(), Vec2(2 * kWidth, kHeight / 2));
    EXPECT_EQ(scene->getTargetMarkers()[1]->getPosition(), Vec2(2 * kWidth, kHeight / 2));

    // A third of the first candidate's width is the x of the whole column, whatever the widths of
    // the other two.
    const float x = candidate(0)->getContentSize().width / 3;
    const float ys[] = {kHeight / 4, kHeight / 2, 3 * kHeight / 4};
    // For the order {1, 0, 2}, candidate 1 is at the bottom near y 187.5, candidate 0 in the
    // middle near 375 and candidate 2 on top near 562.5, each raised by a ninth of its own height.
    // The home marker lies exactly there, as it is where a miss sends the candidate back to.
    for (size_t place = 0; place < 3; ++place) {
        engine::Sprite* placed = candidate(c.columnOrder[place]);
        EXPECT_FLOAT_EQ(placed->getPositionX(), x) << place;
        EXPECT_FLOAT_EQ(placed->getPositionY(), ys[place] + placed->getContentSize().height / 9) << place;
        EXPECT_EQ(scene->getHomeMarkers()[c.columnOrder[place]]->getPosition(), placed->getPosition());
        EXPECT_FLOAT_EQ(placed->getScale(), 0.6f);
    }
    auto* label = &h.get<engine::AnimatedLabel>("lblName");
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getTag(), 200);
    EXPECT_EQ(label->getString(), LanguageManager::getInstance()->getStringForKey(answer));
}

// Categories 1 and 2 share list 1. The background draw counts from zero while the file names count
// from one, so draw 3 gives A4 or C4.
INSTANTIATE_TEST_SUITE_P(EasyMode, EasyRoundSetUp,
                         ::testing::Values(CategoryCase{"Air", 0, 3, "Background/A4.png", 0, 0, {1, 0, 2}},
                                           CategoryCase{"Land", 1, 0, "Background/C1.png", 1, 1, {1, 2, 0}},
                                           CategoryCase{"LandToo", 2, 3, "Background/C4.png", 1, 2, {2, 1, 0}},
                                           CategoryCase{"Sea", 3, 4, "Background/B5.png", 2, 0, {1, 0, 2}}),
                         [](const ::testing::TestParamInfo<CategoryCase>& info) {
                             return std::string(info.param.name);
                         });

// The label's place follows its width: a text of n wide letters, written into a language file
// found before the pack's.
struct LabelCase {
    // The letter count sets the width; minWidth (exclusive) and maxWidth (inclusive) name the band
    // the label must fall in.
    const char* name;
    int letters;
    float minWidth;
    float maxWidth;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }

class EasyLabelPlace : public EasyModeTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(EasyLabelPlace, WideNamesMoveTowardsTheCentreAndUp)
{
    const LabelCase& c = GetParam();
    // The key is the answer of the default round, entry 5 of the land list, so the generated text
    // ends up in the label.
    writeAsset("Language/en.json", "{\"pickuptruck\": \"" + std::string(static_cast<size_t>(c.letters), 'M') + "\"}");
    // The second argument puts the folder in front of the others. SetUp has already read the
    // language file, so it must be read again after this and before the round is opened.
    engine::FileUtils::getInstance()->addSearchPath(assets.path(), true);
    LanguageManager::getInstance()->readFile();
    open();
    auto* label = &h.get<engine::AnimatedLabel>("lblName");
    const float cw = label->getContentSize().width;
    // Ensures that the row really tests its own band; with other font metrics the text could slip
    // into the next one and the position check would prove something else.
    ASSERT_GT(cw, c.minWidth);
    ASSERT_LE(cw, c.maxWidth);
    // The later conditions override the earlier ones, so their order matters. A width of 900 gives
    // x = 667 + 150 = 817 at y 191; a width of 1100 passes both and gives x of about 850.3 at y
    // 245.
    Vec2 expected(2 * kWidth / 3, kHeight / 6 + 66);
    if (cw > 800) expected = Vec2(kWidth / 2 + cw / 6, kHeight / 6 + 66);
    if (cw > 1000) expected = Vec2(kWidth / 2 + cw / 6, kHeight / 6 + 120);
    EXPECT_TRUE(near(label->getPosition(), expected)) << label->getPositionX() << ", " << label->getPositionY();
    EXPECT_FLOAT_EQ(label->getScale(), 0.7f);
}

INSTANTIATE_TEST_SUITE_P(EasyMode, EasyLabelPlace,
                         ::testing::Values(LabelCase{"Short", 10, 0, 800}, LabelCase{"Wide", 40, 800, 1000},
                                           LabelCase{"VeryWide", 55, 1000, 1334}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// --- drops ----------------------------------------------------------------------------------------

TEST_F(EasyModeTest, AWrongCandidateOnTheShadowFailsAndEveryCandidateSlidesHome)
{
    EasyMode* scene = open();
    const size_t mark = playMark();
    dropOnShadow(candidate(0));
    // The whole list is compared, so the fail sound must be the only one, with no chime beside it.
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Music/fail.mp3"});
    EXPECT_EQ(scene->getWinCount(), 0);
    // Covers the two candidates that were not dragged as well, as a miss must leave the complete
    // column in place.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(candidate(i)->getPosition(), scene->getHomeMarkers()[i]->getPosition())) << i;
        EXPECT_FLOAT_EQ(candidate(i)->getScale(), 0.6f);
    }
    EXPECT_TRUE(h.get("foo_off").isVisible());
}

TEST_F(EasyModeTest, TheAnswerOnTheShadowWinsWithTwoChimesBalloonsAndTheNameShown)
{
    EasyMode* scene = open();
    // The pointers are taken before the win, because placing the answer shortens getSprites() and
    // the indices no longer fit.
    engine::Sprite* answer = candidate(2);
    engine::Sprite* others[] = {candidate(0), candidate(1)};
    const size_t mark = playMark();
    win();
    // The order counts too: both chimes come before the cheer.
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Music/magic1.mp3", "Music/magic6.mp3", "Music/Yay.mp3"}));
    EXPECT_TRUE(scene->isWon());
    EXPECT_EQ(scene->getWinCount(), 1);
    EXPECT_EQ(answer->getPosition(), Vec2(2 * kWidth / 3, kHeight / 1.78f));
    // The answer grows from its column scale of 0.6 to this size on the shadow's place, while the
    // shadow and the other two are hidden.
    EXPECT_FLOAT_EQ(answer->getScale(), 1.35f);
    EXPECT_FALSE(h.get("foo_off").isVisible());
    for (engine::Sprite* other : others) EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(h.get("lblName").isVisible());
    auto* reward = dynamic_cast<BallEndGame*>(h.find("layerBallEnd"));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getLocalZOrder(), 101);
    // Positive, so the balloons are pulled upwards, more gently than with the 15 used in the
    // reward's own tests.
    EXPECT_FLOAT_EQ(h.runningScene()->getPhysicsWorld()->getGravity().y, 5);
}

// --- the end of a won round -----------------------------------------------------------------------

struct EndCase {
    // One round end: the category and font decide the label's animation and its length.
    const char* name;
    int category;
    std::string fontColor;
    const char* animation;
    float duration;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EasyEnd : public EasyModeTest, public ::testing::WithParamInterface<EndCase> {};

// With w = 1334 the timers start at 667: the name at 667 / 110, the engine sound at 667 / 95 and
// the controls at 667 / 85 seconds after the win.
TEST_P(EasyEnd, NameThenEngineSoundThenControlsEachOnce)
{
    const EndCase& c = GetParam();
    // Set before the round is opened, so that it holds from the building of the label to its
    // animation.
    LanguageManager::fontColor = c.fontColor;
    EasyDraws draws;
    draws.category = c.category;
    EasyMode* scene = open(draws);
    const std::string answer = scene->answerKey();
    // The voice file is named after the part of the key before the first underscore, in lower
    // case: a key Foo_2 would give foo. Without an underscore find returns npos and the whole key
    // is kept. The lambda takes an unsigned char because tolower is undefined for negative values.
    std::string stem = answer.substr(0, answer.find('_'));
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const std::string voice = "Music/Speaker/english/" + stem + ".mp3";
    win();
    // Seconds since the drop: the drop's own settling, then each wait in turn.
    float elapsed = 1.0f + secondsUntilPlayed(voice);
    // About 6.06 s after the win; the engine sound follows at about 7.02 s and the controls at
    // about 7.85 s. Each wait starts where the one before ended, so the sum stays the time since
    // the drop.
    EXPECT_NEAR(elapsed, 667.0f / 110, 0.05f);
    auto* label = &h.get<engine::AnimatedLabel>("lblName");
    EXPECT_EQ(label->getLastAnimation().name, c.animation);
    EXPECT_FLOAT_EQ(label->getLastAnimation().duration, c.duration);
    // The engine sound uses the complete key with its case kept, unlike the voice.
    elapsed += secondsUntilPlayed("Music/CarSound/" + answer + ".mp3");
    EXPECT_NEAR(elapsed, 667.0f / 95, 0.05f);
    elapsed += secondsUntilControls();
    EXPECT_NEAR(elapsed, 667.0f / 85, 0.05f);
    // The won state ends and the reward is gone by the time the controls appear.
    EXPECT_FALSE(scene->isWon());
    EXPECT_EQ(h.find("layerBallEnd"), nullptr);
    ASSERT_NE(h.find("playAgain"), nullptr);
    EXPECT_EQ(h.get("nextBtn").getTag(), 5);
    EXPECT_EQ(h.get("playAgain").getTag(), 6);
    const size_t mark = playMark();
    // Nearly twice the longest timer, so one that started over would be heard in this time. It
    // also lets the two buttons reach the places checked next.
    h.run(15);
    EXPECT_TRUE(playedSince(mark).empty()) << "no timer fires twice";
    EXPECT_TRUE(near(h.get("nextBtn").getPosition(), Vec2(kWidth / 6, kHeight / 3.6f + 60)));
    EXPECT_TRUE(near(h.get("playAgain").getPosition(), Vec2(kWidth / 6, kHeight * 0.25f * 2.8f + 50)));

    // After the round the label speaks again with a swell and the shadow replays the engine sound.
    h.tap(Harness::worldCentre(label));
    // The mark from before the wait still serves, since nothing was played in it. The next check
    // therefore lists both sounds.
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{voice});
    EXPECT_EQ(label->getLastAnimation().name, "swell");
    h.tap(Harness::worldCentre(&h.get("foo_off")));
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{voice, "Music/CarSound/" + answer + ".mp3"}));
}

// The Chinese and Japanese fonts replace the category's animation with a swell: the Chinese row is
// category 1, which otherwise jumps. The Korean font leaves the category's choice alone.
INSTANTIATE_TEST_SUITE_P(EasyMode, EasyEnd,
                         ::testing::Values(EndCase{"Air", 0, "font_latin_color", "flyInFromBottom", 1.0f},
                                           EndCase{"Land", 1, "font_latin_color", "jump", 1.0f},
                                           EndCase{"LandToo", 2, "font_latin_color", "flyInFromLeft", 0.7f},
                                           EndCase{"Sea", 3, "font_latin_color", "flyInFromLeft", 0.7f},
                                           EndCase{"Chinese", 1, "font_cn_color", "swell", 0.7f},
                                           EndCase{"Japanese", 0, "font_jp_color", "swell", 0.7f},
                                           EndCase{"KoreanKeepsTheCategory", 0, "font_kr_color", "flyInFromBottom",
                                                   1.0f}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// --- next, play again, home -----------------------------------------------------------------------

TEST_F(EasyModeTest, PlayAgainRestoresTheRoundWhichTheFirstCorrectDropWinsAgain)
{
    EasyMode* scene = open();
    win();
    secondsUntilControls();
    h.run(7.5f);
    const size_t mark = playMark();
    h.tap(Harness::worldCentre(&h.get("playAgain")));
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Music/click.mp3"});
    EXPECT_EQ(h.find("playAgain"), nullptr);
    EXPECT_EQ(h.find("nextBtn"), nullptr);
    EXPECT_EQ(scene->getWinCount(), 0);
    EXPECT_EQ(AudioManager::clickONE, 0);
    // Looks at the last event logged, so the replay must be reported after anything the round
    // logged before it.
    EXPECT_EQ(analyticsCalls("logEvent").back().args,
              (std::vector<std::string>{"CLICK_REPLAY_EASY", "ReplayEasy", "1"}));
    h.run(0.5f);
    EXPECT_FALSE(h.get("lblName").isVisible());
    EXPECT_TRUE(h.get("foo_off").isVisible());
    ASSERT_EQ(scene->getSprites().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(candidate(i)->isVisible());
        EXPECT_TRUE(near(candidate(i)->getPosition(), scene->getHomeMarkers()[i]->getPosition())) << i;
        EXPECT_FLOAT_EQ(candidate(i)->getScale(), 0.6f);
    }
    // The label and shadow are silent again while the round is replayed.
    const size_t silent = playMark();
    h.tap(Harness::worldCentre(&h.get("lblName")));
    EXPECT_TRUE(playedSince(silent).empty());

    // Works as in the first round because the replay has put the answer back at the end of the
    // list.
    win();
    EXPECT_TRUE(scene->isWon());
    EXPECT_EQ(scene->getWinCount(), 1);
    // The full 7.85 s again; a timer that went on from where it had stopped would bring the
    // controls early.
    EXPECT_NEAR(1.0f + secondsUntilControls(), 667.0f / 85, 0.05f) << "the timers restart from the centre";
}

TEST_F(EasyModeTest, IsRegisteredForTheModeList)
{
    // The registration is by name, so the scene can be made without calling EasyMode directly. It
    // is built but not run here, and its first child must be the mode's layer.
    EXPECT_TRUE(SceneSwitcher::hasScene("EasyMode"));
    engine::Scene* scene = SceneSwitcher::createScene("EasyMode");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildren().front()->getDescription(), "EasyMode");
}
