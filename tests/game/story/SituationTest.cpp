/*
 * Checks the mapping between Situation values and their names in both directions, without running
 * the game. The first test walks the values from 0 upwards and parses each name back. The second
 * builds names from a prefix and a number, where a gap in the numbering must give no value.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/story/Situation.h"

namespace {

TEST(Situation, EveryValueHasOneNameThatParsesBackToIt) {
    std::set<std::string_view> names;
    for (int v = 0; v < kSituationCount; ++v) {
        const auto s = static_cast<Situation>(v);
        const std::string_view name = SituationName(s);
        ASSERT_FALSE(name.empty()) << v;
        // insert reports false for a name already in the set, so two values sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        EXPECT_EQ(ParseSituation(name), s) << name;
    }
    EXPECT_EQ(names.size(), 114u);
    // 114 is one past the last value and -1 one before the first; both give an empty name.
    EXPECT_TRUE(SituationName(static_cast<Situation>(114)).empty());
    EXPECT_TRUE(SituationName(static_cast<Situation>(-1)).empty());
}

TEST(Situation, NamesBuiltFromAPrefixAndANumberParseOnlyWhenTheyExist) {
    const struct {
        const char* prefix;
        int number;
        std::optional<Situation> expected;
    } cases[] = {
        {"Game_In_Entrance_Explain", 38, Situation::Game_In_Entrance_Explain38},
        {"Game_In_Entrance_Explain", 572, Situation::Game_In_Entrance_Explain572},
        {"Game_In_Entrance_Explain", 39, std::nullopt},
        {"Game_In_Entrance_Mix", 54, Situation::Game_In_Entrance_Mix54},
        {"Lobby_In_TouchLeft", 8, Situation::Lobby_In_TouchLeft8},
        {"Lobby_In_TouchLeft", 9, std::nullopt},
        {"Lobby_In_TouchRight", 0, Situation::Lobby_In_TouchRight0},
        {"Game_In_Gimmic", -1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSituation(c.prefix, c.number), c.expected) << c.prefix << c.number;
    EXPECT_EQ(ParseSituation("Game_In_Entrance_Explain39"), std::nullopt);
    EXPECT_EQ(ParseSituation("lobby_in_default0"), std::nullopt);  // letter case counts
    EXPECT_EQ(ParseSituation(""), std::nullopt);
    // Pins two numeric values, so a value inserted earlier in the enum shows up here.
    EXPECT_EQ(static_cast<int>(Situation::Lobby_In_TouchRight8), 30);
    EXPECT_EQ(static_cast<int>(Situation::Game_In_Entrance_Mix54), 90);
}

}  // namespace
