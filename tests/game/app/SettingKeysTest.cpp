/*
 * Checks that the setting keys hold no duplicate, since a set of them keeps the list's size, and
 * that isGameKey accepts each listed key but refuses others.
 */
#include "app/SettingKeys.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace {

TEST(SettingKeysTest, EveryKeyIsListedOnceAndOnlyTheyAreTheGames)
{
    const std::set<std::string> keys(std::begin(SettingKeys::kAll), std::end(SettingKeys::kAll));
    EXPECT_EQ(keys.size(), std::size(SettingKeys::kAll));
    for (const std::string& key : keys) EXPECT_TRUE(SettingKeys::isGameKey(key)) << key;
    // Near misses are included: a wrong case or a trailing space must not match.
    for (const char* other : {"", "MGAnimalRescue", "language", "LANGUAGE ", "LEVEL8"})
        EXPECT_FALSE(SettingKeys::isGameKey(other)) << other;
}

} // namespace
