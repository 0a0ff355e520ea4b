/*
 * Checks a skeleton node that is described by a small JSON file: its size, skins, animation
 * tracks, queues and drawing. Tests write a description to the writable folder, load it, then
 * mostly call update by hand and read back the current entry, the queue and the completion counts;
 * one test lets the scheduler drive the node instead. Drawing is checked by recording the solid
 * fills it sends to a renderer. A file that is missing or unreadable still gives a node, but an
 * empty one that refuses skins and animations.
 */
#include "EngineFixture.h"

#include "engine/Director.h"
#include "engine/DrawItem.h"
#include "engine/Renderer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "spine/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>
#include <string>

using skeleton::SkeletonAnimation;
using skeleton::TrackEntry;

namespace {

// The name man1 is both a skin and an animation. Durations are in seconds, and the size is
// multiplied by the scale given at load.
constexpr const char* kDescription =
    R"({"skins": ["man1", "man2"], "animations": {"man1": 1.0, "walk": 0.5, "jump": 0.3}, "size": [100, 50]})";

class SkeletonAnimationTest : public harness::EngineFixture {
protected:
    // Writes `text` to `name` in the writable folder and returns its full path.
    std::string writeFile(const std::string& name, const std::string& text)
    {
        std::string path = h.writablePath() + name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    SkeletonAnimation* load(const std::string& json = kDescription, float scale = 1)
    {
        // Each load overwrites the same man.json. No man.atlas is written; the tests only check
        // that its path is kept.
        return SkeletonAnimation::createWithJsonFile(writeFile("man.json", json), "man.atlas", scale);
    }
    // Name of the animation playing on track 0, "" when none.
    static std::string playing(const SkeletonAnimation* node)
    {
        std::optional<TrackEntry> entry = node->getCurrent(0);
        return entry ? entry->animation : std::string();
    }
};

TEST_F(SkeletonAnimationTest, SizeIsTheDescribedSizeTimesScaleAroundACentreAnchor)
{
    // The scale goes into the content size (100 x 0.73 = 73 and 50 x 0.73 = 36.5), not into the
    // node's own scale, which stays 1.
    SkeletonAnimation* node = load(kDescription, 0.73f);
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 73);
    EXPECT_FLOAT_EQ(node->getContentSize().height, 36.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(node->getDescription(), "SkeletonAnimation");
    EXPECT_EQ(node->getAtlasPath(), "man.atlas");
}

TEST_F(SkeletonAnimationTest, AnOpenDescriptionAcceptsEveryNameAtOneSecond)
{
    // Without lists of skins or animations there is nothing to check a name against, so any name
    // is taken and an animation lasts 1 s.
    SkeletonAnimation* node = load("{}");
    EXPECT_EQ(node->getContentSize(), engine::Size::ZERO);
    EXPECT_TRUE(node->setSkin("anything"));
    ASSERT_TRUE(node->setAnimation(0, "whatever", false));
    EXPECT_FLOAT_EQ(node->getCurrent(0)->duration, 1.0f);
    node->update(0.99f);
    EXPECT_EQ(node->getCompletionCount(0), 0);
    node->update(0.01f);
    EXPECT_EQ(node->getCompletionCount(0), 1);
}

TEST_F(SkeletonAnimationTest, UnknownNamesLogChangeNothingAndFail)
{
    SkeletonAnimation* node = load();
    ASSERT_TRUE(node->setSkin("man1"));
    ASSERT_TRUE(node->setAnimation(0, "walk", true));
    ASSERT_TRUE(node->addAnimation(0, "jump", false, 0));

    // Each refused call must leave the skin, the playing entry and the queue as they were set
    // above. Track -1 is refused even though walk is a known name.
    EXPECT_FALSE(node->setSkin("man9"));
    EXPECT_FALSE(node->setAnimation(0, "fly", true));
    EXPECT_FALSE(node->addAnimation(0, "swim", false, 1));
    EXPECT_FALSE(node->setAnimation(-1, "walk", true));

    EXPECT_TRUE(h.logged("unknown skin: man9"));
    EXPECT_TRUE(h.logged("unknown animation: fly"));
    EXPECT_TRUE(h.logged("unknown animation: swim"));
    EXPECT_EQ(node->getSkin(), "man1");
    EXPECT_EQ(playing(node), "walk");
    ASSERT_EQ(node->getQueue(0).size(), 1u);
    EXPECT_EQ(node->getQueue(0)[0].animation, "jump");
}

TEST_F(SkeletonAnimationTest, NonLoopingEntriesCompleteOnceAndHoldLoopingOnesCompleteEveryPass)
{
    SkeletonAnimation* node = load();
    node->setAnimation(0, "walk", false);
    node->setAnimation(1, "jump", true);
    for (int i = 0; i < 24; ++i) node->update(0.02f);
    EXPECT_EQ(node->getCompletionCount(0), 0) << "0.48 s of a 0.5 s animation";
    EXPECT_EQ(node->getCompletionCount(1), 1) << "one 0.3 s pass";
    // The 25th step reaches 0.5 s. The float 0.02f lies slightly below 0.02, so an exact sum is a
    // hair under 0.5 and a strict comparison with it would miss this completion.
    node->update(0.02f);
    EXPECT_EQ(node->getCompletionCount(0), 1) << "exactly at 0.5 s";
    // One update can finish several passes. Track 1 goes from 0.5 s to 1.5 s, and 1.5 / 0.3 = 5
    // passes in all, four of them in this call.
    node->update(1.0f);
    EXPECT_EQ(node->getCompletionCount(0), 1);
    EXPECT_EQ(playing(node), "walk") << "a finished entry stays current";
    EXPECT_EQ(node->getCompletionCount(1), 5) << "1.5 s of 0.3 s passes";
    EXPECT_EQ(node->getCurrent(1)->completions, 5);
}

TEST_F(SkeletonAnimationTest, PassCountsOfATinyLoopSaturateInsteadOfOverflowing)
{
    // A downloaded description may hold any positive duration.
    SkeletonAnimation* node = load(R"({"animations": {"blink": 1e-9, "idle": 1e-9}})");
    node->setAnimation(0, "blink", true);
    // 10 s / 1e-9 s = 1e10 passes, far above the 2147483647 that a 32-bit int can hold, so the
    // count stops at the limit.
    node->update(10);
    EXPECT_EQ(node->getCurrent(0)->completions, INT_MAX) << "1e10 passes";
    EXPECT_EQ(node->getCompletionCount(0), INT_MAX);
    // The track's total runs on across entries, so the passes of idle are added to a total that is
    // already full.
    node->setAnimation(0, "idle", true);
    node->update(10);
    EXPECT_EQ(node->getCompletionCount(0), INT_MAX) << "the track's total saturates too";
}

// A queued entry's start, in seconds after the queueing call, for each way of queueing.
struct QueueCase {
    const char* name;
    const char* first; // "" = empty track
    bool firstLoops;
    // Zero or less waits until the previous entry completes, or until a looping one ends its pass.
    // A positive delay counts from the previous entry's start, and on an empty track from the
    // call.
    float delay;
    double expectedStart;
};

void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.name; }

class SkeletonQueueTest : public SkeletonAnimationTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(SkeletonQueueTest, QueuedEntryStartsOnTime)
{
    const QueueCase& c = GetParam();
    SkeletonAnimation* node = load();
    if (*c.first) node->setAnimation(0, c.first, c.firstLoops);
    ASSERT_TRUE(node->addAnimation(0, "jump", false, c.delay));
    double elapsed = 0;
    // The 5 s limit ends the loop if the entry never starts, so the assertion below fails instead
    // of the test hanging. An entry already playing after addAnimation gives an elapsed time of 0
    // without any update.
    while (playing(node) != "jump" && elapsed < 5) {
        node->update(0.01f);
        elapsed += 0.01;
    }
    ASSERT_EQ(playing(node), "jump");
    // Steps are 0.01 s, so a start one step early or late falls outside the 1e-6 tolerance.
    EXPECT_NEAR(elapsed, c.expectedStart, 1e-6);
    EXPECT_TRUE(node->getQueue(0).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SkeletonQueueTest,
                         ::testing::Values(QueueCase{"AfterCompletion", "walk", false, 0, 0.5},
                                           QueueCase{"NegativeDelayMeansAfterCompletion", "walk", false, -1, 0.5},
                                           QueueCase{"DelayFromPreviousStartBeforeItEnds", "walk", false, 0.2f, 0.2},
                                           QueueCase{"DelayBeyondTheEnd", "walk", false, 0.8f, 0.8},
                                           QueueCase{"AfterTheFirstLoopPass", "walk", true, 0, 0.5},
                                           QueueCase{"EmptyTrackWaitsTheDelay", "", false, 0.3f, 0.3},
                                           QueueCase{"EmptyTrackWithoutDelayStartsAtOnce", "", false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonAnimationTest, ChainedQueueCarriesOvershootIntoTheNextEntry)
{
    SkeletonAnimation* node = load();
    node->setAnimation(0, "walk", false);
    node->addAnimation(0, "jump", false, 0);
    node->addAnimation(0, "man1", true, 0.1f);
    // walk uses 0.5 s of this step, and the remaining 0.05 s goes to jump, which starts within the
    // same update.
    node->update(0.55f);
    EXPECT_EQ(playing(node), "jump");
    EXPECT_NEAR(node->getCurrent(0)->time, 0.05, 1e-6);
    // jump would now be 0.15 s in, but man1 is due 0.1 s after jump's start, so it cuts jump off
    // and begins with the 0.05 s left over.
    node->update(0.1f);
    EXPECT_EQ(playing(node), "man1") << "0.1 s after jump started";
    EXPECT_NEAR(node->getCurrent(0)->time, 0.05, 1e-6);
    EXPECT_EQ(node->getCompletionCount(0), 1) << "walk completed, jump was cut short";
}

TEST_F(SkeletonAnimationTest, SettingAnAnimationDropsTheQueueAndClearingEmptiesTracks)
{
    SkeletonAnimation* node = load();
    node->setAnimation(0, "walk", false);
    node->addAnimation(0, "jump", false, 0);
    node->setAnimation(0, "man1", true);
    EXPECT_TRUE(node->getQueue(0).empty());
    node->update(2);
    EXPECT_EQ(playing(node), "man1");

    node->setAnimation(1, "walk", true);
    node->clearTrack(0);
    EXPECT_FALSE(node->getCurrent(0));
    EXPECT_TRUE(node->getCurrent(1));
    node->clearTracks();
    EXPECT_FALSE(node->getCurrent(1));
}

TEST_F(SkeletonAnimationTest, ZeroUpdateStartsAnEntryDueAfterACompletedOne)
{
    SkeletonAnimation* node = load();
    node->setAnimation(0, "jump", false);
    node->update(1);
    // With no delay after a finished entry, walk is due at once, but only the next update starts
    // it, even one of zero length. It begins at time 0: the 0.7 s for which jump was held after
    // its 0.3 s is not carried over.
    node->addAnimation(0, "walk", false, 0);
    EXPECT_EQ(playing(node), "jump");
    node->update(0);
    EXPECT_EQ(playing(node), "walk");
    node->update(-1);
    EXPECT_DOUBLE_EQ(node->getCurrent(0)->time, 0) << "a negative step is ignored";
}

TEST_F(SkeletonAnimationTest, RunningNodeAdvancesInScaledTimeTimesItsOwnScale)
{
    engine::Scene* scene = runScene();
    // The node has no parent yet, so this reference keeps it alive while frames run.
    engine::RefPtr<SkeletonAnimation> node = load();
    node->setAnimation(0, "walk", false);
    node->setTimeScale(2);
    h.step(5);
    EXPECT_DOUBLE_EQ(node->getCurrent(0)->time, 0) << "not in the scene yet";

    scene->addChild(node.get());
    // The scheduler's 0.5 and the node's 2 cancel out: 24 frames give 0.48 s, and the 25th
    // completes the 0.5 s.
    engine::Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    h.step(24);
    EXPECT_EQ(node->getCompletionCount(0), 0);
    h.step();
    EXPECT_EQ(node->getCompletionCount(0), 1) << "25 frames x 0.02 s x 0.5 x 2 = 0.5 s";
}

TEST_F(SkeletonAnimationTest, MissingFileGivesAnEmptySkeletonThatIgnoresCalls)
{
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile("Home/none/man.json", "Home/none/man.atlas", 1);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isEmpty());
    EXPECT_EQ(h.logCount("missing asset: Home/none/man.json"), 1u);
    EXPECT_EQ(node->getContentSize(), engine::Size::ZERO);
    EXPECT_FALSE(node->setSkin("man1"));
    EXPECT_FALSE(node->setAnimation(0, "man1", true));
    EXPECT_FALSE(node->addAnimation(0, "man1", true, 1));
    node->update(1);
    EXPECT_FALSE(node->getCurrent(0));
    // Calls on an empty skeleton fail quietly, unlike unknown names on a loaded one, which are
    // logged.
    EXPECT_FALSE(h.logged("unknown"));
}

// Keeps the rectangles and colours of solid fills.
class RecordingRenderer : public engine::Renderer {
public:
    void drawPicture(const engine::DrawItem&, const Picture&, const engine::Rect&, engine::BlendMode) override {}
    void drawSolid(const engine::DrawItem&, const engine::Rect& box, const engine::Color4B& color,
                   engine::BlendMode) override
    {
        // Both lists grow together, so one index gives a fill's rectangle and its colour, in
        // drawing order.
        boxes.push_back(box);
        colors.push_back(color);
    }
    void drawPoints(const engine::DrawItem&, const Point*, size_t, engine::BlendMode) override {}

    std::vector<engine::Rect> boxes;
    std::vector<engine::Color4B> colors;
};

bool inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// Compares the number, order, positions and sizes of the fills but not their colours, so a
// difference means that the drawn shapes changed.
bool sameFills(const RecordingRenderer& a, const RecordingRenderer& b)
{
    if (a.boxes.size() != b.boxes.size()) return false;
    for (size_t i = 0; i < a.boxes.size(); ++i) {
        if (!(a.boxes[i].origin == b.boxes[i].origin) || !(a.boxes[i].size == b.boxes[i].size)) return false;
    }
    return true;
}

TEST_F(SkeletonAnimationTest, DrawsItsBoxWithTheNamesWrittenInside)
{
    SkeletonAnimation* node = load();
    // The lambda refers to the node itself, so each call draws its present skin and animation into
    // a fresh recorder.
    auto render = [&] {
        RecordingRenderer renderer;
        node->draw(renderer, engine::DrawItem());
        return renderer;
    };
    node->setSkin("man1");
    node->setAnimation(0, "walk", true);
    RecordingRenderer first = render();
    ASSERT_GT(first.boxes.size(), 1u) << "a box and the glyphs of its caption";
    const engine::Rect box(0, 0, 100, 50);
    EXPECT_EQ(first.boxes[0].origin, box.origin);
    EXPECT_EQ(first.boxes[0].size, box.size);
    // Fill 0 is the body, so the glyphs start at 1. Touching the edge of the box still counts as
    // inside.
    for (size_t i = 1; i < first.boxes.size(); ++i) {
        EXPECT_TRUE(inside(first.boxes[i], box)) << "glyph " << i;
        EXPECT_NE(first.colors[i].r, first.colors[0].r) << "glyphs stand out from the box";
    }

    EXPECT_TRUE(sameFills(render(), first)) << "drawing changes nothing";
    node->setSkin("man2");
    RecordingRenderer second = render();
    EXPECT_FALSE(sameFills(second, first)) << "the skin name is written";
    node->setAnimation(0, "jump", true);
    EXPECT_FALSE(sameFills(render(), second)) << "the animation name is written";

    SkeletonAnimation* empty = SkeletonAnimation::createWithJsonFile("missing.json", "missing.atlas", 1);
    RecordingRenderer none;
    empty->draw(none, engine::DrawItem());
    EXPECT_TRUE(none.boxes.empty());
}

struct BadFileCase {
    const char* name;
    const char* text;
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class SkeletonBadFileTest : public SkeletonAnimationTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SkeletonBadFileTest, UnreadableDescriptionGivesAnEmptySkeleton)
{
    std::string path = writeFile("bad.json", GetParam().text);
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile(path, "bad.atlas", 1);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isEmpty());
    // A file that exists but cannot be read is reported as bad rather than missing, once and with
    // its path.
    EXPECT_EQ(h.logCount("bad asset: " + path), 1u);
    EXPECT_EQ(node->getContentSize(), engine::Size::ZERO);
    // The open description {} would accept walk, so this refusal tells a rejected file apart from
    // one that merely has no lists.
    EXPECT_FALSE(node->setAnimation(0, "walk", true));
}

// One bad value rejects the whole file: in NegativeSize the valid width of 10 does not save the
// description. Truncated lacks only the outer closing brace.
INSTANTIATE_TEST_SUITE_P(Cases, SkeletonBadFileTest,
                         ::testing::Values(BadFileCase{"Empty", ""}, BadFileCase{"NotJson", "not json"},
                                           BadFileCase{"NotAnObject", "[1, 2]"},
                                           BadFileCase{"Truncated", R"({"animations": {"walk": 1})"},
                                           BadFileCase{"SkinsNotAList", R"({"skins": "man1"})"},
                                           BadFileCase{"SkinNotAString", R"({"skins": [1]})"},
                                           BadFileCase{"NegativeDuration", R"({"animations": {"walk": -1}})"},
                                           BadFileCase{"DurationNotANumber", R"({"animations": {"walk": "long"}})"},
                                           BadFileCase{"SizeOfOneNumber", R"({"size": [10]})"},
                                           BadFileCase{"NegativeSize", R"({"size": [10, -5]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
