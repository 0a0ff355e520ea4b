/*
 * Drives a four-letter AnimatedLabel frame by frame and compares the position, scale, visibility
 * and tint of its letters with worked-out values. The fixture builds the label on a bitmap font
 * written for the test. A table holds one case per animation, with checks for the start and for a
 * moment on the way, and one test runs the cases one after another on the same label. Other tests
 * cover replacing a running animation, scaled time, a layout change and a label without letters.
 */
#include "EngineFixture.h"
#include "FontFixture.h"

#include "engine/AnimatedLabel.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::AnimatedLabel;
using engine::Color3B;
using engine::Sprite;
using engine::Vec2;

namespace {

// "ABCD": four letters resting at x = 5, 15, 25, 35 and y = 6; the label is 40 x 12. With
// d = 1 s, letter i starts at i x 0.125 s and moves for 0.5 s. Frames of 0.025 s land on each
// of those instants and on the quarter-second peaks of hops and swells.
class AnimatedLabelTest : public harness::EngineFixture {
protected:
    static constexpr int kFramesPerSecond = 40;

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Scene* scene = runScene();
        label = AnimatedLabel::createWithBMFont(fontfixture::write(h.writablePath()), "ABCD");
        scene->addChild(label);
        // A different tint per letter, so that expectAllAtRest() notices an animation that resets
        // or swaps colours.
        for (int i = 0; i < 4; ++i) letter(i)->setColor(kColours[i]);
    }

    Sprite* letter(int i) const { return label->getLetter(i); }
    static Vec2 rest(int i) { return Vec2(5.0f + 10.0f * float(i), 6.0f); }
    // Rounds to whole frames: 0.3f x 40 may land a hair beside 12, and a plain cast could then
    // lose a frame.
    void seconds(float t) { h.step(int(std::lround(t * kFramesPerSecond)), 1.0f / kFramesPerSecond); }

    void expectAllAtRest() const
    {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("letter " + std::to_string(i));
            EXPECT_EQ(letter(i)->getPosition(), rest(i));
            EXPECT_EQ(letter(i)->getScaleX(), 1.0f);
            EXPECT_EQ(letter(i)->getScaleY(), 1.0f);
            EXPECT_TRUE(letter(i)->isVisible());
            EXPECT_EQ(letter(i)->getColor(), kColours[i]);
        }
    }

    static constexpr Color3B kColours[4] = {Color3B::RED, Color3B::GREEN, Color3B::BLUE, Color3B::YELLOW};
    AnimatedLabel* label = nullptr;
};

struct AnimationCase {
    // Also the expected name of the recorded animation, so it must match the one the label
    // reports.
    std::string name;
    // Compared with the recorded height; 0 for the animations whose call takes none.
    float height;
    std::function<void(AnimatedLabel*)> start;
    // Checked right after the call, before any frame.
    std::function<void(AnimatedLabel*)> atStart;
    // Seconds after the start when `midway` is checked.
    float probe;
    std::function<void(AnimatedLabel*)> midway;
};

Vec2 at(AnimatedLabel* label, int i) { return label->getLetter(i)->getPosition(); }

const std::vector<AnimationCase>& animationCases()
{
    // Built on the first call and kept. The lambdas capture nothing and get the label as an
    // argument, because each test has its own.
    static const std::vector<AnimationCase> cases = {
        {"flyInFromBottom", 0, [](AnimatedLabel* l) { l->flyInFromBottom(1); },
         [](AnimatedLabel* l) { EXPECT_EQ(at(l, 3), Vec2(35, 6 - 18)) << "1.5 label heights below"; }, 0.5f,
         [](AnimatedLabel* l) {
             EXPECT_EQ(at(l, 0), Vec2(5, 6));
             // At 0.5 s letter 0 has just finished, while letter 3 started at 0.375 s and has
             // covered 0.125 / 0.5, a quarter of its way, so 0.75 of the 18 units remain.
             EXPECT_NEAR(at(l, 3).y, 6 - 18 * 0.75f, 0.05f);
         }},
        {"flyInFromLeft", 0, [](AnimatedLabel* l) { l->flyInFromLeft(1); },
         [](AnimatedLabel* l) { EXPECT_EQ(at(l, 0), Vec2(5 - 60, 6)) << "1.5 label widths left"; }, 0.5f,
         [](AnimatedLabel* l) {
             EXPECT_EQ(at(l, 0), Vec2(5, 6));
             EXPECT_NEAR(at(l, 3).x, 35 - 60 * 0.75f, 0.05f);
         }},
        {"flyInFromTop", 0, [](AnimatedLabel* l) { l->flyInFromTop(1); },
         [](AnimatedLabel* l) { EXPECT_EQ(at(l, 2), Vec2(25, 6 + 18)); }, 0.5f,
         [](AnimatedLabel* l) {
             EXPECT_EQ(at(l, 0), Vec2(5, 6));
             EXPECT_NEAR(at(l, 3).y, 6 + 18 * 0.75f, 0.05f);
         }},
        {"typewriter", 0, [](AnimatedLabel* l) { l->typewriter(1); },
         [](AnimatedLabel* l) {
             for (int i = 0; i < 4; ++i) EXPECT_FALSE(l->getLetter(i)->isVisible()) << i;
         },
         0.2f,
         [](AnimatedLabel* l) {
             // 0.2 s lies between the start of letter 1 (0.125 s) and that of letter 2 (0.25 s).
             const bool shown[4] = {true, true, false, false};
             for (int i = 0; i < 4; ++i) EXPECT_EQ(l->getLetter(i)->isVisible(), shown[i]) << i;
         }},
        {"jump", 10, [](AnimatedLabel* l) { l->jump(1, 10); }, nullptr, 0.25f,
         [](AnimatedLabel* l) {
             // 0.25 s is half of the 0.5 s move, hence the full height of 10, and still short of
             // letter 3's start at 0.375 s.
             EXPECT_NEAR(at(l, 0).y, 6 + 10, 0.05f) << "letter 0 at the top of its hop";
             EXPECT_EQ(at(l, 3), Vec2(35, 6)) << "letter 3 has not started";
         }},
        {"swell", 0, [](AnimatedLabel* l) { l->swell(1); }, nullptr, 0.25f,
         [](AnimatedLabel* l) {
             EXPECT_NEAR(l->getLetter(0)->getScale(), 1.5f, 1e-4f);
             EXPECT_EQ(l->getLetter(3)->getScale(), 1.0f);
         }},
    };
    return cases;
}

