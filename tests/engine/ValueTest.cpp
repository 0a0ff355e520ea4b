/*
 * Pins down how Value converts, copies, moves and compares, and how ValueMap orders and looks up
 * its keys. A table of cases runs four scalar reads on one value per row, while the plain tests
 * cover round trips through text, container reads and ownership. The printer header is included so
 * that a failed comparison of values shows their contents.
 */
#include "ValuePrinter.h"
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One table row: a value and what the four scalar reads must return for it. The label doubles as
// the test name, so it has to be unique and made of letters, digits or underscores.
struct ConversionCase {
    const char* label;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
};

// Without this overload GoogleTest would dump the raw bytes of the struct in its messages.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.label; }

class ValueConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversionTest, ReadsConvertBetweenNumbersBoolsAndStrings)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    // The double comparison allows a few units in the last place, while the other three reads must
    // match exactly.
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_EQ(c.value.asString(), c.asString);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Numbers in text are read from the front, so "12.5abc" gives 12.5 as a double and 12 as an int.
// The words "true" and "false" matter to asBool alone, and "true" still reads as 0. 0.1f widens to
// double(0.1f), which is not 0.1, yet its text is the shortest that identifies the float. A vector
// reads as false, 0 and empty text even when it holds an item.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversionTest,
    ::testing::Values(ConversionCase{"null", Value(), false, 0, 0, ""},
                      ConversionCase{"true", Value(true), true, 1, 1, "true"},
                      ConversionCase{"false", Value(false), false, 0, 0, "false"},
                      ConversionCase{"negativeInt", Value(-42), true, -42, -42, "-42"},
                      ConversionCase{"floatTruncates", Value(2.75f), true, 2, 2.75, "2.75"},
                      ConversionCase{"floatShortestText", Value(0.1f), true, 0, double(0.1f), "0.1"},
                      ConversionCase{"doubleShortestText", Value(0.1), true, 0, 0.1, "0.1"},
                      ConversionCase{"negativeDoubleTruncatesTowardZero", Value(-2.9), true, -2, -2.9, "-2.9"},
                      ConversionCase{"hugeDoubleClamps", Value(1e300), true, INT_MAX, 1e300, "1e+300"},
                      ConversionCase{"hugeNegativeClamps", Value(-1e300), true, INT_MIN, -1e300, "-1e+300"},
                      ConversionCase{"stringTrue", Value("true"), true, 0, 0, "true"},
                      ConversionCase{"stringFalse", Value("false"), false, 0, 0, "false"},
                      ConversionCase{"stringNumber", Value("12.5abc"), true, 12, 12.5, "12.5abc"},
                      ConversionCase{"stringZero", Value("0"), false, 0, 0, "0"},
                      ConversionCase{"stringHugeClamps", Value("99999999999"), true, INT_MAX, 99999999999.0,
                                     "99999999999"},
                      ConversionCase{"stringGarbage", Value("abc"), false, 0, 0, "abc"},
                      ConversionCase{"nullCharPointer", Value(static_cast<const char*>(nullptr)), false, 0, 0, ""},
                      ConversionCase{"vector", Value(ValueVector{Value(1)}), false, 0, 0, ""},
                      ConversionCase{"map", Value(ValueMap()), false, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ValueTest, NaNReadsAsZeroIntAndHugeDoubleSaturatesFloat)
{
    // A plain cast of NaN to int is undefined behaviour in C++, so the conversion has to treat it
    // as a case of its own.
    EXPECT_EQ(Value(kNaN).asInt(), 0);
    // 1e300 is far above the largest float, about 3.4e38, so the read gives infinity, where asInt
    // would clamp to INT_MAX.
    EXPECT_TRUE(std::isinf(Value(1e300).asFloat()));
    EXPECT_TRUE(std::isinf(Value("1e300").asFloat()));
}

TEST(ValueTest, FloatTextReadsBackToTheSameFloat)
{
    // These floats are hard to print: 16777217 is not representable and becomes 16777216,
    // 3.4028235e38 is the largest float and 1e-45 the smallest above zero. The comparison treats
    // -0 and 0 as equal, so a lost sign would pass.
    for (float f : {1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1e-45f, -0.0f}) {
        Value back(Value(f).asString());
        EXPECT_EQ(back.asFloat(), f) << Value(f).asString();
    }
    // 0.1 + 0.2 needs 17 digits to read back exactly, and 1e-320 lies in the subnormal range.
    for (double d : {1.0 / 3.0, 0.1 + 0.2, 1e-320, 123456789.123456789}) {
        EXPECT_EQ(Value(Value(d).asString()).asDouble(), d) << Value(d).asString();
    }
}

TEST(ValueTest, MismatchedContainerReadsAreEmpty)
{
    EXPECT_TRUE(Value(5).asValueMap().empty());
    EXPECT_TRUE(Value("x").asValueVector().empty());
    ValueMap inner;
    inner["k"] = 1;
    EXPECT_TRUE(Value(inner).asValueVector().empty());
    EXPECT_EQ(Value(inner).asValueMap().at("k").asInt(), 1);
}

TEST(ValueTest, CopiesAreDeep)
{
    ValueMap map;
    map["list"] = ValueVector{Value(1), Value("two")};
    Value original(map);
    Value copy = original;
    map["list"] = Value(3);
    EXPECT_EQ(copy, original);
    Value assigned;
    assigned = copy;
    copy = Value(false);
    // The size is still 2 because neither the later change to the source map nor the reassignment
    // of copy reached the assigned value.
    EXPECT_EQ(assigned.asValueMap().at("list").asValueVector().size(), 2u);
}

TEST(ValueTest, MovedFromContainersAreNullAndSafeToCompareAndCopy)
{
    ValueMap map;
    map["k"] = 1;
    // One map and one vector, so both container kinds go through move construction and move
    // assignment. The sources are const and serve as the reference for what was moved.
    const Value sources[] = {Value(map), Value(ValueVector{Value(2)})};
    for (const Value& source : sources) {
        Value constructedFrom = source;
        Value taken(std::move(constructedFrom));
        Value assignedFrom = source;
        Value target;
        target = std::move(assignedFrom);
        EXPECT_EQ(taken, source);
        EXPECT_EQ(target, source);
        // The moved-from values are read on purpose: they must be null and safe to use.
        // NOLINTNEXTLINE(bugprone-use-after-move)
        for (const Value* movedFrom : {&constructedFrom, &assignedFrom}) {
            EXPECT_EQ(*movedFrom, Value::Null);
            Value copy = *movedFrom;
            EXPECT_EQ(copy, Value::Null);
        }
    }
}

TEST(ValueTest, EqualityNeedsTheSameType)
{
    // The numbers are equal, but an integer and a double are different types and so never compare
    // equal.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
    EXPECT_EQ(Value(), Value::Null);
}

TEST(ValueMapTest, IteratesInInsertionOrderAndReassignKeepsPosition)
{
    ValueMap map;
    map["zeta"] = 1;
    map["alpha"] = 2;
    map["mid"] = 3;
    // Writing to an existing key replaces its value in place: zeta stays first and now holds 10.
    map["zeta"] = 10;
    // emplace leaves an existing key alone, so alpha keeps 2 and the returned flag is false.
    EXPECT_FALSE(map.emplace("alpha", Value(99)).second);
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(map.at("zeta").asInt(), 10);
    EXPECT_EQ(map.at("alpha").asInt(), 2);
}

TEST(ValueMapTest, EraseKeepsLookupsOfLaterKeysRight)
{
    ValueMap map;
    for (int i = 0; i < 5; ++i) {
        map[std::to_string(i)] = i;
    }
    EXPECT_EQ(map.erase("1"), 1u);
    EXPECT_EQ(map.erase("1"), 0u);
    EXPECT_EQ(map.size(), 4u);
    for (int i : {0, 2, 3, 4}) {
        // An assertion that stops the test is needed here, because the next line dereferences the
        // iterator.
        ASSERT_NE(map.find(std::to_string(i)), map.end());
        EXPECT_EQ(map.find(std::to_string(i))->second.asInt(), i);
    }
    map["new"] = 7;
    // A key added after an erase goes to the end, which the iterator arithmetic reads directly.
    EXPECT_EQ((map.end() - 1)->first, "new");
    EXPECT_EQ(map.at("new").asInt(), 7);
}

TEST(ValueMapTest, MissingKeysReadAsNullWithoutInserting)
{
    const ValueMap map;
    // Unlike std::map, at() answers a missing key with a null value instead of throwing.
    EXPECT_TRUE(map.at("missing").isNull());
    EXPECT_EQ(map.find("missing"), map.end());
    EXPECT_EQ(map.count("missing"), 0u);
    EXPECT_FALSE(map.contains("missing"));
    EXPECT_TRUE(map.empty());
}

} // namespace
