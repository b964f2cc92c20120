/*
 * Fixes the rules for level data: map names, number ranges, the codes of the five cell layers, and
 * fall paths that must come to an end. The checks answer with a string that is empty on success
 * and otherwise describes the fault, and the Read functions also store the value when they accept
 * it. Direction codes are read into cells first, and FallPaths then follows the directions of
 * those 81 cells. The last test compares it with a plain restatement of the rule on seeded random
 * maps, including the message text.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/board/TileType.h"
#include "game/data/LevelCheck.h"

namespace {
// The map's cells with these direction codes read into them, as a map's codes are read.
std::vector<MapCell> Directions(const std::vector<std::string>& codes) {
    // Just the direction of each cell is filled and the other fields keep their defaults. A code
    // that is refused fails the calling test, so these helpers are meant for valid codes.
    std::vector<MapCell> cells(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(LevelCheck::ReadDirCode(codes[i], cells[i].dir), "");
    return cells;
}
}  // namespace

TEST(LevelCheck, MapNamesArePlain) {
    for (const char* ok : {"s01", "Stage_1-a", "A"}) EXPECT_EQ(LevelCheck::MapName(ok), "") << ok;
    // A map's name becomes part of the path of its cell file, as in "Table/m_Kor", so separators
    // and dots are refused along with blanks.
    for (const char* bad : {"", "a/b", "a\\b", "..", "../x", "a.b", "a b", "Table/x"}) {
        EXPECT_NE(LevelCheck::MapName(bad), "") << bad;
    }
    // Length is limited as well: 65 letters are too many even though each one is allowed.
    EXPECT_NE(LevelCheck::MapName(std::string(65, 'a')), "");
}

// The ranges include both ends, so the tests pair the outermost accepted values with their
// neighbours outside, such as way points 1 and 9 against 0 and 10.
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
    // Layers 0 to 4 are blocks, back tiles, front tiles, directions and time bombs. Block codes
    // run from 0 to 73 with holes at 45, 46, 47 and 49, so a range check alone would not do. A
    // negative number is refused for blocks and time bombs but accepted as a direction.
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
        // Each case starts from a default cell, so comparing with MapCell{} after a refusal
        // reveals any partial write.
        MapCell cell;
        EXPECT_EQ(LevelCheck::ReadCellCode(c.layer, c.code, cell).empty(), c.ok)
            << c.layer << " \"" << c.code << "\"";
        // A refused code leaves the cell as it was.
        if (!c.ok) {
            EXPECT_EQ(cell, MapCell{}) << c.layer << " \"" << c.code << "\"";
        }
    }
}

TEST(LevelCheck, EachLayerReadsIntoItsOwnField) {
    MapCell cell;
    EXPECT_EQ(LevelCheck::ReadCellCode(0, "37", cell), "");
    // A leading plus sign and leading zeros are accepted: "+8" is stored as 8 and "007" as 7.
    EXPECT_EQ(LevelCheck::ReadCellCode(1, "+8", cell), "");
    EXPECT_EQ(LevelCheck::ReadCellCode(2, "007", cell), "");
    EXPECT_EQ(LevelCheck::ReadCellCode(3, "4_13", cell), "");
    EXPECT_EQ(LevelCheck::ReadCellCode(4, "12", cell), "");
    // In "4_13" the number after the underscore is the next cell and the one before it is the
    // link, hence 13 first and 4 last in the direction.
    EXPECT_EQ(cell, (MapCell{37, 8, 7, {13, false, true, 4}, 12, ""}));
}

TEST(LevelCheck, NextIndexOfEachDirectionForm) {
    // The prefix does not alter the next cell, and a negative next cell is kept as it is.
    for (const auto& [code, next] :
         std::vector<std::pair<const char*, int>>{{"12", 12}, {"x_12", 12}, {"3_12", 12}, {"-4", -4}}) {
        CellDirection d;
        EXPECT_EQ(LevelCheck::ReadDirCode(code, d), "") << code;
        EXPECT_EQ(d.next, next) << code;
    }
}

TEST(LevelCheck, DirectionCodesTheThreeFormsAndWhatIsNoneOfThem) {
    // The link before the underscore has to be a cell from 0 to 80, so "80_1" passes and "81_4"
    // does not. The next cell has no such limit here: 9999 and -1 are both accepted.
    const struct {
        const char* code;
        bool ok;
        int next;
        bool noCreate, mapLink;
        int link;
    } cases[] = {
        {"12", true, 12, false, false, 0},    {"0", true, 0, false, false, 0},
        {"-1", true, -1, false, false, 0},    {"9999", true, 9999, false, false, 0},
        {"x_12", true, 12, true, false, 0},   {"x_-3", true, -3, true, false, 0},
        {"3_12", true, 12, false, true, 3},   {"0_80", true, 80, false, true, 0},
        {"80_1", true, 1, false, true, 80},   {"", false, 0, false, false, 0},
        {"x", false, 0, false, false, 0},     {"x_", false, 0, false, false, 0},
        {"_12", false, 0, false, false, 0},   {"3_", false, 0, false, false, 0},
        {"81_4", false, 0, false, false, 0},  {"-1_4", false, 0, false, false, 0},
        {"1_2_3", false, 0, false, false, 0}, {"y_12", false, 0, false, false, 0},
        {"12a", false, 0, false, false, 0},   {"x_y", false, 0, false, false, 0},
    };
    for (const auto& c : cases) {
        // The direction starts with both flags set and with 77 in its numbers. An accepted code
        // must therefore clear flags that do not belong to its form, and a refused one must leave
        // all four values alone.
        const CellDirection before{77, true, true, 77};
        CellDirection d = before;
        EXPECT_EQ(LevelCheck::ReadDirCode(c.code, d).empty(), c.ok) << c.code;
        if (!c.ok) {
            EXPECT_EQ(d, before) << c.code;
            continue;
        }
        EXPECT_EQ(d.next, c.next) << c.code;
        EXPECT_EQ(d.noCreate, c.noCreate) << c.code;
        EXPECT_EQ(d.mapLink, c.mapLink) << c.code;
        // The link is compared for the linking form alone; its value after the other forms is left
        // open.
        if (c.mapLink) {
            EXPECT_EQ(d.link, c.link) << c.code;
        }
    }
}

TEST(LevelCheck, TileBlockAndCountdownCodesInAndOutOfRange) {
    int t = -1;
    EXPECT_EQ(LevelCheck::ReadTileCode("0", t), "");
    EXPECT_EQ(LevelCheck::ReadTileCode("150", t), "");
    // The highest accepted tile code is the value of Iron_Slate, which ties the limit in the check
    // to the enum.
    EXPECT_EQ(static_cast<TileType>(t), TileType::Iron_Slate);
    for (const char* bad : {"151", "-1", "", "1.5", "Normal"})
        EXPECT_NE(LevelCheck::ReadTileCode(bad, t), "") << bad;
    int b = -1;
    // 48 and 50 sit between refused neighbours and have to remain valid when the holes in the
    // block codes are handled.
    for (const char* ok : {"0", "1", "36", "48", "50", "73"})
        EXPECT_EQ(LevelCheck::ReadBlockCode(ok, b), "") << ok;
    for (const char* bad : {"-1", "45", "46", "47", "49", "74", "R"})
        EXPECT_NE(LevelCheck::ReadBlockCode(bad, b), "") << bad;
    int n = -1;
    EXPECT_EQ(LevelCheck::ReadTimeBombCode("7", n), "");
    EXPECT_EQ(n, 7);
    EXPECT_NE(LevelCheck::ReadTimeBombCode("-2", n), "");
    EXPECT_NE(LevelCheck::ReadTimeBombCode("", n), "");
}

TEST(LevelCheck, FallPathsMustEnd) {
    std::vector<std::string> dir(81);
    // The board is nine cells wide, so adding 9 means the cell below. The bottom row, 72 to 80,
    // points to 81 to 89, outside the board, where a path ends.
    for (int i = 0; i < 81; ++i) dir[i] = std::to_string(i + 9);
    EXPECT_EQ(LevelCheck::FallPaths(Directions(dir)), "");
    // 0 -> 9 -> 0 is a loop.
    dir[9] = "0";
    EXPECT_NE(LevelCheck::FallPaths(Directions(dir)), "");
    // Marking the top never fed breaks the loop: the walk stops there.
    dir[0] = "x_9";
    EXPECT_EQ(LevelCheck::FallPaths(Directions(dir)), "");
    // A cell linked to the previous map is also a start with no previous cell, so the link form
    // breaks the loop just as "x_" does.
    dir[0] = "4_9";
    EXPECT_EQ(LevelCheck::FallPaths(Directions(dir)), "");
    // None of these codes can form a loop, so it is the count that is refused: 80 cells instead of
    // 81.
    EXPECT_NE(LevelCheck::FallPaths(Directions(std::vector<std::string>(80, "9999"))), "");
}

// On seeded random maps (next cells in and out of the board, self loops, starts marked x_ or linked
// to the previous map), the fall path check answers as the plain rule says: a cell's previous cell is
// the lowest-indexed cell falling into it unless it is a start, and a walk back along previous cells
// that passes 81 steps is a cycle through the cell it began at.
TEST(LevelCheck, FallPathsAnswerAsTheRuleOnRandomMaps) {
    auto rule = [](const std::vector<MapCell>& cells) -> std::string {
        int prev[81];
        for (int i = 0; i < 81; ++i) {
            prev[i] = -1;
            const CellDirection& d = cells[static_cast<size_t>(i)].dir;
            // A start keeps -1 even if some cell falls into it, so a walk back ends there.
            if (d.noCreate || d.mapLink) continue;
            // Searching upwards and stopping at the first match gives the lowest-indexed feeder
            // when several cells fall into the same one.
            for (int j = 0; j < 81; ++j) {
                if (cells[static_cast<size_t>(j)].dir.next == i) {
                    prev[i] = j;
                    break;
                }
            }
        }
        for (int i = 0; i < 81; ++i) {
            int at = i, steps = 0;
            while (prev[at] >= 0) {
                at = prev[at];
                // With 81 cells, a walk that repeats none takes at most 80 steps, so passing 81
                // proves a loop. A cell has one next cell and so is the previous cell of at most
                // one other; a walk cannot enter a loop from outside, which means the cell
                // reported lies on it.
                if (++steps > 81)
                    return "the fall path through cell " + std::to_string(i) + " runs in a cycle";
            }
        }
        return {};
    };
    // The fixed seed, with plain remainders instead of library distributions, gives the same maps
    // on each run and platform, so a failing round can be repeated.
    std::mt19937 random(20261228);
    int cycles = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> dir(81);
        const int spread = round % 4 == 0 ? 200 : 100;
        for (int i = 0; i < 81; ++i) {
            // A spread of 100 gives next cells from -10 to 89, mostly on the board. Every fourth
            // round uses 200, giving -10 to 189, so more than half of the range lies outside.
            const int next = static_cast<int>(random() % static_cast<unsigned>(spread)) - 10;
            switch (random() % 10) {
                case 0:
                    dir[static_cast<size_t>(i)] = "x_" + std::to_string(next);
                    break;
                case 1:
                    dir[static_cast<size_t>(i)] = std::to_string(random() % 81) + "_" + std::to_string(next);
                    break;
                default:
                    // In every third round the plain cells fall straight down. A loop cannot pass
                    // through a marked cell, as that has no previous cell, and plain cells alone
                    // only lead downwards, so these rounds are free of loops.
                    dir[static_cast<size_t>(i)] = std::to_string(round % 3 == 0 ? i + 9 : next);
            }
        }
        const std::vector<MapCell> cells = Directions(dir);
        const std::string expected = rule(cells);
        cycles += !expected.empty();
        // The whole message is compared, so FallPaths must also report the same cell as the rule,
        // namely the lowest-indexed one on a loop.
        EXPECT_EQ(LevelCheck::FallPaths(cells), expected) << "round " << round;
    }
    // These two bounds make sure the sample held maps of both kinds; otherwise the comparison
    // could pass without testing one of the answers.
    EXPECT_GT(cycles, 0);
    EXPECT_LT(cycles, 400);
}
