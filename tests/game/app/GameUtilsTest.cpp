/*
 * Tests how GameUtils splits text on a delimiter, shares its instance and searches for an element.
 * The split cases run through one parameterised test: each row gives a text, a delimiter and the
 * exact pieces expected, and its name becomes the suffix of the test's name.
 */
#include "app/GameUtils.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::string delimiter;
    std::vector<std::string> pieces;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class GameUtilsSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(GameUtilsSplit, GivesThePiecesBetweenDelimiters)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(GameUtils::split(c.text, c.delimiter), c.pieces);
}

// Matches are taken from the left and do not overlap: in "a:::b" the "::" at index 1 is used up,
// so the search resumes at index 3 and leaves ":b".
INSTANTIATE_TEST_SUITE_P(Cases, GameUtilsSplit,
                         ::testing::Values(SplitCase{"EmptyPieceKept", "a;b;;c", ";", {"a", "b", "", "c"}},
                                           SplitCase{"TrailingDelimiter", "a;", ";", {"a", ""}},
                                           SplitCase{"LeadingDelimiter", ";a", ";", {"", "a"}},
                                           SplitCase{"EmptyText", "", ";", {""}},
                                           SplitCase{"NoDelimiter", "abc", ";", {"abc"}},
                                           SplitCase{"LongDelimiter", "a::b:c", "::", {"a", "b:c"}},
                                           SplitCase{"OverlappingDelimiter", "a:::b", "::", {"a", ":b"}},
                                           SplitCase{"EmptyDelimiterGivesWholeText", "a;b", "", {"a;b"}}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(GameUtils, InstanceIsShared) { EXPECT_EQ(GameUtils::getInstance(), GameUtils::getInstance()); }

TEST(GameUtils, ContainsFindsAnEqualElementInAContainerOrAnArray)
{
    const std::vector<int> numbers = {3, 1, 4};
    EXPECT_TRUE(GameUtils::contains(numbers, 4));
    EXPECT_FALSE(GameUtils::contains(numbers, 2));
    EXPECT_FALSE(GameUtils::contains(std::vector<int>(), 0));
    // The array holds C strings and the value sought is a std::string, so equality goes by text,
    // not by pointer.
    const char* const keys[] = {"Airplane_c_A1", "Rocket"};
    EXPECT_TRUE(GameUtils::contains(keys, std::string("Rocket")));
    EXPECT_FALSE(GameUtils::contains(keys, std::string("rocket")));
}

} // namespace