TEST_F(AnimatedLabelTest, EachAnimationStaggersLettersAndEndsAtRestAtItsDuration)
{
    for (const AnimationCase& c : animationCases()) {
        SCOPED_TRACE(c.name);
        // The cases share one label, so a letter left out of place by one of them can fail the
        // next as well.
        c.start(label);
        EXPECT_EQ(label->getLastAnimation().name, c.name);
        EXPECT_EQ(label->getLastAnimation().duration, 1.0f);
        EXPECT_EQ(label->getLastAnimation().height, c.height);
        // Empty for jump and swell, and calling an empty std::function throws.
        if (c.atStart) c.atStart(label);
        seconds(c.probe);
        c.midway(label);
        EXPECT_TRUE(label->isAnimating());
        seconds(1.0f - c.probe);
        EXPECT_FALSE(label->isAnimating());
        expectAllAtRest();
    }
}

TEST_F(AnimatedLabelTest, NewAnimationStopsTheLastAndStartsFromRest)
{
    label->jump(1, 10);
    seconds(0.25f);
    // Makes sure the hop is under way; otherwise the check after the fly-in starts would prove
    // nothing.
    ASSERT_GT(letter(0)->getPositionY(), 10.0f);

    label->flyInFromLeft(1);
    EXPECT_EQ(letter(0)->getPosition(), rest(0) - Vec2(60, 0)) << "the hop is undone before the fly-in";
    // One action per letter shows that the hop's action was removed rather than left running
    // beside the new one.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(letter(i)->getNumberOfRunningActions(), 1u) << i;

    seconds(0.3f);
    label->typewriter(1);
    // The typewriter has just hidden the letters and the fly-in had moved them. Swell begins at
    // scale 1, so the letters must look at rest right after the call.
    label->swell(1);
    EXPECT_EQ(label->getLastAnimation().name, "swell");
    expectAllAtRest();
    seconds(1);
    expectAllAtRest();
}

TEST_F(AnimatedLabelTest, AnimationsRunInScaledTime)
{
    engine::Director::getInstance()->getScheduler()->setTimeScale(2);
    label->flyInFromBottom(1);
    // The last letter moves from 0.375 s to 0.875 s of scaled time: 0.1875 s to 0.4375 s here.
    seconds(0.425f);
    // 0.425 s is 0.85 s of scaled time, short of 0.875 s; one more frame makes it 0.9 s.
    EXPECT_TRUE(label->isAnimating());
    seconds(0.025f);
    EXPECT_FALSE(label->isAnimating());
    expectAllAtRest();
}

TEST_F(AnimatedLabelTest, ChangingTheLayoutStopsTheAnimationAtTheNewRest)
{
    label->flyInFromTop(1);
    seconds(0.2f);
    // Letters 0 and 1 are in flight here, 2 and 3 still wait above. The single line fills the
    // label's width, so right alignment keeps the same rest positions.
    label->setAlignment(engine::TextHAlignment::RIGHT);
    EXPECT_FALSE(label->isAnimating());
    expectAllAtRest();
}

TEST_F(AnimatedLabelTest, LabelWithoutLettersRecordsAndDoesNothing)
{
    AnimatedLabel* empty = AnimatedLabel::createWithBMFont("fonts/none.fnt", "ABCD");
    // The label exists but has no letters: the call is still recorded, though nothing starts.
    empty->jump(0.7f, 12);
    EXPECT_EQ(empty->getLastAnimation().name, "jump");
    EXPECT_EQ(empty->getLastAnimation().height, 12.0f);
    EXPECT_FALSE(empty->isAnimating());
    EXPECT_EQ(empty->getDescription(), "AnimatedLabel");
}

} // namespace
