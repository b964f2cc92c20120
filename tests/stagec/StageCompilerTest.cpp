/*
 * Builds map and stage texts in memory, gives them to the stage compiler and compares either the
 * table text it writes or the faults it reports. Maps are added first, then the stage list, and
 * Check runs last; a test of map rules alone stops after adding the map, since those faults are
 * there by then. Most tests are tables of cases in which a small text breaks one rule and a part
 * of the expected message is searched for. Where a test also counts the faults, it proves that the
 * neighbouring stages in the same list were accepted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StageCompiler.h"

namespace {
// Ends the last row with a newline as well, so a layer or directive can be appended straight after
// the grid.
std::string Grid(const std::vector<std::string>& rows) {
    std::string out;
    for (const auto& r : rows) out += r + "\n";
    return out;
}

// A layer's nine rows: the first ones given, the rest empty.
std::string Layer(const std::vector<std::string>& firstRows) {
    std::vector<std::string> rows(9, ". . . . . . . . .");
    // Expects at most nine rows, because the index into the nine default rows is not checked.
    for (size_t i = 0; i < firstRows.size(); ++i) rows[i] = firstRows[i];
    return Grid(rows);
}

const std::string kHead = "moves 20\nscore 2000\ncolours red orange yellow green blue\n";

// Looks for a part of a message in any fault, so a case still passes when its text raises further
// faults. Tests that must rule those out compare the number of faults as well.
bool HasError(const StageCompiler& c, const std::string& part) {
    for (const auto& e : c.Errors()) {
        if (e.find(part) != std::string::npos) return true;
    }
    return false;
}

std::string Errors(const StageCompiler& c) {
    std::string out;
    for (const auto& e : c.Errors()) out += e + "\n";
    return out;
}
}  // namespace

TEST(StageCompiler, MapRowKeepsValueAndCountSideBySide) {
    StageCompiler c;
    c.AddMap("m.map", "m", kHead + "mission Block red 18\nmission Block blue 7\n");
    c.AddStages("stages.txt", "1 3 4 m@5\n");
    c.Check();
    ASSERT_TRUE(c.Ok()) << Errors(c);
    // After the name and the moves come three mission types, 3, 3 and 0 for the unused slot. Three
    // pairs of value and count follow: 1 and 18 for red, 25 and 7 for blue, then 0 and 0. The
    // score 2000 is next, and the seven flags at the end have the five listed colours set to 1.
    EXPECT_EQ(c.MapTableText(), "m\t20\t3\t3\t0\t1\t18\t25\t7\t0\t0\t2000\t1\t1\t1\t1\t1\t0\t0\n");
    // Stage 1 at 3, 4 has one map. Its name is followed by five empty name slots, and then come
    // nine numbers that begin with way point 5.
    EXPECT_EQ(c.StageTableText(), "1\t3\t4\t1\tm\t\t\t\t\t\t5\t0\t0\t0\t0\t0\t0\t0\t0\n");
}

TEST(StageCompiler, CellFileInterleavesLayersByRow) {
    StageCompiler c;
    std::vector<std::string> blocks(9, ". . . . . . . . ."), back(9, ". . . . . . . . ."),
        dir(9, ". . . . . . . . .");
    blocks[0] = "R O Y G B P K _ D4";
    back[8] = "G _ J S1 S2 S3 M 1 0";
    dir[0] = "x 3_12 x_5 . . . . . -3";
    // The block symbols become codes, for example R to 1, B to 25 and D4 to 44. A plain dot in the
    // direction layer means the cell one row below, which is the cell's index plus 9.
    c.AddMap(
        "m.map", "m",
        kHead + "mission Score 0 10\nblocks\n" + Grid(blocks) + "back\n" + Grid(back) + "dir\n" + Grid(dir));
    ASSERT_TRUE(c.Ok()) << Errors(c);
    const std::string text = StageCompiler::CellFileText(c.Maps()[0]);
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits at newlines and drops whatever follows the last one, so a final line without its
    // newline would make the count below fall short.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[0], "1\t7\t13\t19\t25\t31\t37\t50\t44");
    EXPECT_EQ(lines[1], "1\t1\t1\t1\t1\t1\t1\t1\t1");
    EXPECT_EQ(lines[2], "0\t0\t0\t0\t0\t0\t0\t0\t0");
    // Cell 0 has a bare x, which is filled in with the cell below it to give x_9. Explicit links
    // such as 3_12 and the negative code stay as written, and the dot in cell 3 becomes 3 + 9 =
    // 12.
    EXPECT_EQ(lines[3], "x_9\t3_12\tx_5\t12\t13\t14\t15\t16\t-3");
    EXPECT_EQ(lines[4], "0\t0\t0\t0\t0\t0\t0\t0\t0");
    EXPECT_EQ(lines[5 * 8 + 1], "8\t0\t9\t11\t12\t13\t24\t1\t0");
    // The holes of the last row point off the board; the other cells fall to the row below.
    EXPECT_EQ(lines[5 * 8 + 3], "81\t9999\t83\t84\t85\t86\t87\t88\t9999");
}

TEST(StageCompiler, MapFaultsNameFileAndLine) {
    struct Case {
        std::string body;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {kHead + "mission Score 0 10\nblocks\n" + Grid(std::vector<std::string>(9, ". . . Q . . . . .")),
         "m.map:6: cell (3, 0): unknown block symbol \"Q\""},
        {kHead + "mission Score 0 10\nback\n. . .\n", "m.map:6: row 0 of layer \"back\" has 3 cells, not 9"},
        {kHead + "mission Score 0 10\nfront\n" + Grid(std::vector<std::string>(9, ". . . . . . . . 151")),
         "tile code 151 is outside 0..150"},
        {kHead + "mission Score 0 10\ndir\n" + Grid(std::vector<std::string>(9, ". . . . y_3 . . . .")),
         "direction code \"y_3\""},
        {kHead + "mission Score 0 10\ndir\n" + Grid(std::vector<std::string>(9, ". . . . 81_3 . . . .")),
         "links to cell 81"},
        {kHead + "mission Score 0 10\nblocks\n. . . . . . . . .\n", "layer \"blocks\" has 1 rows, not 9"},
        {kHead + "mission Score 0 10\ntimebomb\n" + Grid(std::vector<std::string>(9, ". . . . -2 . . . .")),
         "time-bomb count -2 is negative"},
        {kHead + "mission Nothing 0 10\n", "m.map:4: unknown mission \"Nothing\""},
        {kHead + "mission 35 0 10\n", "m.map:4: mission code 35 is outside 0..34"},
        {kHead + "mission Score 0\n", "m.map:4: \"mission\" takes a type, a value and a count"},
        {kHead + "mission Score 0 1\nmission Score 0 1\nmission Score 0 1\nmission Score 0 1\n",
         "m.map:7: a map has at most 3 missions"},
        {kHead + "moves zero\nmission Score 0 1\n", "m.map:4: \"moves\" needs an integer"},
        {"score 10\ncolours red orange yellow\nmission Score 0 1\n", "m.map:1: no \"moves\""},
        {kHead + "colours red pink\nmission Score 0 1\n", "m.map:4: unknown colour \"pink\""},
        {kHead + "levels 3\n", "m.map:4: unknown directive \"levels\""},
    };
    for (const auto& tc : cases) {
        StageCompiler c;
        c.AddMap("m.map", "m", tc.body);
        // The nine identical rows of some cases can raise the same kind of fault nine times, so
        // only the presence of the wanted message is tested.
        EXPECT_TRUE(HasError(c, tc.fault)) << "wanted: " << tc.fault << "\ngot:\n" << Errors(c);
    }
}

TEST(StageCompiler, MissionsNeedSomethingToWorkOn) {
    struct Case {
        std::string missions;
        std::string fault;  // empty: the map passes
    };
    const std::vector<Case> cases = {
        {"mission bSlate 0 0\n", "m.map:4: mission bSlate: no slate back tile"},
        {"mission Ice 0 0\n", "no ice of level 1 or 2"},
        {"mission DisBlock 0 0\n", "no blocker on the map"},
        {"mission JewelTile 0 0\n", "no jewel tile"},
        {"mission Artifact 0 2\n", "no goal back tile"},
        {"mission Block purple 10\n", "value must be an allowed colour"},
        {"mission Block 46 10\n", ""},
        {"mission Score 0 0\n", "needs a goal score"},
        {"mission fSlate_Red 0 5\n", "mission fSlate_Red: can never be met"},
        {"mission Crayon 0 3\n", "mission Crayon: can never be met"},
        {"mission Block red 10\nmission Score 0 500\n", "mission Block: never met beside a mission Score"},
        {"mission Score 0 500\nmission Block red 10\n",
         "m.map:5: mission Block: never met beside a mission Score"},
        {"mission Block red 10\nmission Block blue 5\n", ""},
        {"mission Block red 10\nmission Score 0 0\n", "needs a goal score"},
        {"", "needs at least one mission"},
        {"mission GoldBar 0 0\n", "mission GoldBar: no gold bar on the map"},
        {"mission Cave 0 0\n", "mission Cave: no cave on the map"},
        {"mission IronBox 0 0\n", "mission IronBox: no iron box on the map"},
        {"mission Bubble 0 4\n", "mission Bubble: no bubble and no geyser on the map"},
        {"mission Iron_Slate 0 0\n", "mission Iron_Slate: no iron slate back tile on the map"},
        {"mission Bag 0 3\n", "mission Bag: no bag on the map"},
        {"mission Torch 0 0\n", "mission Torch: no unlit torch on the map"},
        {"mission Web 0 0\n", "mission Web: no web on the map"},
    };
    for (const auto& tc : cases) {
        StageCompiler c;
        c.AddMap("m.map", "m", kHead + tc.missions);
        // An empty fault asks for more than the absence of one message: the map must raise no
        // fault at all.
        if (tc.fault.empty()) {
            EXPECT_TRUE(c.Ok()) << tc.missions << Errors(c);
        } else {
            EXPECT_TRUE(HasError(c, tc.fault)) << tc.missions << Errors(c);
        }
    }
}

// Each fault names the line it stems from: the colours, the layer row, the mission.
TEST(StageCompiler, ContentRulesKeepTheBoardPlayable) {
    StageCompiler few;
    few.AddMap("m.map", "m", "moves 5\nscore 5\ncolours red blue\nmission Score 0 1\n");
    EXPECT_TRUE(HasError(few, "m.map:3: allow at least 3 colours")) << Errors(few);

    StageCompiler blockOnHole;
    std::vector<std::string> back(9, ". . . . . . . . ."), blocks(9, ". . . . . . . . .");
    back[0] = "_ . . . . . . . .";
    blocks[0] = "D1 . . . . . . . .";
    blockOnHole.AddMap("m.map", "m",
                       kHead + "mission Score 0 1\nblocks\n" + Grid(blocks) + "back\n" + Grid(back));
    EXPECT_TRUE(HasError(blockOnHole, "m.map:6: cell 0 is a hole but holds block code 41"))
        << Errors(blockOnHole);

    StageCompiler frontOnHole;
    std::vector<std::string> front(9, ". . . . . . . . .");
    front[0] = ". I1 . . . . . . .";
    back[0] = ". _ . . . . . . .";
    frontOnHole.AddMap("m.map", "m",
                       kHead + "mission Score 0 1\nback\n" + Grid(back) + "front\n" + Grid(front));
    EXPECT_TRUE(HasError(frontOnHole, "m.map:16: cell 1 is a hole but has front tile 20"))
        << Errors(frontOnHole);

    StageCompiler cycle;
    std::vector<std::string> dir(9, ". . . . . . . . .");
    dir[0] = "9 . . . . . . . .";  // cell 0 falls into 9 and
    dir[1] = "0 . . . . . . . .";  // cell 9 falls back into 0
    cycle.AddMap("m.map", "m", kHead + "mission Score 0 1\ndir\n" + Grid(dir));
    // Both parts are looked for on their own, because the text between the line and the closing
    // words is left open.
    EXPECT_TRUE(HasError(cycle, "m.map:6: ") && HasError(cycle, "runs in a cycle")) << Errors(cycle);

    StageCompiler badName;
    // The path and the name are separate arguments, and it is the name, with its dots and slash,
    // that has to be refused.
    badName.AddMap("../m.map", "../m", kHead + "mission Score 0 1\n");
    EXPECT_TRUE(HasError(badName, "is not a plain name"));
}

TEST(StageCompiler, StageFaults) {
    struct Case {
        std::string stages;
        std::string fault;
    };
    // Gaps and duplicates are judged from the stage numbers and reported at the later line. The
    // limits are tried from both sides: way points 0 and 10 around 1..9, stages -3 and 501 around
    // 1..500, and seven maps against six. Stage 0 has wording of its own. The last case pairs a
    // map with one Score mission and a map with two, so their type slots read [1, 0, 0] and [1, 1,
    // 0].
    const std::vector<Case> cases = {
        {"1 0 0 m@1\n3 0 0 m@1\n", "stages.txt:2: stage 3 leaves a gap: stage 2 is missing"},
        {"1 0 0 m@1\n1 0 0 m@2\n", "stages.txt:2: stage 1 is defined twice"},
        {"1 0 0 m@1 nope@2\n", "stages.txt:1: stage 1 names map \"nope\", which has no map file"},
        {"1 0 0 m@1 m@2 m@3 m@4 m@5 m@6 m@7\n", "map count 7 is outside 1..6"},
        {"1 0 0 m@10\n", "way point 10 is outside 1..9"},
        {"1 0 0 m@0\n", "way point 0 is outside 1..9"},
        {"1 0 0 m@2 m@2\n", "way point 2 is used twice"},
        {"1 0 0 m\n", "\"m\" is not map@waypoint"},
        {"1 0 0\n", "a stage line is: number x y map@waypoint"},
        {"1 0 0 a/b@1\n", "is not a plain name"},
        {"# nothing\n", "no stages defined"},
        {"0 0 0 m@1\n1 0 0 m@1\n", "stages.txt:1: stage 0: stage numbers start at 1"},
        {"1 0 0 m@1\n-3 0 0 m@1\n", "stages.txt:2: stage -3 is outside 1..500"},
        {"1 0 0 m@1\n501 0 0 m@1\n", "stages.txt:2: stage 501 is outside 1..500"},
        {"1 0 0 m@1 n@2\n",
         "stages.txt:1: stage 1: map \"n\": mission slots [1, 1, 0] differ from the first map's [1, 0, 0]"},
    };
    for (const auto& tc : cases) {
        StageCompiler c;
        // Two maps that differ only in their second mission, which the case on differing slots
        // needs. The other cases use m alone, or names that have no map.
        c.AddMap("m.map", "m", kHead + "mission Score 0 1\n");
        c.AddMap("n.map", "n", kHead + "mission Score 0 1\nmission Score 0 2\n");
        c.AddStages("stages.txt", tc.stages);
        c.Check();
        EXPECT_TRUE(HasError(c, tc.fault)) << "wanted: " << tc.fault << "\ngot:\n" << Errors(c);
    }
}

TEST(StageCompiler, StageRulesAcrossItsMaps) {
    std::vector<std::string> back(9, ". . . . . . . . .");
    // Fills the bottom row with goal back tiles, without which the Artifact mission itself would
    // be refused.
    back[8] = "G G G G G G G G G";
    const std::string artifacts = kHead + "mission Artifact 0 2\nback\n" + Grid(back);
    // Artifacts leave by the exits of the first map only.
    StageCompiler second;
    // The two maps share one text so that their mission slots agree, and a slot fault cannot join
    // the one this test looks for.
    second.AddMap("art0.map", "art0", artifacts);
    second.AddMap("art.map", "art", artifacts);
    second.AddStages("stages.txt", "1 0 0 art@1\n2 0 0 art0@1 art@4\n");
    second.Check();
    EXPECT_TRUE(
        HasError(second, "stages.txt:2: stage 2: mission Artifact of map \"art\" works on the first map"))
        << Errors(second);
    // A single fault means stage 1, where the same map comes first, was accepted.
    EXPECT_EQ(second.Errors().size(), 1u) << Errors(second);

    // Every block of every map comes from one pool of 270: two full boards fit, three do not, and
    // holes, empty cells and covered cells take none.
    StageCompiler pool;
    pool.AddMap("m.map", "m", kHead + "mission Score 0 1\n");
    std::vector<std::string> holes(9, "_ . . . . . . . _"), blocks(9, ". . . . . . . . ."),
        front(9, ". . . . . . . . .");
    // These two cells lie in columns 1 and 2, clear of the holes in columns 0 and 8, so no cell is
    // taken off twice in the count below.
    blocks[0] = ". _ _ . . . . . .";    // two empty cells
    front[1] = ". F1 I1 P1 . . . . .";  // a slate covers its cell; ice and a prison hold a block
    pool.AddMap("n.map", "n",
                kHead + "mission Score 0 1\nblocks\n" + Grid(blocks) + "back\n" + Grid(holes) + "front\n" +
                    Grid(front));
    EXPECT_EQ(StageCompiler::StartBlocks(pool.Maps()[0]), 81);
    // Two hole columns leave 7 * 9 = 63 cells. The two empty cells and the one under the slate
    // take off three more, while the ice and the prison take off none, which gives 60.
    EXPECT_EQ(StageCompiler::StartBlocks(pool.Maps()[1]), 63 - 3);
    // Stage 1 starts with 2 * 81 = 162 blocks and stage 3 with 3 * 60 = 180, both within 189.
    // Stage 2 starts with 3 * 81 = 243 and is the one refused.
    pool.AddStages("stages.txt", "1 0 0 m@1 m@2\n2 0 0 m@1 m@2 m@3\n3 0 0 n@1 n@2 n@3\n");
    pool.Check();
    EXPECT_TRUE(HasError(pool, "stages.txt:2: stage 2 places 243 blocks at its start; at most 189"))
        << Errors(pool);
    EXPECT_EQ(pool.Errors().size(), 1u) << Errors(pool);
}

TEST(StageCompiler, StagesAreWrittenInNumberOrderWithUnusedSlotsEmpty) {
    StageCompiler c;
    c.AddMap("a.map", "a", kHead + "mission Score 0 1\n");
    c.AddMap("b.map", "b", kHead + "mission Score 0 1\n");
    // Stage 2 is written before stage 1 on purpose. The gap rule must look at the set of numbers
    // and not at the order of the lines, or this list would be refused.
    c.AddStages("stages.txt", "2 0 0 b@1 a@4\n1 5 6 a@1\n");
    c.Check();
    ASSERT_TRUE(c.Ok()) << Errors(c);
    // Rows are sorted by stage number, but within a stage the maps keep the order of their line.
    // Stage 2 therefore lists b before a, with way points 1 and 4 in the same positions.
    EXPECT_EQ(c.StageTableText(),
              "1\t5\t6\t1\ta\t\t\t\t\t\t1\t0\t0\t0\t0\t0\t0\t0\t0\n"
              "2\t0\t0\t2\tb\ta\t\t\t\t\t1\t4\t0\t0\t0\t0\t0\t0\t0\n");
}

// Stage numbers run from 1 to the bound; one past it, the largest int (whose successor overflowed the
// gap check) and 0 (reported as defined twice) are refused on their own line, and nothing else faults.
TEST(StageCompiler, StageNumbersStayWithinTheirBound) {
    std::string all;
    // Fills the whole range without a gap, all on one map, which also shows that a map may serve
    // any number of these stages.
    for (int n = 1; n <= StageCompiler::kMaxStageNumber; ++n) all += std::to_string(n) + " 0 0 m@1\n";
    StageCompiler full;
    full.AddMap("m.map", "m", kHead + "mission Score 0 1\n");
    full.AddStages("stages.txt", all);
    full.Check();
    EXPECT_TRUE(full.Ok()) << Errors(full);
    EXPECT_EQ(full.Stages().size(), static_cast<size_t>(StageCompiler::kMaxStageNumber));

    const auto read = [](const std::string& name) {
        std::ifstream in(std::string(TQ_SOURCE_DIR) + "/tests/stagec/fixtures/stagec-int-max/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    StageCompiler c;
    c.AddMap("s01.map", "s01", read("s01.map"));
    c.AddStages("stages.txt", read("stages.txt"));
    c.Check();
    ASSERT_EQ(c.Errors().size(), 1u) << Errors(c);
    // The whole message is compared, since 2147483647 is the largest 32-bit int and adding 1 to it
    // would overflow.
    EXPECT_EQ(c.Errors()[0], "stages.txt:2: stage 2147483647 is outside 1..500");
    // The refused stage is not kept, so the list holds just the one that was accepted.
    ASSERT_EQ(c.Stages().size(), 1u);

    StageCompiler zero;
    zero.AddMap("m.map", "m", kHead + "mission Score 0 1\n");
    zero.AddStages("stages.txt", "0 0 0 m@1\n1 0 0 m@1\n");
    zero.Check();
    // Comparing the joined text proves that stage 0 raises one fault and that stage 1 on the next
    // line raises none.
    EXPECT_EQ(Errors(zero), "stages.txt:1: stage 0: stage numbers start at 1\n");
}

// Gimmicks over a square of cells come whole: the top-left code and the piece codes of every other
// cell; a piece without its group, a group cut by the board's edge or two groups sharing a cell are
// refused, and so is a crayon box whose colours never drop.
TEST(StageCompiler, GroupsComeWholeAndTheirMissionsHaveSomethingToWorkOn) {
    struct Case {
        std::vector<std::string> rows;  // the first rows of the front layer
        std::string head;               // replaces kHead's colours when given
        std::string missions;
        std::string fault;  // empty: the map passes
    };
    const std::vector<Case> cases = {
        {{"38 39 . . . . . . .", "40 41 . . . . . . ."}, "", "mission GoldBar 0 0\n", ""},
        {{"49 39 39 . . . . . .", "40 41 41 . . . . . .", "40 41 41 . . . . . ."},
         "",
         "mission GoldBar 0 0\n",
         ""},
        {{"88 89 92 93 94 . . . .", "90 91 98 99 100 . . . .", ". . 95 96 97 . . . ."},
         "",
         "mission Score 0 5\n",
         ""},
        {{"102 103 62 59 . . . . .", "104 105 60 61 . . . . ."}, "", "mission Bubble 0 3\n", ""},
        {{"38 39 . . . . . . .", "40 40 . . . . . . ."},
         "",
         "mission GoldBar 0 0\n",
         "m.map:7: cell (1, 1) must be front tile 41 to complete the 2x2 gold bar at (0, 0)"},
        {{"49 39 39 . . . . . .", "40 41 41 . . . . . .", "40 41 . . . . . . ."},
         "",
         "mission Score 0 5\n",
         "cell (2, 2) must be front tile 41 to complete the 3x3 gold bar at (0, 0)"},
        {{". . . . . . . . 88", ". . . . . . . . 90"},
         "",
         "mission Score 0 5\n",
         "the 2x2 time bomb at (8, 0) runs off the board"},
        {{". 91 . . . . . . ."},
         "",
         "mission Score 0 5\n",
         "m.map:6: cell (1, 0): front tile 91 is a piece of a group that has no top-left cell for it"},
        {{"102 102 103 . . . . . .", "104 104 105 . . . . . ."},
         "",
         "mission Score 0 5\n",
         "cell (1, 0) must be front tile 103 to complete the geyser at (0, 0)"},
        {{"58 59 . . . . . . .", "60 61 . . . . . . ."},
         "",
         "mission Score 0 5\n",
         "the crayon box at (0, 0) needs purple blocks, which never drop on this map"},
        {{"58 59 . . . . . . .", "60 61 . . . . . . ."},
         "moves 20\nscore 2000\ncolours red yellow green blue purple\n",
         "mission Score 0 5\n",
         ""},
        {{"66 59 . . . . . . .", "60 61 . . . . . . ."},
         "moves 20\nscore 2000\ncolours red yellow green blue purple\n",
         "mission Score 0 5\n",
         ""},
        {{"65 59 . . . . . . .", "60 61 . . . . . . ."},
         "moves 20\nscore 2000\ncolours red orange yellow green purple\n",
         "mission Score 0 5\n",
         "needs blue blocks"},
    };
    for (const auto& tc : cases) {
        StageCompiler c;
        c.AddMap("m.map", "m",
                 (tc.head.empty() ? kHead : tc.head) + tc.missions + "front\n" + Layer(tc.rows));
        if (tc.fault.empty()) {
            EXPECT_TRUE(c.Ok()) << tc.rows[0] << "\n" << Errors(c);
        } else {
            EXPECT_TRUE(HasError(c, tc.fault)) << tc.rows[0] << "\n" << Errors(c);
        }
    }
}

// Rockets, hanging scrolls, castella, paintings and icebergs come whole and with what they need: a rocket
// names its colour and direction and its colour drops, a scroll ends below its start in its column with
// nothing else between, a castella stands over a block, a painting lies whole on the board under jewel
// dust on a map with a Painting mission, an iceberg has its four quarters.
TEST(StageCompiler, SingleCellGimmicksComeWithWhatTheyNeed) {
    struct Case {
        std::vector<std::string> front;   // the first rows of the front layer
        std::vector<std::string> back;    // the first rows of the back layer
        std::vector<std::string> blocks;  // the first rows of the block layer
        std::string missions;
        std::string fault;  // empty: the map passes
    };
    const std::string score = "mission Score 0 5\n";
    // A scroll runs down its column from 121 to the first 123, with nothing or 122 between. In the
    // case with two ends the first 123 closes it, which leaves the second without a start. The
    // painting coded 45 at column 7 does not fit in the two columns left there, and in the case of
    // 44 beside 43 the first painting already covers (1, 0). A castella over an emptied cell is
    // refused for itself, but one over an ordinary block fails only when a Castella mission asks
    // for a sugar block.
    const std::vector<Case> cases = {
        {{"143 . . . . . . . 138"}, {}, {}, score, ""},  // red right, green left
        {{"124 . . . . . . . ."}, {}, {}, score, "m.map:6: cell (0, 0): front tile 124 is a rocket in play"},
        {{". . 128 . . . . . ."},
         {},
         {},
         score,
         "the rocket at (2, 0) is fuelled by purple blocks, which never drop on this map"},
        {{". 121 . . . . . . .", ". . . . . . . . .", ". 123 . . . . . . ."},
         {},
         {},
         "mission HangingScroll 0 0\n",
         ""},
        {{". 121 . . . . . . .", ". 122 . . . . . . .", ". 123 . . . . . . ."}, {}, {}, score, ""},
        {{". 121 . . . . . . ."},
         {},
         {},
         score,
         "m.map:6: the hanging scroll at (1, 0) has no end (123) below it in its column"},
        {{". 121 . . . . . . .", ". . . . . . . . .", ". 123 . . . . . . ."},
         {". . . . . . . . .", ". _ . . . . . . ."},
         {". . . . . . . . .", ". _ . . . . . . ."},
         score,
         "the hanging scroll at (1, 0) has no end (123) below it in its column before the board's edge or a "
         "hole"},
        {{". 121 . . . . . . .", ". I1 . . . . . . .", ". 123 . . . . . . ."},
         {},
         {},
         score,
         "m.map:7: cell (1, 1) lies in the hanging scroll from (1, 0) and must not carry front tile 20"},
        {{". . . . . . . . .", ". 123 . . . . . . ."},
         {},
         {},
         score,
         "m.map:7: cell (1, 1): front tile 123 is a piece of a hanging scroll that has no start (121) above "
         "it"},
        {{"121 . . . . . . . .", "123 . . . . . . . .", "123 . . . . . . . ."},
         {},
         {},
         score,
         "cell (0, 2): front tile 123 is a piece of a hanging scroll that has no start"},
        {{"110 114 . . . . . . ."}, {}, {"72 R . . . . . . ."}, "mission Castella 0 0\n", ""},
        {{"110 . . . . . . . ."},
         {},
         {"_ . . . . . . . ."},
         score,
         "the castella at (0, 0) has no block under it"},
        {{"112 . . . . . . . ."},
         {},
         {},
         "mission Castella 0 0\n",
         "mission Castella: no castella over a sugar block (72) on the map"},
        {{"44 . . . . . . . .", ". . . . . . . . ."},
         {"48 47 . . . . . . .", "47 47 . . . . . . ."},
         {},
         "mission Painting 0 0\n",
         ""},
        {{"44 . . . . . . . ."},
         {"48 47 . . . . . . ."},
         {},
         score,
         "the painting at (0, 0) is set up only on a map with a Painting mission"},
        {{". . . . . . . 45 ."},
         {". . . . . . . 48 ."},
         {},
         "mission Painting 0 0\n",
         "the painting at (7, 0) runs off the board"},
        {{"42 . . . . . . . ."},
         {},
         {},
         "mission Painting 0 0\n",
         "the painting at (0, 0) lies under no jewel dust"},
        {{"44 43 . . . . . . ."},
         {"48 48 48 . . . . . ."},
         {},
         "mission Painting 0 0\n",
         "cell (1, 0) lies under two paintings"},
        {{}, {}, {}, "mission Painting 0 0\n", "mission Painting: no painting on the map"},
        {{}, {}, {}, "mission HangingScroll 0 0\n", "mission HangingScroll: no hanging scroll on the map"},
        {{"117 118 . . . . . . .", "119 120 . . . . . . ."}, {}, {}, score, ""},
        {{"117 118 . . . . . . .", "119 119 . . . . . . ."},
         {},
         {},
         score,
         "cell (1, 1) must be front tile 120 to complete the iceberg at (0, 0)"},
        {{". . 118 . . . . . ."},
         {},
         {},
         score,
         "front tile 118 is a piece of a group that has no top-left cell"},
    };
    for (const auto& tc : cases) {
        StageCompiler c;
        c.AddMap("m.map", "m",
                 kHead + tc.missions + "front\n" + Layer(tc.front) + "back\n" + Layer(tc.back) + "blocks\n" +
                     Layer(tc.blocks));
        // The front list can be empty here, so its first row must not be read without this test.
        const std::string what =
            (tc.front.empty() ? std::string("(no front)") : tc.front[0]) + " " + tc.missions;
        if (tc.fault.empty()) {
            EXPECT_TRUE(c.Ok()) << what << "\n" << Errors(c);
        } else {
            EXPECT_TRUE(HasError(c, tc.fault)) << what << "\nwanted: " << tc.fault << "\n" << Errors(c);
        }
    }
}

// The builder sets rockets, scrolls, castella and paintings up on a stage's first map only, and rockets
// fly along the map being played: they go on stages of one map.
TEST(StageCompiler, BuilderGimmicksStandOnTheFirstMapAndRocketsOnStagesOfOneMap) {
    // Makes a map from the first front row and the missions. The maps below share one Score
    // mission, so no stage can fail on differing mission slots.
    const auto map = [](const std::string& row0, const std::string& missions) {
        return kHead + missions + "front\n" + Layer({row0});
    };
    StageCompiler c;
    c.AddMap("m.map", "m", kHead + "mission Score 0 1\n");
    c.AddMap("rocket.map", "rocket", map("143 . . . . . . . .", "mission Score 0 1\n"));
    c.AddMap("castella.map", "castella", map("111 . . . . . . . .", "mission Score 0 1\n"));
    // Stage 1 has a rocket on its only map and passes. Stage 2 is refused although the rocket is
    // on its first map, because a second map follows. A castella is judged by position instead:
    // refused as the second map in stage 3, accepted as the first in stage 4.
    c.AddStages("stages.txt",
                "1 0 0 rocket@1\n"
                "2 0 0 rocket@1 m@2\n"
                "3 0 0 m@1 castella@2\n"
                "4 0 0 castella@1 m@2\n");
    c.Check();
    EXPECT_TRUE(HasError(c, "stages.txt:2: stage 2: rockets go on stages of one map (map \"rocket\")"))
        << Errors(c);
    EXPECT_TRUE(
        HasError(c,
                 "stages.txt:3: stage 3: a castella on map \"castella\" is set up on the first map of a "
                 "stage only"))
        << Errors(c);
    // Two faults for four stages, so stages 1 and 4 came through without any.
    EXPECT_EQ(c.Errors().size(), 2u) << Errors(c);
}

// Gimmicks that act between moves: belts close on themselves with one belt into each cell and carry only
// what travels as one cell; countdowns stand on blocks; a marble mission can be met.
TEST(StageCompiler, PerMoveGimmicksComeWhole) {
    struct Case {
        std::vector<std::string> back, front, blocks, timebomb;  // first rows of each layer
        std::string missions;
        std::string fault;  // empty: the map passes
    };
    const std::string score = "mission Score 0 5\n";
    // A ring of four: (0,0) right, (1,0) down, (1,1) left, (0,1) up.
    const std::vector<std::string> ring = {"74 72 . . . . . . .", "71 73 . . . . . . ."};
    // Codes 74, 72, 73 and 71 carry right, down, left and up. The third case is a belt of six
    // cells round a 3x2 block. Putting 74 at (1, 1) makes the ring leave itself towards (2, 1),
    // and putting 71 there sends it up onto (1, 0), which (0, 0) already feeds. Front tile 14
    // leaves a countdown without a block, whereas 18 does not. A Marble mission passes with blocks
    // 59 and 57 but not when 60 stands in place of 57.
    const std::vector<Case> cases = {
        {ring, {"18 20 . . . . . . .", "25 . . . . . . . ."}, {}, {}, score, ""},
        {ring, {}, {}, {"3 . . . . . . . ."}, score, ""},
        {{"74 74 72 . . . . . .", "71 73 73 . . . . . ."}, {}, {}, {}, score, ""},
        {{"74 72 . . . . . . .", "71 74 . . . . . . ."},
         {},
         {},
         {},
         score,
         "m.map:7: the conveyor at (1, 1) carries onto (2, 1), which is no conveyor; a belt closes on "
         "itself"},
        {{". . . . . . . . 74"}, {}, {}, {}, score, "the conveyor at (8, 0) carries off the board"},
        {{"74 72 . . . . . . .", "71 71 . . . . . . ."},
         {},
         {},
         {},
         score,
         "the conveyor at (1, 1) and the conveyor at (0, 0) both carry onto (1, 0)"},
        {ring, {"115 . . . . . . . ."}, {}, {}, score, "the conveyor at (0, 0) cannot carry front tile 115"},
        {ring,
         {"102 103 . . . . . . .", "104 105 . . . . . . ."},
         {},
         {},
         score,
         "cannot carry front tile 102"},
        {{}, {}, {"_ . . . . . . . ."}, {"4 . . . . . . . ."}, score, "the countdown at (0, 0) has no block"},
        {{},
         {"14 . . . . . . . ."},
         {},
         {"4 . . . . . . . ."},
         score,
         "the countdown at (0, 0) has no block"},
        {{}, {"18 . . . . . . . ."}, {}, {"4 . . . . . . . ."}, score, ""},
        {{}, {}, {"59 57 . . . . . . ."}, {}, "mission Marble 0 0\n", ""},
        {{}, {}, {}, {}, "mission Marble 0 0\n", "mission Marble: no marble on the map"},
        {{}, {}, {"59 60 . . . . . . ."}, {}, "mission Marble 0 0\n", "mission Marble: can never be met"},
        {{}, {}, {"58 . . . . . . . ."}, {}, score, ""},
    };
    for (const auto& tc : cases) {
        StageCompiler c;
        c.AddMap("m.map", "m",
                 kHead + tc.missions + "back\n" + Layer(tc.back) + "front\n" + Layer(tc.front) + "blocks\n" +
                     Layer(tc.blocks) + "timebomb\n" + Layer(tc.timebomb));
        const std::string what =
            (tc.back.empty() ? std::string("(no belt)") : tc.back[0]) + " " + tc.missions;
        if (tc.fault.empty()) {
            EXPECT_TRUE(c.Ok()) << what << "\n" << Errors(c);
        } else {
            EXPECT_TRUE(HasError(c, tc.fault)) << what << "\nwanted: " << tc.fault << "\n" << Errors(c);
        }
    }
}

// Belts move the first map's cells whatever map is played, and countdowns run from the stage's start:
// both go on stages of one map.
TEST(StageCompiler, ConveyorsAndCountdownsGoOnStagesOfOneMap) {
    StageCompiler c;
    c.AddMap("m.map", "m", kHead + "mission Score 0 1\n");
    c.AddMap("belt.map", "belt",
             kHead + "mission Score 0 1\nback\n" + Layer({"74 72 . . . . . . .", "71 73 . . . . . . ."}));
    c.AddMap("bomb.map", "bomb", kHead + "mission Score 0 1\ntimebomb\n" + Layer({". . . . 5 . . . ."}));
    // The first two stages hold a belt map and a countdown map alone and pass. In stage 3 the belt
    // is on the second map and in stage 4 the countdown is on the first, so for both the number of
    // maps decides and not the position.
    c.AddStages("stages.txt",
                "1 0 0 belt@1\n"
                "2 0 0 bomb@1\n"
                "3 0 0 m@1 belt@2\n"
                "4 0 0 bomb@1 m@2\n");
    c.Check();
    EXPECT_TRUE(HasError(c, "stages.txt:3: stage 3: conveyors go on stages of one map (map \"belt\")"))
        << Errors(c);
    EXPECT_TRUE(HasError(c, "stages.txt:4: stage 4: time-bomb blocks go on stages of one map (map \"bomb\")"))
        << Errors(c);
    EXPECT_EQ(c.Errors().size(), 2u) << Errors(c);
}

// Collectibles and the tiles a match beside them hits: a compass under ice, the blocks no fill makes on
// cells that hold a block, a colour blocker of a colour that drops, a bag, torch or cave beside a cell
// that holds a block; the missions of letters, colour blockers and bubbles have something to work on.
TEST(StageCompiler, CollectiblesAndTheTilesMatchesHitComeWithWhatTheyNeed) {
    struct Case {
        std::vector<std::string> front, back, blocks;  // the first rows of each layer
        std::string missions;
        std::string fault;  // empty: the map passes
    };
    const std::string score = "mission Score 0 5\n";
    // A blocker's colour must drop: 51 to 55 pass with the five head colours, while 56 needs
    // purple. A DisColor value must also stand on the map, so 52 fails where only 51 is placed.
    // Cells beside a tile are its direct neighbours: the torch at (0, 0) has (1, 0) and (0, 1),
    // and fails whether these are holes, covered by another tile or emptied in the block layer.
    // Three blockers satisfy a DisBlockCount of 3, and two do not.
    const std::vector<Case> cases = {
        {{"I1 I2 . . . . . . ."}, {}, {"C C . . . . . . ."}, "mission Compass 0 0\n", ""},
        {{}, {}, {". C . . . . . . ."}, "mission Compass 0 0\n", "the compass at (1, 0) has no ice over it"},
        {{"F1 . . . . . . . ."},
         {},
         {"C . . . . . . . ."},
         score,
         "the compass at (0, 0) has no ice over it"},
        {{}, {}, {"61 62 . . . . . . ."}, "mission Letter 0 0\n", ""},
        {{}, {}, {}, "mission Letter 0 0\n", "mission Letter: no letter on the map"},
        {{"36 . . . . . . . ."},
         {},
         {"61 . . . . . . . ."},
         score,
         "the letter at (0, 0) stands under front tile 36"},
        {{"W . . . . . . . ."},
         {},
         {"71 . . . . . . . ."},
         score,
         "the move box at (0, 0) stands under front tile 25"},
        {{"33 . . . . . . . ."},
         {},
         {"73 . . . . . . . ."},
         "mission Bag 0 3\n",
         "the ink pot at (0, 0) stands under"},
        {{"34 . . . . . . . ."},
         {},
         {"63 . . . . . . . ."},
         score,
         "the bubble block at (0, 0) stands under"},
        {{}, {}, {"51 52 53 54 55 . . . ."}, "mission DisColor 53 0\n", ""},
        {{},
         {},
         {". . . . . 56 . . ."},
         score,
         "the colour blocker at (5, 0) breaks only beside a match of purple, which never drops on this map"},
        {{},
         {},
         {"51 . . . . . . . ."},
         "mission DisColor 52 0\n",
         "mission DisColor: value must be the code of a colour blocker (51..56) that stands on the map"},
        {{}, {}, {"51 . . . . . . . ."}, "mission DisColor red 0\n", "mission DisColor: value must be"},
        {{}, {}, {"63 . . . . . . . ."}, "mission Bubble 0 6\n", ""},
        {{}, {}, {}, "mission Bubble 0 6\n", "no bubble and no geyser on the map (nor a bubble block)"},
        {{"33 34 35 36 37 87 . . ."}, {}, {}, "mission Bag 0 3\nmission Torch 0 0\nmission Cave 0 0\n", ""},
        {{"34 . . . . . . . .", "87 . . . . . . . ."},
         {". _ . . . . . . ."},
         {},
         "mission Torch 0 0\n",
         "the torch at (0, 0) has no cell beside it that holds a block"},
        {{"33 . . . . . . . .", "36 . . . . . . . ."},
         {". _ . . . . . . ."},
         {},
         "mission Bag 0 3\n",
         "the bag at (0, 0) has no cell beside it that holds a block"},
        {{"37 36 . . . . . . .", "36 . . . . . . . ."},
         {},
         {},
         "mission Cave 0 0\n",
         "the cave at (0, 0) has no cell beside it that holds a block"},
        {{"34 . . . . . . . ."},
         {},
         {". _ . . . . . . .", "_ . . . . . . . ."},
         "mission Torch 0 0\n",
         "the torch at (0, 0) has no cell beside it that holds a block"},
        {{}, {}, {"D1 D2 D4 . . . . . ."}, "mission DisBlockCount 0 3\n", ""},
        {{},
         {},
         {"D1 D2 . . . . . . ."},
         "mission DisBlockCount 0 3\n",
         "mission DisBlockCount: needs more blockers than the map places (41..44); none drop in"},
    };
    for (const auto& tc : cases) {
        StageCompiler c;
        c.AddMap("m.map", "m",
                 kHead + tc.missions + "front\n" + Layer(tc.front) + "back\n" + Layer(tc.back) + "blocks\n" +
                     Layer(tc.blocks));
        // Either list can be empty, so both first rows are replaced by a label before they go into
        // the failure message.
        const std::string what = (tc.blocks.empty() ? std::string("(no blocks)") : tc.blocks[0]) + " / " +
                                 (tc.front.empty() ? std::string("(no front)") : tc.front[0]) + " " +
                                 tc.missions;
        if (tc.fault.empty()) {
            EXPECT_TRUE(c.Ok()) << what << "\n" << Errors(c);
        } else {
            EXPECT_TRUE(HasError(c, tc.fault)) << what << "\nwanted: " << tc.fault << "\n" << Errors(c);
        }
    }
}

// Fills drop blockers on a map whose colours list them, so a DisBlockCount mission may then ask for more
// blockers than the map places.
TEST(StageCompiler, ADisBlockCountMissionCountsDroppedBlockersWhenTheMapListsThem) {
    // Runs the same map with and without the word blocker among its colours. The map places two
    // blockers and the mission asks for six, so the other four can come only from fills.
    for (const bool listed : {false, true}) {
        StageCompiler c;
        c.AddMap("m.map", "m",
                 std::string("moves 20\nscore 2000\ncolours red yellow green blue") + (listed ? " blocker" : "") +
                     "\nmission DisBlockCount 0 6\nblocks\n" + Layer({"D1 D2 . . . . . . ."}));
        c.AddStages("stages.txt", "1 0 0 m@1\n");
        c.Check();
        // Both checks are needed: the first shows that the listed map raises no fault of any kind,
        // the second that the unlisted one fails for this reason and no other.
        EXPECT_EQ(c.Ok(), listed) << Errors(c);
        EXPECT_EQ(HasError(c, "needs more blockers than the map places"), !listed) << Errors(c);
    }
}

// Gold bars are counted over the whole stage: they go on stages of one map.
TEST(StageCompiler, GoldBarsGoOnStagesOfOneMap) {
    // One text serves two map names, so the missions of stage 2 agree slot by slot and no fault
    // about differing slots is added.
    const std::string gold =
        kHead + "mission GoldBar 0 0\nfront\n" + Layer({"38 39 . . . . . . .", "40 41 . . . . . . ."});
    StageCompiler c;
    c.AddMap("gold.map", "gold", gold);
    c.AddMap("gold2.map", "gold2", gold);
    c.AddStages("stages.txt", "1 0 0 gold@1\n2 0 0 gold@1 gold2@4\n");
    c.Check();
    EXPECT_TRUE(HasError(c, "stages.txt:2: stage 2: gold bars go on stages of one map (map \"gold\")"))
        << Errors(c);
    // Two faults are expected in all, though only the one that names gold is spelled out above.
    EXPECT_EQ(c.Errors().size(), 2u) << Errors(c);
}

// Cave doors swap on a stage's first map only: a later map's closed cave would never open.
TEST(StageCompiler, ALaterMapsCavesAreOpenOnes) {
    // Puts the given code at (3, 0), where plain cells on three sides hold blocks, so the cave
    // meets the rule about its neighbours. The maps then differ only in 36 for a closed cave and
    // 37 for an open one.
    const auto cave = [](const std::string& code) {
        return kHead + "mission Cave 0 0\nfront\n" + Layer({". . . " + code + " . . . . ."});
    };
    StageCompiler c;
    c.AddMap("closed.map", "closed", cave("36"));
    c.AddMap("open.map", "open", cave("37"));
    // The same two maps in both orders. Stage 1 has the closed cave first and passes, and stage 2
    // has it second and is refused.
    c.AddStages("stages.txt", "1 0 0 closed@1 open@4\n2 0 0 open@1 closed@4\n");
    c.Check();
    EXPECT_TRUE(HasError(c, "stages.txt:2: stage 2: a closed cave on map \"closed\" never opens"))
        << Errors(c);
    // One fault in all confirms that a closed cave on the first map and an open one on a later map
    // are both accepted.
    EXPECT_EQ(c.Errors().size(), 1u) << Errors(c);
}
