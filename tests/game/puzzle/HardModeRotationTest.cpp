// The rotation variant of hard mode: parts start turned, one part at a time is lit, two buttons
// turn it by 45 degrees, and only an upright part fits.

#include "HardModeFixture.h"

#include "app/AudioManager.h"
#include "puzzle/HardMode.h"

#include "engine/Sprite.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

using engine::Vec2;
using harness::Harness;

namespace {

constexpr int kAmbulance = 30;
// Seconds until the rotate buttons have flown in.
constexpr float kButtonsIn = 5.0f;

// Accepts nullptr, which is what the selection is before the first part is lit and after the last
// one is placed.
bool lit(const engine::Sprite* part) { return part && part->getChildByName("spLight") != nullptr; }

} // namespace

class HardRotation : public HardModeFixture {
protected:
    void SetUp() override { bootHard(); }

    // Runs for the given time after opening instead of using openAndWait, so that a test can stop
    // in the middle of the opening.
    HardMode* openRotation(float seconds = kButtonsIn)
    {
        HardMode* scene = openHard(kAmbulance, Variant::ROTATION);
        h.run(seconds);
        return scene;
    }

    // The button has to exist already, which the default wait of openRotation provides. The extra
    // frame lets the effect of the tap show before the caller checks it.
    void tapButton(engine::ui::Button* button)
    {
        h.tap(Harness::worldCentre(button));
        h.step();
    }
};

TEST_F(HardRotation, APartIsLitAt2Point5SecondsAndPartsTakeTheirStartAnglesAt3Point61)
{
    // 2.46 s is just before the light at 2.5 s, and the 0.06 s run below ends at 2.52 s, just
    // after it.
    HardMode* scene = openRotation(2.46f);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSelectedPart(), nullptr);
    h.run(0.06f);
    ASSERT_NE(scene->getSelectedPart(), nullptr);
    EXPECT_TRUE(lit(scene->getSelectedPart()));
    EXPECT_EQ(scene->getRotateForwardButton(), nullptr);

    // The times add up from the opening: 2.52 s have passed, so this runs 1.12 s more and stops at
    // 3.64 s, just after the parts turn.
    h.run(3.64f - 2.52f);
    ASSERT_EQ(scene->getStartAngles().size(), scene->getParts().size());
    // Start angles and parts share an index as long as no part has been placed, which the equal
    // sizes asserted above confirm.
    for (size_t i = 0; i < scene->getParts().size(); ++i) {
        const int angle = scene->getStartAngles()[i];
        EXPECT_EQ(angle % 45, 0);
        EXPECT_GE(angle, 0);
        EXPECT_LE(angle, 315);
        // Multiples of 45 up to 315 are exact as floats, so plain equality is enough.
        EXPECT_EQ(scene->getParts()[i]->getRotation(), static_cast<float>(angle)) << i;
    }
    ASSERT_NE(scene->getRotateForwardButton(), nullptr);
    ASSERT_NE(scene->getRotateBackButton(), nullptr);
    EXPECT_TRUE(h.logged("+++++++++++++++++++++++++1"));
}

TEST_F(HardRotation, TheButtonsTurnTheSelectedPartBy45AndWrapAtAFullTurn)
{
    HardMode* scene = openRotation();
    engine::Sprite* part = scene->getSelectedPart();
    ASSERT_NE(part, nullptr);
    struct Case {
        float from;
        bool forward;
        float to;
    };
    // 315 + 45 and -315 - 45 both reach a full turn and become 0. A step back from 0 gives -45,
    // not 315, so negative angles are valid values.
    const Case cases[] = {{315, true, 0}, {-315, false, 0}, {-45, true, 0}, {0, false, -45}, {90, true, 135}};
    for (const Case& c : cases) {
        // Sets the angle directly, so each case starts afresh and does not build on the result of
        // the one before.
        part->setRotation(c.from);
        const size_t mark = playMark();
        tapButton(c.forward ? scene->getRotateForwardButton() : scene->getRotateBackButton());
        EXPECT_EQ(part->getRotation(), c.to) << c.from << (c.forward ? " forward" : " back");
        EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Music/click.mp3"});
    }
}

TEST_F(HardRotation, OnlyAnUprightPartFitsAndTheLightMovesToTheNextPart)
{
    HardMode* scene = openRotation();
    engine::Sprite* part = scene->getParts()[0];
    // Selects the second part first, so that the first one is known to be unlit before it is
    // dragged.
    h.tap(Harness::worldCentre(scene->getParts()[1]));
    h.run(kSettle);
    EXPECT_EQ(scene->getSelectedPart(), scene->getParts()[1]) << "a tap selects";
    EXPECT_TRUE(lit(scene->getParts()[1]));
    EXPECT_FALSE(lit(part));

    // 315 is a single step short of upright, and even that must be refused. All four parts stay in
    // play.
    part->setRotation(315);
    dragPartHome(part);
    EXPECT_EQ(scene->getParts().size(), 4u) << "turned by 315 it does not fit";
    EXPECT_EQ(part->getRotation(), 315) << "the slide home keeps the rotation";

    part->setRotation(0);
    dragPartHome(part);
    ASSERT_EQ(scene->getParts().size(), 3u);
    EXPECT_FALSE(lit(part));
    // After a fit the selection goes to the front of the remaining list.
    EXPECT_EQ(scene->getSelectedPart(), scene->getParts().front());
    EXPECT_TRUE(lit(scene->getParts().front()));

    placeAllParts();
    EXPECT_EQ(scene->getSelectedPart(), nullptr);
    const size_t mark = playMark();
    // The buttons outlive the last part, so they can still be tapped. With nothing selected the
    // tap has to be ignored without a click.
    tapButton(scene->getRotateForwardButton());
    EXPECT_EQ(countOf(playedSince(mark), "Music/click.mp3"), 0u) << "no part left to turn";
}

TEST_F(HardRotation, ABackgroundTapJittersThePartsBeforeTheySlideHome)
{
    HardMode* scene = openRotation();
    // The resting places, used twice: as the origin of the jitter and as the points the parts have
    // to return to.
    std::vector<Vec2> before;
    for (engine::Sprite* part : scene->getParts()) before.push_back(part->getPosition());
    h.tap(Vec2(667, 60));
    // Five frames in, the parts are displaced but have not yet slid back.
    h.step(5);
    for (size_t i = 0; i < before.size(); ++i) {
        const Vec2 moved = scene->getParts()[i]->getPosition() - before[i];
        // The offset on each axis lies between -10 and 40, and the extra 0.01 absorbs float
        // rounding.
        EXPECT_GE(moved.x, -10.01f) << i;
        EXPECT_LE(moved.x, 40.01f) << i;
        EXPECT_GE(moved.y, -10.01f) << i;
        EXPECT_LE(moved.y, 40.01f) << i;
    }
    h.run(1.0f);
    // Exact equality shows that repeated jitters cannot make the parts drift away from their
    // slots.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(scene->getParts()[i]->getPosition(), before[i]) << i;
}

// The rotate buttons' places after they have flown in, by screen shape.
class HardRotationLayout : public HardModeFixture {
protected:
    // Boots here and not in SetUp, since the frame size has to be in the options before the
    // services start. This is why the class does not build on HardRotation, which boots with the
    // default size.
    void expectButtons(const engine::Size& frame, const Vec2& back, const Vec2& forward, float scale)
    {
        harness::BootOptions options;
        options.frameSize = frame;
        bootHard(options);
        HardMode* scene = openHard(kAmbulance, Variant::ROTATION);
        // Waits longer than kButtonsIn, so the positions are read after the flight has ended.
        h.run(6.0f);
        ASSERT_NE(scene->getRotateBackButton(), nullptr);
        EXPECT_NEAR(scene->getRotateBackButton()->getPositionX(), back.x, 0.5f);
        EXPECT_NEAR(scene->getRotateBackButton()->getPositionY(), back.y, 0.5f);
        EXPECT_NEAR(scene->getRotateForwardButton()->getPositionX(), forward.x, 0.5f);
        EXPECT_NEAR(scene->getRotateForwardButton()->getPositionY(), forward.y, 0.5f);
        EXPECT_FLOAT_EQ(scene->getRotateForwardButton()->getScale(), scale);
        EXPECT_FLOAT_EQ(scene->getRotateBackButton()->getScale(), scale);
        EXPECT_TRUE(scene->getRotateBackButton()->isFlippedX());
    }
};

TEST_F(HardRotationLayout, TallScreensPutTheButtonsEitherSideOfTheCentre)
{
    // 1334 by 750 is a ratio of about 1.78. The back button lands at x 517 and the forward button
    // at 817.
    expectButtons({1334, 750}, {1334.0f / 2 - 150, 100}, {1334.0f / 2 + 150, 100}, 0.5f);
}

TEST_F(HardRotationLayout, WideScreensPutTheButtonsInTheCornersSmaller)
{
    // 1334 by 667 is a ratio of 2. The sides swap here: the back button stands on the right at x
    // 1184 and the forward button on the left at 150.
    expectButtons({1334, 667}, {1334 - 150, 100}, {150, 100}, 0.4f);
}
