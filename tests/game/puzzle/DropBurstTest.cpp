// The burst of a correct drop in each puzzle mode: one builder, the mode's numbers as a row. It
// waits off screen with 350 particles and a start spin of 1.5 until the first drop.

#include "../app/RoundFixture.h"

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct BurstCase {
    const char* name;
    RoundMode mode;
    float duration;
    float life;
    float endSize;
    float speed;
    // The start colour it waits with; none where the file's colour stays until a drop.
    std::optional<engine::Color4F> startColor;
    int z;
};

void PrintTo(const BurstCase& c, std::ostream* out) { *out << c.name; }

class DropBurst : public RoundFixture, public ::testing::WithParamInterface<BurstCase> {};

} // namespace

TEST_P(DropBurst, TheBurstWaitsOffScreenWithItsOwnSettings)
{
    const BurstCase& c = GetParam();
    bootRound(true);
    ASSERT_TRUE(openRound(c.mode));
    auto* burst = dynamic_cast<engine::ParticleSystem*>(h.find("_emitter"));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getTotalParticles(), 350);
    EXPECT_FLOAT_EQ(burst->getDuration(), c.duration);
    EXPECT_FLOAT_EQ(burst->getLife(), c.life);
    EXPECT_FLOAT_EQ(burst->getEndSize(), c.endSize);
    EXPECT_FLOAT_EQ(burst->getStartSpin(), 1.5f);
    EXPECT_FLOAT_EQ(burst->getSpeed(), c.speed);
    EXPECT_FLOAT_EQ(burst->getPositionY(), -500);
    EXPECT_EQ(burst->getLocalZOrder(), c.z);
    if (c.startColor) {
        EXPECT_TRUE(burst->getStartColor() == *c.startColor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DropBurst,
    ::testing::Values(BurstCase{"Easy", RoundMode::EASY, 0.3f, 0.4f, 30, 200, engine::Color4F(1, 1, 0, 1), 20},
                      BurstCase{"Normal", RoundMode::NORMAL, 0.3f, 0.4f, 30, 400, std::nullopt, 21},
                      BurstCase{"Hard", RoundMode::HARD, 0.2f, 0.3f, 20, 400, engine::Color4F(1, 1, 0, 1), 10}),
    [](const ::testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });
