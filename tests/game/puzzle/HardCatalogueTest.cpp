// Hard mode's catalogue: the three parallel name lists, the categories and the shuffled order
// kept across scenes.

#include "GameFixture.h"

#include "app/AudioManager.h"
#include "puzzle/HardCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// Takes the list by value, so the caller's vector keeps its drawn order. The permutation test
// needs that order intact afterwards to compare one pass with the next.
std::vector<int> sorted(std::vector<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

// Builds 0 to 71 in ascending order. A sorted pass equal to this list drew each vehicle exactly
// once, with no repeat and no gap.
std::vector<int> allIndices()
{
    std::vector<int> indices(HardCatalogue::kVehicleCount);
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

} // namespace

class HardOrder : public GameFixture {
protected:
    void SetUp() override { bootServices(); }
};

TEST_F(HardOrder, A145RoundRunPassesThroughTwoShuffledPermutationsOf72)
{
    std::vector<int> taken;
    // 145 is two full passes of 72 plus one draw, so the last round has to start a third order.
    for (int round = 0; round < 145; ++round) {
        taken.push_back(HardCatalogue::takeNextVehicle());
        // The position is checked after each draw and must stay in 0 to 71. The draw that uses the
        // last entry of an order therefore may not leave it at 72.
        ASSERT_GE(AudioManager::current_hard_index, 0);
        ASSERT_LT(AudioManager::current_hard_index, HardCatalogue::kVehicleCount);
    }
    const std::vector<int> first(taken.begin(), taken.begin() + 72);
    const std::vector<int> second(taken.begin() + 72, taken.begin() + 144);
    EXPECT_EQ(sorted(first), allIndices());
    EXPECT_EQ(sorted(second), allIndices());
    EXPECT_NE(first, allIndices()) << "the first pass is shuffled";
    EXPECT_NE(first, second) << "each pass is shuffled anew";
    // By now the shared order is the third one. Draw 144, counting from 0, is its first entry,
    // which leaves the position at 1.
    EXPECT_EQ(taken[144], AudioManager::_ranTrafic1[0]);
    EXPECT_EQ(AudioManager::current_hard_index, 1);
}

TEST_F(HardOrder, AChosenVehicleComesNextAndStillUsesUpAPosition)
{
    // This draw uses order[0], so the copy below holds the order that the next two draws run
    // through.
    HardCatalogue::takeNextVehicle();
    const std::vector<int> order = AudioManager::_ranTrafic1;
    // False marks a choice as waiting to be used. The next draw returns 40 in place of order[1]
    // and sets the switch back to true, so the choice counts once and the third draw returns
    // order[2].
    AudioManager::checkChooseCar = false;
    AudioManager::choosedCarHard = 40;
    EXPECT_EQ(HardCatalogue::takeNextVehicle(), 40);
    EXPECT_TRUE(AudioManager::checkChooseCar);
    EXPECT_EQ(HardCatalogue::takeNextVehicle(), order[2]) << "order[1] was skipped";
}

TEST(HardCatalogue, ListsAreParallelWithTheirIrregularNamesAndSuffixedPictures)
{
    const auto& pictures = HardCatalogue::pictureNames();
    const auto& layouts = HardCatalogue::layoutNames();
    const auto& keys = HardCatalogue::nameKeys();
    // The sizes are asserted first because the loop below indexes the pictures by the key's
    // position.
    ASSERT_EQ(pictures.size(), 72u);
    ASSERT_EQ(layouts.size(), 72u);
    ASSERT_EQ(keys.size(), 72u);
    // Positions whose picture is the key plus "_p". At 15 the picture equals the key, at 16 it
    // carries the suffix.
    const std::vector<size_t> suffixed = {16, 21, 24, 27, 32, 34, 38, 45, 52, 63, 66};
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool p = std::find(suffixed.begin(), suffixed.end(), i) != suffixed.end();
        EXPECT_EQ(pictures[i], keys[i] + (p ? "_p" : "")) << i;
    }
    EXPECT_EQ(layouts[63], "CT_folklft_c");
    EXPECT_EQ(keys[68], "MotorGrader_C_CT13");
    EXPECT_EQ(keys[51], "pickuptruck");
    EXPECT_EQ(layouts[51], "C_truck_c");
}

TEST(HardCatalogue, CategoryBoundariesPickBackgroundAndLogLine)
{
    struct Case {
        int index;
        HardCatalogue::Category category;
        const char* background;
        const char* line;
    };
    // The first and last index of each category, so a boundary moved by one fails here: 0 to 15,
    // 16 to 29, 30 to 56 and 57 to 71, together 72 vehicles.
    const Case cases[] = {
        {0, HardCatalogue::AIR, "Background/maybay_kho.png", "MAYBAY"},
        {15, HardCatalogue::AIR, "Background/maybay_kho.png", "MAYBAY"},
        {16, HardCatalogue::WATER, "Background/thuyen_kho.png", "THUYEN"},
        {29, HardCatalogue::WATER, "Background/thuyen_kho.png", "THUYEN"},
        {30, HardCatalogue::ROAD, "Background/oto_kho.png", "OTO"},
        {56, HardCatalogue::ROAD, "Background/oto_kho.png", "OTO"},
        {57, HardCatalogue::CONSTRUCTION, "Background/contruong.png", ""},
        {71, HardCatalogue::CONSTRUCTION, "Background/contruong.png", ""},
    };
    for (const Case& c : cases) {
        const HardCatalogue::Category category = HardCatalogue::categoryOf(c.index);
        EXPECT_EQ(category, c.category) << c.index;
        // The category's numeric value is the index into the background list, so the enum and that
        // list must keep the same order.
        EXPECT_EQ(HardCatalogue::backgroundPictures()[static_cast<size_t>(category)], c.background) << c.index;
        EXPECT_EQ(HardCatalogue::categoryLogLine(category), c.line) << c.index;
    }
}
