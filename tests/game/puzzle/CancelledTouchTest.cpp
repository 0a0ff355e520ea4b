// A cancelled drag in normal, easy and hard mode is not judged: no placement, no fail sound, no
// miss line; the piece goes back as after a miss, with its scale, depth and place restored.

#include "HardModeFixture.h"

#include "puzzle/EasyMode.h"
#include "puzzle/HardMode.h"
#include "puzzle/MainScene.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/RandomScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using engine::Vec2;
using harness::Harness;

namespace {

enum class Mode { NORMAL, EASY, HARD };

// One cancelled drag: the mode, where the piece is held when the touch is cancelled, and its depth
// afterwards.
struct CancelCase {
    const char* name;
    Mode mode;
    // Cancelled over the piece's own answer, or far from any.
    bool overAnswer;
    // The depth the piece rests at between drags.
    int restingZ;
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

constexpr int kAmbulance = 30;

// Compares each axis on its own with half a unit of slack, enough for a piece that has been moved
// by touches or has slid back.
bool near(const Vec2& a, const Vec2& b) { return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f; }

// SetUp fills exactly one of the three scene pointers and the helpers choose their branch by which
// one is set, so the test body is the same for the three modes.
class CancelledTouch : public HardModeFixture, public ::testing::WithParamInterface<CancelCase> {
protected:
    void SetUp() override
    {
        bootHard();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Home/spriteSmall.plist");
        // For normal and easy mode the draws must be queued before createScene(), so that the
        // round is built from them and has a known first piece and answer.
        switch (GetParam().mode) {
        case Mode::NORMAL:
            engine::testing::RandomScript::queue({0, 0, 3, 1, 7, 2, 0});
            h.runScene(MainScene::createScene());
            normal = layer<MainScene>();
            ASSERT_NE(normal, nullptr);
            break;
        case Mode::EASY:
            engine::testing::RandomScript::queue({1, 0, 0, 3, 5, 0});
            h.runScene(EasyMode::createScene());
            easy = layer<EasyMode>();
            ASSERT_NE(easy, nullptr);
            break;
        case Mode::HARD:
            hard = openAndWait(kAmbulance);
            ASSERT_NE(hard, nullptr);
            break;
        }
    }

    template <class T> T* layer() const
    {
        // Looks at the direct children of the running scene only, and gives null when none has the
        // type; SetUp asserts on that.
        for (engine::Node* child : h.runningScene()->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    // The piece dragged: normal mode's first vehicle, easy mode's answer, hard mode's first part.
    engine::Sprite* piece() const
    {
        if (normal) return normal->getSprites().front();
        // The last candidate of easy mode is the answer. Any other would count as a miss, and the
        // final drag of the test could not place it.
        if (easy) return easy->getSprites().back();
        return hard->getParts().front();
    }

    // World point where the piece would be placed.
    Vec2 answer() const
    {
        if (normal) return Harness::worldCentre(normal->getShadows().front());
        if (easy) return Harness::worldCentre(&h.get("foo_off"));
        return homeOf(piece());
    }

    // Where a miss sends the piece back to.
    Vec2 restingPlace() const
    {
        // In the coordinates of the piece's parent, since the test compares it with getPosition();
        // answer() in contrast gives world points for touches.
        if (normal) return Vec2(1334 * 0.75f, normal->trayRowY());
        if (easy) return easy->getHomeMarkers().back()->getPosition();
        return hard->getSlots().front()->getPosition();
    }

    // Falls by one when a piece is placed, which is how the test tells a placement from a return
    // in each mode.
    size_t piecesInPlay() const
    {
        if (normal) return normal->getSprites().size();
        if (easy) return easy->getSprites().size();
        return hard->getParts().size();
    }

    MainScene* normal = nullptr;
    EasyMode* easy = nullptr;
    HardMode* hard = nullptr;
};

} // namespace

TEST_P(CancelledTouch, IsNotJudgedAndThePieceGoesBackAsAfterAMiss)
{
    const CancelCase& c = GetParam();
    engine::Sprite* held = piece();
    const float scale = held->getScale();
    const size_t inPlay = piecesInPlay();
    const Vec2 to = c.overAnswer ? answer() : Vec2(667, 600);
    h.touchDown(Harness::worldCentre(held));
    // The remaining way is measured again each frame from where the piece is now. If the piece
    // follows the touch, frame 1 leaves 90 % of the way, frame 2 leaves 72 %, and frame 10 has the
    // factor 1 and lands on the target.
    for (int frame = 1; frame <= 10; ++frame) {
        h.step();
        h.touchMove(Harness::worldCentre(held) + (to - Harness::worldCentre(held)) * (static_cast<float>(frame) / 10));
    }
    // Without this a drag that never took hold would pass the checks below, as an untouched piece
    // is not judged either.
    ASSERT_TRUE(near(Harness::worldCentre(held), to)) << "the piece is held over the point";
    // Log and sound mark are reset while the piece is held, so sounds and lines from picking it up
    // do not count against the cancel.
    h.clearLog();
    const size_t mark = playMark();
    h.touchCancel(to);

    // Checked before another frame runs, so a placement made by the cancel itself shows at once;
    // the second run below is for the way back.
    EXPECT_EQ(piecesInPlay(), inPlay) << "nothing was placed";
    EXPECT_TRUE(playedSince(mark).empty()) << "no fail sound";
    EXPECT_FALSE(h.logged("Not collision"));
    EXPECT_FALSE(h.logged("Not Touch in Shape_Off"));
    EXPECT_FALSE(h.logged("COLLISION"));
    h.run(1.0f);
    EXPECT_TRUE(near(held->getPosition(), restingPlace())) << held->getPositionX() << ", " << held->getPositionY();
    EXPECT_FLOAT_EQ(held->getScale(), scale);
    EXPECT_EQ(held->getLocalZOrder(), c.restingZ);
    if (normal) {
        EXPECT_TRUE(normal->getGroundShadows().front()->isVisible()) << "the ground shadow is back";
    }
    // The piece still answers and can be placed.
    h.drag(Harness::worldCentre(held), answer());
    // One piece fewer shows that the cancel left no drag state behind that would block the next
    // touch.
    EXPECT_EQ(piecesInPlay(), inPlay - 1);
}

// Each mode is cancelled both over the answer, where a normal release would place the piece, and
// away from it, where a release would be a miss. The resting depth is 20 in normal and hard mode
// and 0 in easy mode.
INSTANTIATE_TEST_SUITE_P(PuzzleModes, CancelledTouch,
                         ::testing::Values(CancelCase{"NormalOverItsShadow", Mode::NORMAL, true, 20},
                                           CancelCase{"NormalAway", Mode::NORMAL, false, 20},
                                           CancelCase{"EasyOverTheShadow", Mode::EASY, true, 0},
                                           CancelCase{"EasyAway", Mode::EASY, false, 0},
                                           CancelCase{"HardOverItsHome", Mode::HARD, true, 20},
                                           CancelCase{"HardAway", Mode::HARD, false, 20}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });
