#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/LevelCheck.h"

TEST(LevelCheck, MapNamesArePlain) {
    for (const char* ok : {"s01", "Stage_1-a", "A"}) EXPECT_EQ(LevelCheck::MapName(ok), "") << ok;
    for (const char* bad : {"", "a/b", "a\\b", "..", "../x", "a.b", "a b", "Table/x"}) {
        EXPECT_NE(LevelCheck::MapName(bad), "") << bad;
    }
    EXPECT_NE(LevelCheck::MapName(std::string(65, 'a')), "");
}

TEST(LevelCheck, RangesOfCountsWayPointsAndMissions) {
    EXPECT_EQ(LevelCheck::MapCount(1), "");
    EXPECT_EQ(LevelCheck::MapCount(6), "");
    EXPECT_EQ(LevelCheck::MapCount(0), "map count 0 is outside 1..6");
    EXPECT_NE(LevelCheck::MapCount(7), "");
    EXPECT_EQ(LevelCheck::WayPoint(1), "");
    EXPECT_EQ(LevelCheck::WayPoint(9), "");
    EXPECT_NE(LevelCheck::WayPoint(0), "");
    EXPECT_NE(LevelCheck::WayPoint(10), "");
    EXPECT_EQ(LevelCheck::MissionType(0), "");
    EXPECT_EQ(LevelCheck::MissionType(34), "");
    EXPECT_EQ(LevelCheck::MissionType(35), "mission code 35 is outside 0..34");
    EXPECT_NE(LevelCheck::MissionType(-1), "");
}

TEST(LevelCheck, CellCodesPerLayer) {
    struct Case {
        int layer;
        const char* code;
        bool ok;
    };
    const std::vector<Case> cases = {
        {0, "0", true},   {0, "73", true},   {0, "74", false},  {0, "-1", false},    {0, "", false},
        {1, "150", true}, {1, "151", false}, {2, "0", true},    {2, "R", false},     {3, "12", true},
        {3, "-5", true},  {3, "x_12", true}, {3, "3_12", true}, {3, "80_1", true},   {3, "81_1", false},
        {3, "x", false},  {3, "x_", false},  {3, "_3", false},  {3, "1_2_3", false}, {3, "y_3", false},
        {4, "0", true},   {4, "9", true},    {4, "-1", false},  {0, "1,2", false},   {3, "1,2", false},
        {0, "44", true},  {0, "45", false},  {0, "46", false},  {0, "47", false},    {0, "48", true},
        {0, "49", false}, {0, "50", true},   {0, "51", true},   {0, "37", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelCheck::CellCode(c.layer, c.code).empty(), c.ok) << c.layer << " \"" << c.code << "\"";
    }
}

TEST(LevelCheck, NextIndexOfEachDirectionForm) {
    EXPECT_EQ(LevelCheck::NextIndex("12"), 12);
    EXPECT_EQ(LevelCheck::NextIndex("x_12"), 12);
    EXPECT_EQ(LevelCheck::NextIndex("3_12"), 12);
    EXPECT_EQ(LevelCheck::NextIndex("-4"), -4);
}

TEST(LevelCheck, FallPathsMustEnd) {
    std::vector<std::string> dir(81);
    for (int i = 0; i < 81; ++i) dir[i] = std::to_string(i + 9);
    EXPECT_EQ(LevelCheck::FallPaths(dir), "");
    // 0 -> 9 -> 0 is a loop.
    dir[9] = "0";
    EXPECT_NE(LevelCheck::FallPaths(dir), "");
    // Marking the top never fed breaks the loop: the walk stops there.
    dir[0] = "x_9";
    EXPECT_EQ(LevelCheck::FallPaths(dir), "");
    dir[0] = "4_9";
    EXPECT_EQ(LevelCheck::FallPaths(dir), "");
    EXPECT_NE(LevelCheck::FallPaths(std::vector<std::string>(80, "9999")), "");
}
